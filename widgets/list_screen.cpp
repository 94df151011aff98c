// ListScreen: building the frame, its size and the range flag.
#include "widgets/list_screen.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "widgets/pictures.h"
#include "widgets/title_panel.h"

namespace widgets {

namespace {

const QColor kToolAccent(0x3b, 0x6a, 0x9c);  // the blue of the main window's quick buttons

}  // namespace

// The title panel, toolbar, status bar and status label are created with this dialog as parent, so
// the dialog owns them and they are deleted with it; body_ gets no parent until it is added to the
// outer layout at 47.
ListScreen::ListScreen(const QString& caption, const QString& title, QWidget* parent)
    : QDialog(parent),
      titlePanel_(new TitlePanel(title, this)),
      toolBar_(new QToolBar(this)),
      statusBar_(new QStatusBar(this)),
      status_(new QLabel(this)) {
    setWindowTitle(caption);
    setModal(true);
    setSizeGripEnabled(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar_->setIconSize(QSize(24, 24));
    // Stretch 1 lets the status label take all the free width of the status bar.
    statusBar_->addWidget(status_, 1);
    // The dialog's own grip is turned off at 34 and the status bar's grip is turned on here, so
    // only the status bar's grip shows.
    statusBar_->setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    // With zero margins and zero spacing, the title panel, toolbar and status bar sit edge to
    // edge. Only the body gets the 4-pixel margin set at 46.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titlePanel_);
    layout->addWidget(toolBar_);
    body_ = new QVBoxLayout;
    body_->setContentsMargins(4, 4, 4, 4);
    // Stretch 1 gives all extra height to the body, so the title panel, toolbar and status bar
    // keep their natural heights when the dialog is resized.
    layout->addLayout(body_, 1);
    layout->addWidget(statusBar_);

    // The parent's screen is used when there is a parent, otherwise the primary screen. When no
    // screen is found, the geometry is left to Qt.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) setGeometry(listGeometry(screen->availableGeometry()));
}

// Only the size and centre of the available area are used. For an area of 1920×1080, the size is
// 1728×918, centred on the area's centre.
QRect ListScreen::listGeometry(const QRect& available) {
    const QSize size(qRound(available.width() * 0.9), qRound(available.height() * 0.85));
    QRect r(QPoint(0, 0), size);
    r.moveCenter(available.center());
    return r;
}

// The old central widget is taken out of the layout and deleted later rather than at once, so it
// may still be running one of its own slots when this is called. Passing nullptr only clears the
// central widget.
void ListScreen::setCentralWidget(QWidget* widget) {
    if (central_) {
        body_->removeWidget(central_);
        central_->deleteLater();
    }
    central_ = widget;
    if (widget) body_->addWidget(widget, 1);
}

// Toolbar buttons carry the same kind of picture as the hubs' buttons, with the word under it.
QAction* ListScreen::addToolButton(const QString& text) {
    // The trimmed caption chooses the pictogram while the action keeps the text as given. The size
    // of 24 matches the icon size set at 36.
    return toolBar_->addAction(QIcon(hubPicture(text.trimmed(), kToolAccent, 24)), text);
}

QAction* ListScreen::addCloseButton(const QString& text) {
    QAction* close = addToolButton(text);
    // The close action rejects the dialog, so exec() returns Rejected.
    connect(close, &QAction::triggered, this, &QDialog::reject);
    return close;
}

void ListScreen::setStatusText(const QString& text) {
    status_->setText(text);
}
QString ListScreen::statusText() const {
    return status_->text();
}

void ListScreen::enableDateRange() {
    // A second call returns here, so the toolbar never gets two date bars.
    if (fromEdit_) return;
    auto* bar = new QWidget(toolBar_);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 8, 0);
    auto makeDate = [bar] {
        auto* edit = new QDateEdit(QDate::currentDate(), bar);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
        return edit;
    };
    fromEdit_ = makeDate();
    toEdit_ = makeDate();
    queryButton_ = new QPushButton(QStringLiteral("查询"), bar);
    allButton_ = new QPushButton(QStringLiteral("全部"), bar);
    // Turning off autoDefault keeps Enter in the dialog from pressing these buttons as default
    // buttons.
    for (QPushButton* b : {queryButton_, allButton_}) b->setAutoDefault(false);
    row->addWidget(new QLabel(QStringLiteral("从："), bar));
    row->addWidget(fromEdit_);
    row->addWidget(new QLabel(QStringLiteral("到"), bar));
    row->addWidget(toEdit_);
    row->addWidget(queryButton_);
    row->addWidget(allButton_);
    // The bar is inserted before the first existing action, so it lands at the start of the
    // toolbar even when buttons were added earlier. An empty toolbar simply gets it appended.
    const QList<QAction*> actions = toolBar_->actions();
    if (actions.isEmpty())
        toolBar_->addWidget(bar);
    else
        toolBar_->insertWidget(actions.constFirst(), bar);

    connect(queryButton_, &QPushButton::clicked, this, [this] {
        // The flag is set before the signal is emitted, so slots that call dateRange() already see
        // it.
        rangeApplied_ = true;
        emit rangeQueryRequested(fromEdit_->date(), toEdit_->date());
    });
    connect(allButton_, &QPushButton::clicked, this, [this] {
        rangeApplied_ = false;
        emit allRequested();
    });
}

DateRange ListScreen::dateRange() const {
    // Without a date bar, the result is a value-initialised DateRange.
    if (!fromEdit_) return {};
    return {rangeApplied_, fromEdit_->date(), toEdit_->date()};
}

void ListScreen::showAsChooser(const QString& title, const QString& statusText,
                               bool toolbarVisible) {
    // The same text becomes both the window caption and the title band.
    setWindowTitle(title);
    titlePanel_->setTitle(title);
    titlePanel_->setTitleAlignment(Qt::AlignHCenter);
    setStatusText(statusText);
    toolBar_->setVisible(toolbarVisible);
}

}  // namespace widgets
