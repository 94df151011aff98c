// The logged-in staff member's permission items, and the check every guarded action makes.
#pragma once

#include <QHash>
#include <QString>

#include "data/database.h"

namespace users {

inline const QString AdministratorCategory = QStringLiteral("系统管理员");
inline const QString PermissionCheckTitle = QStringLiteral("权限检查");

// Item names with their enabled flags, compared without regard to case. A name that occurs
// under two groups counts as granted when any of its rows is enabled.
class PermissionManager {
  public:
    // Rebuilds the list from the staff member's grant rows (zyinfo.ID).
    void LoadUserPermissions(data::Database& db, qint64 userId);
    void clear() { enabled_.clear(); }
    bool isEnabled(const QString& name) const { return enabled_.value(name.toCaseFolded(), false); }

  private:
    QHash<QString, bool> enabled_;  // case-folded name -> granted
};

// The administrator passes every check; anyone else needs the item present and enabled.
bool HasPermission(const QString& userCategory, const PermissionManager& permissions,
                   const QString& name);

// The refusal a screen shows (title PermissionCheckTitle) before it ends the action silently.
QString PermissionRefusalText(const QString& name);

}  // namespace users
