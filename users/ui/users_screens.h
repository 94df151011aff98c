// The users screens the main window opens: login, password dialogs and the permission tree.
#pragma once

#include <QString>

class QPixmap;
class QWidget;

namespace app {
struct Session;
}
namespace data {
class Database;
}

namespace users::ui {

// How a login dialog ended. Quit: "退出" or the third failed attempt; the caller ends the
// program (the dialog never exits by itself).
enum class LoginOutcome { LoggedIn, Returned, Quit };

// Shows the login dialog modally. shiftChange hides "退出" and shows "返回". passPicture is the
// PASS branding picture, shown only for the companies of the login picture rule.
LoginOutcome runLogin(data::Database& db, app::Session& session, QWidget* parent, bool shiftChange,
                      const QPixmap& passPicture, const QString& oemCompany);

// "修改本人密码": the logged-in user's own password and category.
void editOwnPassword(data::Database& db, app::Session& session, QWidget* parent);

// "分配职员密码": passwords for staff who have none, with the way to change existing ones,
// grant rights and design the permission items.
void assignStaffPasswords(data::Database& db, QWidget* parent);

// The permission tree for one staff member (zyinfo.ID); true when saved with "确定(&Y)".
bool EditUserPermissions(data::Database& db, qint64 userId, const QString& userName,
                         QWidget* parent);

// The permission tree in design mode: groups and items are added, renamed, described, deleted.
void DesignPermissionItems(data::Database& db, QWidget* parent);

}  // namespace users::ui
