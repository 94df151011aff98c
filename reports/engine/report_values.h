// The texts a report prints: detail cells and totals from the bound rows, and variables in text.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "data/display_format.h"
#include "data/result_set.h"
#include "reports/engine/report_template.h"

namespace reports {

// Replaces every "[name]" whose name the lookup knows by its value, in one pass (a value is
// never scanned again); unknown names stay as written.
using VariableLookup = std::function<std::optional<QString>(const QString& name)>;
QString resolveVariables(const QString& text, const VariableLookup& lookup);
// True when the text names the variable, as "[name]".
bool mentionsVariable(const QString& text, const QString& name);

// The bound rows as the columns of a template read them.
class ColumnValues {
  public:
    ColumnValues(const data::ResultSet* rows, const std::vector<ReportColumn>& columns);

    int rowCount() const { return rows_ ? rows_->rowCount() : 0; }
    // The printed text of a visible row's cell; a field the data lacks prints empty.
    QString cellText(int row, int column) const;
    // The number of the cell's text among its column's distinct texts when the cell prints its
    // stored text as it stands; -1 otherwise. Cells with the same number print the same.
    int textId(int row, int column) const;
    // For a column whose every cell prints a number through the column's format: the printed
    // texts of its smallest and largest value. No cell's text is longer than the longer of them,
    // nor has characters other than theirs, digits, "-", "." and ",". Empty for other columns.
    QStringList boundingTexts(int column) const;
    // The alignment a column prints with (Auto resolved from the data and the format).
    Align alignment(int column) const;
    // The printed total of a column over all visible rows; empty for TotalKind::None.
    QString totalText(int column) const;
    // The exact sum of a column over the visible rows (values that are no number count 0).
    data::Money sum(int column) const;

  private:
    bool isNumeric(int column) const;

    const data::ResultSet* rows_;
    const std::vector<ReportColumn>& columns_;
    std::vector<int> fieldIndex_;             // -1 when the data has no such field
    std::vector<data::MoneyFormat> formats_;  // each column's format, read once
};

}  // namespace reports
