// Left column and top bar of the main window.
#include "app/ui/shell_bars.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/pictures.h"

namespace app::ui {

namespace {

// Used both by the column's stylesheet background and by the banner's fallback fill when no top
// picture is set.
const QColor kColumnColour(0x1f, 0x3a, 0x5f);

// Pairs a hub with the caption shown on its selector. The trailing spaces are part of the text and
// are trimmed only for tooltips.
struct HubChoice {
    Hub hub;
    const char* caption;
};
// Selector order of the left column.
const HubChoice kSelectors[] = {
    {Hub::Sales, "销售管理  "},      {Hub::Statistics, "统计查询  "}, {Hub::BaseData, "基本数据  "},
    {Hub::Purchasing, "采购进货  "}, {Hub::Finance, "日常收支  "},
};
// Picture button order: base data, purchasing, sales, daily income/expense, statistics.
const Hub kPictureOrder[] = {Hub::BaseData, Hub::Purchasing, Hub::Sales, Hub::Finance,
                             Hub::Statistics};

// Linear lookup of a hub's caption; a hub not in kSelectors gets the first entry. Every hub in
// kPictureOrder has an entry, so the picture buttons never reach that fallback.
const HubChoice& choice(Hub hub) {
    for (const HubChoice& c : kSelectors)
        if (c.hub == hub) return c;
    return kSelectors[0];
}

}  // namespace

LeftColumn::LeftColumn(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("leftColumn"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(168);
    // %1 becomes the column colour as #RRGGBB, here "#1f3a5f". It is used both for the column
    // background and for the text of a checked selector. The [selector] and [bottom] rules match
    // the dynamic properties set on the buttons below.
    setStyleSheet(
        QStringLiteral("#leftColumn { background: %1; }"
                       "QToolButton { color: #f6f1e6; background: transparent; border: none; "
                       "padding: 4px 10px;"
                       " font-size: 15px; text-align: left; }"
                       "QToolButton:hover { color: #ffffff; background: rgba(255,255,255,30); }"
                       "QToolButton[selector=\"true\"]:checked { background: #f6f1e6; color: %1;"
                       " font-weight: bold; border-left: 4px solid #b83a2e; }"
                       "QToolButton[bottom=\"true\"] { font-size: 14px; color: #c9d6e6; }")
            .arg(kColumnColour.name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 8);
    column->setSpacing(2);

    // The column picture is stretched to 160 by 96 whatever size setPicture receives.
    picture_ = new QLabel(this);
    picture_->setFixedSize(160, 96);
    picture_->setScaledContents(true);
    column->addWidget(picture_, 0, Qt::AlignHCenter);
    column->addSpacing(8);

    for (const HubChoice& c : kSelectors) {
        auto* b = new QToolButton(this);
        // The [selector="true"] stylesheet rules match this property; without it the checked look
        // would not apply to this button.
        b->setProperty("selector", true);
        b->setText(QString::fromUtf8(c.caption));
        b->setCheckable(true);
        b->setIcon(widgets::hubPicture(b->text(), hubAccent(c.hub), 18));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setFixedHeight(34);
        // The hub is captured by value, so each button emits its own hub. A click toggles only
        // this button's own check state; highlight() is what sets every selector to match one hub.
        connect(b, &QToolButton::clicked, this, [this, hub = c.hub] { emit hubRequested(hub); });
        selectors_.insert(c.hub, b);
        column->addWidget(b);
    }
    column->addSpacing(10);

    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    int cell = 0;
    for (Hub hub : kPictureOrder) {
        auto* b = new QToolButton(this);
        // The picture buttons reuse the selector caption for their icon and their tooltip, with
        // the padding trimmed off in the tooltip.
        b->setIcon(widgets::hubPicture(QString::fromUtf8(choice(hub).caption), hubAccent(hub), 40));
        b->setIconSize(QSize(40, 40));
        b->setToolTip(QString::fromUtf8(choice(hub).caption).trimmed());
        b->setFixedSize(50, 50);
        connect(b, &QToolButton::clicked, this, [this, hub] { emit hubRequested(hub); });
        pictures_.insert(hub, b);
        // Three buttons fill each row. Cells 0 to 2 go in row 0, and cells 3 and 4 (Finance,
        // Statistics) go in row 1, columns 0 and 1.
        grid->addWidget(b, cell / 3, cell % 3, Qt::AlignCenter);
        ++cell;
    }
    column->addLayout(grid);
    column->addStretch();

    // Each bottom button stores its action id as its object name. The click lambda captures that
    // name, and bottomButton() finds the button by it.
    const std::pair<const char*, const char*> bottom[] = {
        {"换班", "qit_huanban"}, {"便签", "qit_bianqian"}, {"使用说明", "qit_shuoming"}};
    for (const auto& [caption, id] : bottom) {
        auto* b = new QToolButton(this);
        b->setProperty("bottom", true);
        b->setObjectName(QString::fromLatin1(id));
        b->setText(QString::fromUtf8(caption));
        b->setIcon(widgets::hubPicture(b->text(), QColor(0x3b, 0x6a, 0x9c), 18));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setFixedHeight(30);
        connect(b, &QToolButton::clicked, this,
                [this, actionId = b->objectName()] { emit actionRequested(actionId); });
        bottom_ << b;
        column->addWidget(b);
    }
}

void LeftColumn::setPicture(const QPixmap& picture) {
    picture_->setPixmap(picture);
}

void LeftColumn::highlight(std::optional<Hub> hub) {
    // Every selector is set on each call. A nullopt, or a hub with no selector, leaves all of them
    // unchecked; otherwise only the given hub's selector is checked.
    for (auto it = selectors_.cbegin(); it != selectors_.cend(); ++it)
        it.value()->setChecked(hub && *hub == it.key());
}

// Returns nullptr for an id that is not one of the three bottom buttons.
QToolButton* LeftColumn::bottomButton(const QString& actionId) const {
    for (QToolButton* b : bottom_)
        if (b->objectName() == actionId) return b;
    return nullptr;
}

// The banner: the top picture stretched across it.
class TopBar::Banner : public QWidget {
  public:
    using QWidget::QWidget;
    QPixmap picture;

  protected:
    // A null picture falls back to the column colour. Otherwise the picture is scaled to the whole
    // banner rect rather than tiled, so its aspect ratio follows the banner.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (picture.isNull())
            p.fillRect(rect(), kColumnColour);
        else
            p.drawPixmap(rect(), picture);
    }
};

TopBar::TopBar(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    banner_ = new Banner(this);
    banner_->setFixedHeight(64);
    auto* bannerRow = new QHBoxLayout(banner_);
    bannerRow->setContentsMargins(24, 0, 24, 0);
    // The title is a child of the banner with a transparent background, so the painted picture
    // shows behind the text.
    title_ = new QLabel(banner_);
    title_->setObjectName(QStringLiteral("bannerTitle"));
    QFont f = title_->font();
    f.setPixelSize(28);
    f.setBold(true);
    title_->setFont(f);
    title_->setStyleSheet(QStringLiteral("color: #f6f1e6; background: transparent;"));
    bannerRow->addWidget(title_);
    bannerRow->addStretch();
    layout->addWidget(banner_);

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("quickBar"));
    strip->setAttribute(Qt::WA_StyledBackground);
    // Quick buttons: transparent with grey text, opaque with the normal text colour under
    // the mouse.
    strip->setStyleSheet(QStringLiteral(
        "#quickBar { background: #f6f1e6; border-bottom: 1px solid #d8d2c4; }"
        "QToolButton { background: transparent; color: rgb(100,100,100); border: none;"
        " padding: 5px 16px; font-size: 15px; }"
        "QToolButton:hover { background: palette(button); color: palette(window-text);"
        " border: 1px solid #c9c2b2; border-radius: 4px; }"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 4, 12, 4);
    row->setSpacing(6);
    // The generic onClick lets each button connect its own lambda. Every button is also kept in
    // buttons_ so button() can find it by caption.
    const auto add = [this, strip, row](const char* caption, auto onClick) {
        auto* b = new QToolButton(strip);
        b->setText(QString::fromUtf8(caption));
        b->setIcon(widgets::hubPicture(b->text(), QColor(0x3b, 0x6a, 0x9c), 20));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(b, &QToolButton::clicked, this, onClick);
        buttons_ << b;
        row->addWidget(b);
    };
    // Invoice and stock are sent as action ids, and POS through its own signal. The manager and
    // expense buttons are sent as hub requests.
    add("开票", [this] { emit actionRequested(QStringLiteral("xiaos_khthdj")); });
    add("POS销售 [F2]", [this] { emit posRequested(); });
    add("经理查看", [this] { emit hubRequested(Hub::Manager); });
    add("库存", [this] { emit actionRequested(QStringLiteral("caig_kcgl")); });
    add("费用管理", [this] { emit hubRequested(Hub::Finance); });
    // The stretch pushes the exit button to the right end of the strip.
    row->addStretch();
    add("退出", [this] { emit actionRequested(QStringLiteral("qit_tuichu")); });
    layout->addWidget(strip);
}

void TopBar::setPicture(const QPixmap& picture) {
    // The banner paints the picture itself in paintEvent, so update() is needed to schedule a
    // repaint with the new one.
    banner_->picture = picture;
    banner_->update();
}

void TopBar::setTitle(const QString& title) {
    title_->setText(title);
}

QString TopBar::title() const {
    return title_->text();
}

// Matches the full button text, so the POS button is found only as "POS销售 [F2]"; returns nullptr
// when no caption matches.
QToolButton* TopBar::button(const QString& caption) const {
    for (QToolButton* b : buttons_)
        if (b->text() == caption) return b;
    return nullptr;
}

}  // namespace app::ui
