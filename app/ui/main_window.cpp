// Main window: layout, creation and show handlers, hubs, actions, login and closing.
#include "app/ui/main_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/startup.h"
#include "app/ui/about_window.h"
#include "app/ui/action_runner.h"
#include "app/ui/company_details_dialog.h"
#include "app/ui/screens.h"
#include "app/ui/shell_bars.h"
#include "app/ui/work_area.h"
#include "data/shop_folder.h"
#include "data/sql_error.h"
#include "users/login.h"
#include "widgets/messages.h"

namespace app::ui {

// db_ and session_ are references, so the database and session must outlive the window. Branding
// and pictures are held as members by value.
Tmain_frm::Tmain_frm(data::Database& db, Session& session, const QString& home,
                     const Branding& branding, const BrandingPictures& pictures, QWidget* parent)
    : QMainWindow(parent),
      db_(db),
      session_(session),
      home_(home),
      branding_(branding),
      pictures_(pictures) {
    // The "company" entry is put into the session here, before the login or any screen can read
    // it.
    session_.OemCompany = branding_.oem(QStringLiteral("company"));
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    left_ = new LeftColumn(central);
    columns->addWidget(left_);
    auto* rightSide = new QVBoxLayout;
    rightSide->setSpacing(0);
    top_ = new TopBar(central);
    rightSide->addWidget(top_);
    work_ = new WorkArea(central);
    // Stretch 1 gives the work area all the height the top bar leaves. The right side likewise
    // takes all the width the left column leaves.
    rightSide->addWidget(work_, 1);
    columns->addLayout(rightSide, 1);
    setCentralWidget(central);

    userLine_ = new QLabel(this);
    userLine_->setObjectName(QStringLiteral("userLine"));
    passwordMark_ = new QLabel(NoPasswordMark, this);
    passwordMark_->setObjectName(QStringLiteral("passwordMark"));
    passwordMark_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    passwordMark_->hide();
    companyLine_ = new QLabel(this);
    // Permanent widgets: the status tips of menus and buttons do not wipe them out.
    statusBar()->addPermanentWidget(passwordMark_);
    statusBar()->addPermanentWidget(userLine_);
    statusBar()->addPermanentWidget(companyLine_);

    connect(left_, &LeftColumn::hubRequested, this, &Tmain_frm::selectHub);
    connect(left_, &LeftColumn::actionRequested, this, &Tmain_frm::runAction);
    connect(top_, &TopBar::hubRequested, this, &Tmain_frm::selectHub);
    connect(top_, &TopBar::actionRequested, this, &Tmain_frm::runAction);
    connect(top_, &TopBar::posRequested, this, &Tmain_frm::requestPos);
    connect(work_, &WorkArea::actionTriggered, this, &Tmain_frm::runAction);
    // F2 anywhere in the main window is the top bar's "POS销售 [F2]".
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, &Tmain_frm::requestPos);

    // This is the default login. setLoginFunction can replace it, and login() calls whichever is
    // set. The lambda captures this, so it is only valid while the window exists.
    login_ = [this](bool shiftChange) {
        return users::ui::runLogin(db_, session_, this, shiftChange, pictures_.pass,
                                   branding_.oem(QStringLiteral("company")));
    };
    // Shared screens are registered first and the window's own second. Then comes the menu, whose
    // items run actions by id through runAction.
    registerScreens(screens_);
    registerOwnScreens();
    buildMainMenu(*this);
    // The creation handler also runs again after each database switch. The show handler and the
    // login wait until the window is first shown.
    creationHandler();
    resize(1200, 760);
}

void Tmain_frm::creationHandler() {
    // The background is tiled from the shop's picture; when it cannot be read the window opens
    // without it, and without the rest of this handler.
    const QString backgroundPath = home_ + QStringLiteral("/img/b.bmp");
    QImageReader reader(backgroundPath);
    const QImage tile = reader.read();
    if (tile.isNull()) {
        widgets::ShowError(
            this,
            QStringLiteral("无法读取图片文件 %1: %2").arg(backgroundPath, reader.errorString()));
        return;
    }
    work_->setBackgroundTile(QPixmap::fromImage(tile));
    setWindowTitle(branding_.title());
    companyLine_->setText(branding_.companyLine());
}

void Tmain_frm::registerOwnScreens() {
    screens_.add(QStringLiteral("qit_huanban"),
                 [this](const ActionDef&, ActionContext&) { shiftChange(); });
    screens_.add(QStringLiteral("qit_tuichu"),
                 [this](const ActionDef&, ActionContext&) { close(); });
    screens_.add(QStringLiteral("wenj_xzsjkwj"),
                 [this](const ActionDef&, ActionContext&) { chooseDatabaseFile(); });
    screens_.add(QStringLiteral("wenj_drjsjk"),
                 [this](const ActionDef&, ActionContext&) { importOldDatabase(); });
    screens_.add(QStringLiteral("wenj_sysjk"),
                 [this](const ActionDef&, ActionContext&) { useSampleDatabase(); });
    screens_.add(QStringLiteral("wenj_syyhsjk"),
                 [this](const ActionDef&, ActionContext&) { useUserDatabase(); });
    screens_.add(QStringLiteral("bangz_gy"), [this](const ActionDef&, ActionContext&) {
        showAboutWindow(pictures_.about, this);
    });
}

// A fresh context is built for each action from the window's references, so an action always works
// on the database that is open at that moment.
ActionContext Tmain_frm::context() {
    return {db_, session_, home_, this};
}

// The banner and status bar are refreshed once the call returns, without looking at how the action
// ended.
void Tmain_frm::runAction(const QString& actionId) {
    ActionContext ctx = context();
    RunActionWithMessages(screens_, actionId, ctx);
    // The action may have changed the company's name or the administrator's password.
    top_->setTitle(session_.CompanyName);
    showLoggedInUser();
}

// With name x and category y the line is "当前用户：x（y）". With an empty category, or a category equal
// to the name, it is "当前用户：x". With no name the line is empty.
QString CurrentUserLine(const Session& session) {
    if (session.CurrentUserName.isEmpty()) return {};
    if (session.CurrentUserCategory.isEmpty() ||
        session.CurrentUserCategory == session.CurrentUserName)
        return QStringLiteral("当前用户：%1").arg(session.CurrentUserName);
    return QStringLiteral("当前用户：%1（%2）")
        .arg(session.CurrentUserName, session.CurrentUserCategory);
}

void Tmain_frm::showLoggedInUser() {
    userLine_->setText(CurrentUserLine(session_));
    bool emptyPassword = false;
    // The practice database holds nothing to protect; only a real shop's database is marked.
    if (session_.isAdministrator() && db_.path() != data::sampleDatabasePath(home_)) {
        try {
            emptyPassword = AdministratorPasswordIsEmpty(db_);
        } catch (const data::SqlError&) {
            // A database that cannot answer shows its error where it is used.
        }
    }
    // The mark always follows the latest check, so logging in as staff hides it again.
    passwordMark_->setVisible(emptyPassword);
}

// Yes runs "wenj_xgbrmm" through runAction, so that action's permission check applies and the
// status line is refreshed afterwards. No does nothing.
void Tmain_frm::remindToSetPassword() {
    if (widgets::AskYesNo(this, widgets::kMessageCaption, SetPasswordReminder, SetPasswordButton,
                          SetPasswordLaterButton))
        runAction(QStringLiteral("wenj_xgbrmm"));
}

void Tmain_frm::selectHub(Hub hub) {
    work_->select(hub);
    // The Manager hub has no selector of its own in the left column, so choosing it leaves no
    // selector highlighted.
    left_->highlight(hub == Hub::Manager ? std::nullopt : std::optional<Hub>(hub));
}

HubForm* Tmain_frm::hub(Hub hub) const {
    return work_->hub(hub);
}

HubForm* Tmain_frm::currentHub() const {
    return work_->current();
}

QString Tmain_frm::bannerTitle() const {
    return top_->title();
}

// The order is: pictures, default customer, sales hub, company details, banner, built-in rows,
// clean-up, and finally the login. The login runs once the guarded block has returned, whether or
// not that block hit an error.
bool Tmain_frm::runShowHandler() {
    left_->setPicture(pictures_.left);
    top_->setPicture(pictures_.top);
    widgets::RunShowingErrors(this, QStringLiteral("开始工作前的准备失败"), [&] {
        PrepareDefaultCustomer(db_, session_);
        selectHub(Hub::Sales);
        // The dialog's result is not checked. The details are loaded again either way, and the
        // banner then shows whatever name the session holds.
        if (!LoadCompanyDetails(db_, session_)) {
            Tuser_unit_frm dialog(db_, this);
            dialog.exec();
            LoadCompanyDetails(db_, session_);
        }
        top_->setTitle(session_.CompanyName);
        EnsureBuiltInRows(db_);
        // What a crash left half done is undone before anyone works on.
        const QString cancelled = CleanUpInterruptedWork(db_);
        if (!cancelled.isEmpty()) widgets::ShowMessage(this, cancelled);
    });
    // False means the login chose to quit and the window is already closing. Callers stop at that
    // point.
    return login(false);
}

bool Tmain_frm::login(bool shiftChange) {
    // Quit ends the program without the exit question. Returned keeps the current user and skips
    // the refresh below. Only LoggedIn carries on.
    switch (login_(shiftChange)) {
        case users::ui::LoginOutcome::Quit:
            quitWithoutAsking();
            return false;
        case users::ui::LoginOutcome::Returned:
            return true;
        case users::ui::LoginOutcome::LoggedIn:
            break;
    }
    showLoggedInUser();
    if (session_.isAdministrator()) {
        // showLoggedInUser has just set the mark, so its visibility tells whether the password is
        // empty. That is why the reminder must come after it.
        if (!passwordMark_->isHidden()) remindToSetPassword();
    } else if (work_->hub(Hub::BaseData)) {
        // A staff member starts on the sales hub, not on the base data a manager left open.
        selectHub(Hub::Sales);
    }
    return true;
}

void Tmain_frm::shiftChange() {
    login(true);
}

void Tmain_frm::requestPos() {
    // The check compares the name with users::AdministratorName instead of calling
    // isAdministrator(). Any other name, an empty one included, goes on to "qit_pos".
    if (session_.CurrentUserName == users::AdministratorName) {
        widgets::ShowMessage(this, PosForStaffOnlyText);
        return;
    }
    runAction(QStringLiteral("qit_pos"));
}

void Tmain_frm::quitWithoutAsking() {
    // The flag makes closeEvent accept without asking.
    quitting_ = true;
    close();
}

void Tmain_frm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // shown_ limits the handler to the first showing. Hiding and showing the window again does not
    // repeat the login.
    if (shown_) return;
    shown_ = true;
    // After the window has painted, so that the dialogs open over it.
    QTimer::singleShot(0, this, [this] { runShowHandler(); });
}

void Tmain_frm::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open. When quitting_ is set, the question is skipped.
    if (quitting_ || widgets::AskYesNo(this, ExitQuestionTitle, ExitQuestion)) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace app::ui
