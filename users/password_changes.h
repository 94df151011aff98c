// Setting passwords: the user's own, a first password for a staff member, and changing one.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "data/database.h"
#include "session/session.h"

namespace users {

inline const QString ManagerCategory = QStringLiteral("管理人员");
inline const QString StaffCategory = QStringLiteral("普通职员");

// The categories a staff member can have, in the order the drop-downs offer them.
QStringList StaffCategories();

// A staff member in the password lists. The password itself is never read.
struct StaffLogin {
    qint64 id = 0;     // zyinfo.ID, the user id of the permission tree
    QString code;      // zyinfo.编号 = users.bianhao
    QString name;      // zyinfo.姓名
    QString pinyin;    // zyinfo.姓名拼音间码
    QString category;  // users.leibie; empty for staff without a password
};

// Staff who have no users row yet, and staff who have one.
std::vector<StaffLogin> StaffWithoutPassword(data::Database& db);
std::vector<StaffLogin> StaffWithPassword(data::Database& db);

// The outcome of a change: whether it was stored, and the text to show either way.
struct PasswordChange {
    bool saved = false;
    QString message;
};

// The logged-in user's own password (no old password asked). The administrator's category
// becomes "系统管理员"; a staff member keeps to the staff categories. Session values stay.
PasswordChange ChangeOwnPassword(data::Database& db, const app::Session& session,
                                 const QString& category, const QString& newPassword);

// A first password for a staff member who has none; an empty password is refused.
PasswordChange AssignStaffPassword(data::Database& db, const StaffLogin& staff,
                                   const QString& category, const QString& password);

// A new password and category for a staff member who has one; empty is allowed.
PasswordChange ChangeStaffPassword(data::Database& db, const StaffLogin& staff,
                                   const QString& category, const QString& newPassword);

}  // namespace users
