// The grids' second heading row.
#include "widgets/heading_band.h"

#include <QBoxLayout>
#include <QPainter>

#include "widgets/data_grid.h"

namespace widgets {

HeadingBand::HeadingBand(QTableView* view, std::vector<HeadingSpan> spans, QWidget* parent)
    : ColumnStrip(view, parent), spans_(std::move(spans)) {
    setObjectName(QStringLiteral("headingBand"));
}

QSize HeadingBand::sizeHint() const {
    // A width of 0 lets the layout stretch the band; the height is the font's height plus 8
    // pixels.
    return {0, fontMetrics().height() + 8};
}

void HeadingBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    for (const HeadingSpan& span : spans_) {
        QRect cell;
        // Each span's rectangle is the union of its columns' rectangles; a hidden column adds an
        // empty rectangle, which the union ignores, and a span whose firstColumn is above its
        // lastColumn stays empty and is skipped.
        for (int c = span.firstColumn; c <= span.lastColumn; ++c) cell |= columnRect(c);
        if (cell.isEmpty()) continue;
        p.setPen(palette().color(QPalette::Mid));
        // The -1 adjustment keeps the right and bottom border lines inside the cell.
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(cell, Qt::AlignCenter, span.caption);
    }
}

HeadingBand* AddHeadingBand(DataGrid* grid, std::vector<HeadingSpan> spans) {
    auto* band = new HeadingBand(grid->view(), std::move(spans), grid);
    // The band is placed at the top only when the grid's layout is a QBoxLayout; with any other
    // layout it is just a child widget of the grid.
    if (auto* box = qobject_cast<QBoxLayout*>(grid->layout())) box->insertWidget(0, band);
    return band;
}

}  // namespace widgets
