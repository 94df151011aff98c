// Hub pages: heading, picture buttons drawn from the action table, and the centring rule.
#include "app/ui/hub_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/actions.h"
#include "widgets/pictures.h"

namespace app::ui {

namespace {

// The two faces every picture button shares: a plain one, and a highlighted one for the
// hovered and pressed states.
QString faceStyle(const QColor& accent) {
    // %1 is the accent lightened to 175% for hover and pressed fills, %2 the accent itself for the
    // borders; the rules match only buttons with the hubFace property, so the picture-with-label
    // buttons keep their own look.
    return QStringLiteral(
               "QToolButton[hubFace=\"true\"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
               " stop:0 #ffffff, stop:1 #e9eef4); border: 1px solid #c3cdd9; border-radius: 8px;"
               " padding: 6px; color: #1d2b3a; }"
               "QToolButton[hubFace=\"true\"]:focus { border: 2px solid %2; }"
               "QToolButton[hubFace=\"true\"]:hover {"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 %1);"
               " border: 2px solid %2; }"
               "QToolButton[hubFace=\"true\"]:pressed { background: %1; border: 2px solid %2; }")
        .arg(accent.lighter(175).name(), accent.name());
}

}  // namespace

// Each of the six hubs has its own colour, which tints its heading, button faces and pictures.
QColor hubAccent(Hub hub) {
    switch (hub) {
        case Hub::Sales:
            return QColor(0x2f, 0x6f, 0xb3);
        case Hub::Purchasing:
            return QColor(0x2e, 0x8b, 0x57);
        case Hub::Statistics:
            return QColor(0x7b, 0x4f, 0xa8);
        case Hub::BaseData:
            return QColor(0xb0, 0x6a, 0x1c);
        case Hub::Manager:
            return QColor(0x1f, 0x3a, 0x5f);
        case Hub::Finance:
            return QColor(0xb8, 0x3a, 0x2e);
    }
    // Reached only for a value outside the enumerators; returns an invalid QColor.
    return {};
}

HubForm::HubForm(const QString& heading, const QColor& accent, int columns, QWidget* parent)
    : QWidget(parent), accent_(accent), columns_(columns) {
    // The style sheet is set on the form, so it cascades to every button later created inside
    // block_.
    setStyleSheet(faceStyle(accent));
    heading_ = new QLabel(heading, this);
    QFont f = heading_->font();
    f.setPixelSize(26);
    f.setBold(true);
    heading_->setFont(f);
    // The heading uses the accent darkened to 130%, i.e. a shade darker than the buttons' borders.
    heading_->setStyleSheet(QStringLiteral("color: %1;").arg(accent.darker(130).name()));
    // The heading is placed by hand, not in a layout; centreBlock keeps the button block below its
    // bottom edge.
    heading_->move(28, 18);
    heading_->adjustSize();

    // block_ is not in a layout either; centreBlock sizes it and moves it on each show and resize.
    block_ = new QWidget(this);
    blockLayout_ = new QVBoxLayout(block_);
    blockLayout_->setContentsMargins(0, 0, 0, 0);
    blockLayout_->setSpacing(16);
    grid_ = new QGridLayout;
    grid_->setSpacing(16);
    blockLayout_->addLayout(grid_);
    smallRow_ = new QHBoxLayout;
    smallRow_->setSpacing(12);
    // The stretch starts as the row's only item; addSmallButton inserts before it, so small
    // buttons line up from the left in the order they are added.
    smallRow_->addStretch();
    blockLayout_->addLayout(smallRow_);
}

QString HubForm::headingText() const {
    return heading_->text();
}

QToolButton* HubForm::makeButton(const QString& actionId, const QString& caption, bool large) {
    auto* b = new QToolButton(block_);
    // The action id as object name is how button() and visibleActions() find the button again.
    b->setObjectName(actionId);
    b->setProperty("hubFace", true);
    b->setText(caption);
    b->setToolTip(caption.trimmed());
    b->setIcon(widgets::hubPicture(caption, accent_, large ? 44 : 22));
    b->setIconSize(large ? QSize(44, 44) : QSize(22, 22));
    b->setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    b->setFocusPolicy(Qt::StrongFocus);
    if (large)
        b->setFixedSize(156, 100);
    else
        b->setFixedHeight(36);
    // actionId is captured by value, so the lambda keeps its own copy of the id.
    connect(b, &QToolButton::clicked, this, [this, actionId] { emit actionTriggered(actionId); });
    buttons_ << b;
    return b;
}

QToolButton* HubForm::addButton(const QString& actionId, bool visible) {
    const ActionDef* action = FindAction(actionId);
    // An id that FindAction does not know shows the id itself as caption.
    QToolButton* b = makeButton(actionId, action ? action->caption : actionId, true);
    if (visible) {
        // Visible buttons fill the grid row by row: with 3 columns, cell 4 goes to row 1, column
        // 1; a hidden button takes no cell but is still listed in buttons_.
        grid_->addWidget(b, cells_ / columns_, cells_ % columns_);
        ++cells_;
    } else {
        b->hide();
    }
    return b;
}

QToolButton* HubForm::addSmallButton(const QString& actionId) {
    const ActionDef* action = FindAction(actionId);
    QToolButton* b = makeButton(actionId, action ? action->caption : actionId, false);
    b->setMinimumWidth(120);
    // count() - 1 is the position of the trailing stretch, so the button goes just before it.
    smallRow_->insertWidget(smallRow_->count() - 1, b);
    return b;
}

void HubForm::addPictureWithLabel(const QString& actionId, const QString& label) {
    auto* cell = new QWidget(block_);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* picture = new QToolButton(cell);
    // The picture gets a suffixed name so that button() and visibleActions() find only the caption
    // under the action id; only the caption enters buttons_.
    picture->setObjectName(actionId + QStringLiteral("_picture"));
    picture->setIcon(widgets::hubPicture(label, accent_, 56));
    picture->setIconSize(QSize(56, 56));
    picture->setAutoRaise(true);
    picture->setToolTip(label);
    picture->setFixedSize(156, 68);
    auto* caption = new QToolButton(cell);
    caption->setObjectName(actionId);
    caption->setText(label);
    caption->setAutoRaise(true);
    caption->setFixedSize(156, 28);
    caption->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(accent_.name()));
    column->addWidget(picture);
    column->addWidget(caption);
    // Clicking either the picture or its caption emits the same action id.
    for (QToolButton* b : {picture, caption})
        connect(b, &QToolButton::clicked, this,
                [this, actionId] { emit actionTriggered(actionId); });
    buttons_ << caption;
    // The cell shares the cell count with addButton, so pictures and buttons fill one grid in the
    // order they are added.
    grid_->addWidget(cell, cells_ / columns_, cells_ % columns_);
    ++cells_;
}

QToolButton* HubForm::button(const QString& actionId) const {
    for (QToolButton* b : buttons_)
        if (b->objectName() == actionId) return b;
    return nullptr;
}

QStringList HubForm::visibleActions() const {
    QStringList ids;
    // isHidden rather than isVisible, so the list does not depend on whether the hub itself is on
    // screen.
    for (QToolButton* b : buttons_)
        if (!b->isHidden()) ids << b->objectName();
    return ids;
}

void HubForm::centreBlock() {
    // adjustSize first, so the width and height used below match the block's current contents.
    block_->adjustSize();
    const int top = heading_->geometry().bottom() + 12;
    // Centred horizontally, then shifted 50 pixels left: a 1000-pixel form with a 600-pixel block
    // gives x = 150.
    const int x = (width() - block_->width()) / 2 - 50;
    const int y = (height() - block_->height()) / 2;
    // Clamped so the block never starts left of 0 or higher than 12 pixels under the heading; a
    // form too short for it lets the block run past the bottom instead.
    block_->move(qMax(0, x), qMax(top, y));
}

// The block is centred on every show, once the form has its final size.
void HubForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    centreBlock();
}

// The block is centred again after every resize, since nothing lays it out.
void HubForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    centreBlock();
}

}  // namespace app::ui
