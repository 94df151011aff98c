// HeadingBand: a second heading row over a grid's column titles, one caption spanning a run of
// columns ("公司" over the company's three columns).
#pragma once

#include <vector>

#include "widgets/column_strip.h"

namespace widgets {

class DataGrid;

struct HeadingSpan {
    QString caption;
    int firstColumn;  // grid columns, in their defined order
    int lastColumn;
};

class HeadingBand : public ColumnStrip {
    Q_OBJECT

  public:
    HeadingBand(QTableView* view, std::vector<HeadingSpan> spans, QWidget* parent);

    QSize sizeHint() const override;
    const std::vector<HeadingSpan>& spans() const { return spans_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<HeadingSpan> spans_;
};

// Puts a heading band at the top of the grid, above its column titles.
HeadingBand* AddHeadingBand(DataGrid* grid, std::vector<HeadingSpan> spans);

}  // namespace widgets
