// The login: who may log in, checking a name and password, and filling the session.
#pragma once

#include <QString>
#include <QStringList>

#include "data/database.h"
#include "session/session.h"

namespace users {

// The built-in administrator's login name (users.mingc); also its category.
inline const QString AdministratorName = QStringLiteral("系统管理员");
inline const QString WrongPasswordText = QStringLiteral("对不起，密码输入错误！");
// Presses of "确定" in one showing of the login dialog; the last failing one ends the program.
inline constexpr int MaxLoginAttempts = 3;

// Names offered in the login drop-down: staff who have a users row, each once.
QStringList LoginNames(data::Database& db);

// Whether the login dialog shows the PASS picture for this branding company.
bool ShowsLoginPicture(const QString& oemCompany);

// Makes sure the administrator's users row exists (empty password, empty category); returns
// true when it was created.
bool EnsureAdministrator(data::Database& db);

enum class LoginStatus {
    LoggedIn,  // the session now holds the user
    Refused,   // wrong name or password; try again
    Quit,      // refused for the last allowed time: the program ends
};

struct LoginResult {
    LoginStatus status;
    QString message;  // empty after a login, else the text to show
};

// One showing of the login dialog: counts the presses of "确定".
class LoginAttempts {
  public:
    // Checks the trimmed name and password. A staff member gets name, category, code and
    // permission items; the administrator gets name, category and code and passes every check.
    LoginResult attempt(data::Database& db, app::Session& session, const QString& name,
                        const QString& password);
    int count() const { return count_; }

  private:
    int count_ = 0;
};

}  // namespace users
