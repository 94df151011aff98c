// ColumnStrip: keeping a band's cells under (or over) the columns of a table view.
#include "widgets/column_strip.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace widgets {

// The cells are placed again whenever the header's sections resize, move or change in number, its
// geometry changes, or the view scrolls sideways. The event filter also catches the viewport
// moving or resizing.
ColumnStrip::ColumnStrip(QTableView* view, QWidget* parent)
    : QWidget(parent), view_(view), viewport_(view->viewport()) {
    QHeaderView* header = view->horizontalHeader();
    auto place = [this] { placeCells(); };
    connect(header, &QHeaderView::sectionResized, this, place);
    connect(header, &QHeaderView::sectionMoved, this, place);
    connect(header, &QHeaderView::sectionCountChanged, this, place);
    connect(header, &QHeaderView::geometriesChanged, this, place);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, place);
    view->viewport()->installEventFilter(this);
}

// A column that is out of range or hidden gives an empty rect. `left` is the viewport's left edge
// in this strip's coordinates. The cell is clipped to the viewport, so a partly scrolled column
// gets only its visible part. Example: left 20, section at -30 with width 100 gives -10..90,
// clipped to 20..90.
QRect ColumnStrip::columnRect(int logical) const {
    const QHeaderView* header = view_->horizontalHeader();
    if (logical < 0 || logical >= header->count() || header->isSectionHidden(logical)) return {};
    const QWidget* viewport = view_->viewport();
    const int left = viewport->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
    const QRect cell(left + header->sectionViewportPosition(logical), 0,
                     header->sectionSize(logical), height());
    return cell.intersected(QRect(left, 0, viewport->width(), height()));
}

bool ColumnStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeCells();
    // The event is passed on, so the viewport still handles its own resize and move.
    return QWidget::eventFilter(watched, event);
}

// The strip's own resize changes the cell height, so the cells are placed again.
void ColumnStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCells();
}

}  // namespace widgets
