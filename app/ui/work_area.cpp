// Work area: background tiles and the hub stack.
#include "app/ui/work_area.h"

#include <QPainter>
#include <QStackedLayout>

#include "app/ui/hubs.h"

namespace app::ui {

WorkArea::WorkArea(QWidget* parent) : QWidget(parent) {
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
}

void WorkArea::setBackgroundTile(const QPixmap& tile) {
    tile_ = tile;
    update();
}

// Each hub is created once. Its actionTriggered is forwarded as this widget's own signal, so
// listeners connect only to the work area. Later calls just raise the stored page.
HubForm* WorkArea::select(Hub which) {
    HubForm* page = hubs_.value(which);
    if (!page) {
        page = createHub(which, this);
        connect(page, &HubForm::actionTriggered, this, &WorkArea::actionTriggered);
        hubs_.insert(which, page);
        stack_->addWidget(page);
    }
    stack_->setCurrentWidget(page);
    return page;
}

HubForm* WorkArea::current() const {
    // Returns nullptr before any hub has been selected, because the stack is then empty.
    return qobject_cast<HubForm*>(stack_->currentWidget());
}

void WorkArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (tile_.isNull())
        p.fillRect(rect(), QColor(0xee, 0xf1, 0xf5));
    else
        p.drawTiledPixmap(rect(), tile_);
}

}  // namespace app::ui
