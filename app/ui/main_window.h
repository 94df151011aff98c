// The main window: menu bar, left column, top bar, work area with the hubs, status bar; it
// seeds the database and asks for the login when it is first shown and after each switch.
#pragma once

#include <QMainWindow>
#include <functional>

#include "app/actions.h"
#include "app/branding.h"
#include "app/database_switch.h"
#include "app/ui/branding_pictures.h"
#include "app/ui/hub_form.h"
#include "session/session.h"
#include "users/ui/users_screens.h"

class QAction;
class QLabel;

namespace app::ui {

class LeftColumn;
class TopBar;
class WorkArea;

inline const QString ExitQuestion = QStringLiteral("您真的要退出系统吗？");
inline const QString ExitQuestionTitle = QStringLiteral("「询问」");
inline const QString PosForStaffOnlyText = QStringLiteral("只有职员登陆才能进行POS销售。");
inline const QString SetPasswordReminder = QStringLiteral(
    "系统管理员的密码是空的，任何人都能以系统管理员的身份登录。\n"
    "现在就设置密码吗？（也可以在菜单「文件 → 修改本人密码」中设置）");
inline const QString SetPasswordButton = QStringLiteral("现在设置密码");
inline const QString SetPasswordLaterButton = QStringLiteral("以后再说");
// The status bar's lasting mark while the administrator's password is empty.
inline const QString NoPasswordMark = QStringLiteral("⚠ 系统管理员的密码为空，请设置密码");
// The status bar's line of who is logged in.
QString CurrentUserLine(const Session& session);

// Main window "Tmain_frm".
class Tmain_frm : public QMainWindow {
    Q_OBJECT
  public:
    // Shows the login dialog (shift change mode when asked) and says how it ended.
    using LoginFunction = std::function<users::ui::LoginOutcome(bool shiftChange)>;

    Tmain_frm(data::Database& db, Session& session, const QString& home, const Branding& branding,
              const BrandingPictures& pictures, QWidget* parent = nullptr);

    // Seeding, the company details when missing, the banner, and the login. Runs when the
    // window is first shown and after each database switch; false when the program ends.
    bool runShowHandler();
    // Runs an action of the action table with its permission check and messages.
    void runAction(const QString& actionId);
    void selectHub(Hub hub);
    HubForm* hub(Hub hub) const;
    HubForm* currentHub() const;
    ScreenRegistry& screens() { return screens_; }
    void setLoginFunction(LoginFunction login) { login_ = std::move(login); }
    QString bannerTitle() const;
    // "POS销售 [F2]": staff only.
    void requestPos();
    // Ends the program without the exit question (a failed login, a lost database).
    void quitWithoutAsking();

    // Database switches ("文件" menu); each runs the creation and show handlers again.
    void useSampleDatabase();
    void useUserDatabase();
    void chooseDatabaseFile();
    // "导入旧数据库…": an old Access file into a new database; the user may switch to it.
    void importOldDatabase();

    LeftColumn* leftColumn() const { return left_; }
    TopBar* topBar() const { return top_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Opens a database file of the user's choice as "选择数据库文件" does.
    void switchToChosenDatabase(const QString& path);
    void creationHandler();
    void registerOwnScreens();
    bool login(bool shiftChange);
    void shiftChange();
    void showSwitchOutcome(const SwitchOutcome& outcome);
    void syncDatabaseChoice();
    // The status bar's user line and, for the administrator, the empty-password mark.
    void showLoggedInUser();
    void remindToSetPassword();
    ActionContext context();

    data::Database& db_;
    Session& session_;
    QString home_;
    Branding branding_;
    BrandingPictures pictures_;
    ScreenRegistry screens_;
    LoginFunction login_;
    LeftColumn* left_;
    TopBar* top_;
    WorkArea* work_;
    QLabel* companyLine_;
    QLabel* userLine_;
    QLabel* passwordMark_;
    QAction* sampleChoice_ = nullptr;
    QAction* userChoice_ = nullptr;
    bool shown_ = false;
    bool quitting_ = false;
    friend void buildMainMenu(Tmain_frm& window);
};

// The menu bar of the main window (menus "文件" and "帮助").
void buildMainMenu(Tmain_frm& window);

}  // namespace app::ui
