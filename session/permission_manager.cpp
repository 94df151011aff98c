// Loading a staff member's grants and answering permission checks.
#include "session/permission_manager.h"

namespace users {

// The previous grants are cleared before loading. Names are case-folded, so later checks can match
// without regard to case.
void PermissionManager::LoadUserPermissions(data::Database& db, qint64 userId) {
    const data::ResultSet rs = db.query(
        QStringLiteral(" SELECT U.UserID, U.PromiseID, U.Enabled, P.PromiseName, P.ParentID, "
                       "P.Description, P.ID  FROM Promise AS P INNER JOIN UserPromis AS U ON "
                       "P.ID=U.PromiseID WHERE U.UserID = :userid order by p.ParentID"),
        {{"userid", userId}});
    enabled_.clear();
    const int name = rs.columnIndex(u"PromiseName");
    const int enabled = rs.columnIndex(u"Enabled");
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString key = rs.text(r, name).toCaseFolded();
        // A permission listed more than once is enabled if any of its rows enables it. For
        // example, rows with Enabled 0 and 1 give true.
        enabled_[key] = enabled_.value(key, false) || rs.integer(r, enabled) != 0;
    }
}

bool HasPermission(const QString& userCategory, const PermissionManager& permissions,
                   const QString& name) {
    // The administrator category passes every check without consulting the loaded grants.
    if (userCategory == AdministratorCategory) return true;
    return permissions.isEnabled(name);
}

QString PermissionRefusalText(const QString& name) {
    return QStringLiteral("您没有权限执行 \"%1\" 功能!").arg(name);
}

}  // namespace users
