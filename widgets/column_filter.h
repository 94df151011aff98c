// ColumnFilter: what one cell of the grid's filter row asks of its column.
#pragma once

#include "widgets/grid_column.h"

namespace widgets {

// Read from the text typed over a column. In a numeric column "=5", "<>5", ">5", ">=5", "<5" and
// "<=5" compare by value and a bare number asks for that value; any other text keeps the rows
// whose shown text contains it, without regard to case. An empty text keeps every row.
class ColumnFilter {
  public:
    ColumnFilter() = default;
    static ColumnFilter parse(const QString& text, bool numeric);

    bool isEmpty() const { return op_ == Op::All; }
    // Whether the filter keeps the rows whose shown text contains its text; such a filter can
    // be asked once per distinct text through matchesText.
    bool isContains() const { return op_ == Op::Contains; }
    bool matchesText(const QString& shown) const {
        return shown.contains(text_, Qt::CaseInsensitive);
    }
    // `row` is a visible row of `rows`, `column` its column of the result set.
    bool matches(const data::ResultSet& rows, int row, int column, const GridColumn& def) const;

  private:
    enum class Op { All, Contains, Eq, Ne, Lt, Le, Gt, Ge };
    Op op_ = Op::All;
    QString text_;
    data::Money number_;
};

}  // namespace widgets
