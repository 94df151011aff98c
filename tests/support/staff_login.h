// Test support: a staff member 王强 logged in with the given permission items granted.
#pragma once

#include <QStringList>

#include "data/database.h"
#include "session/session.h"

namespace testsupport {

inline void LogInStaff(data::Database& db, app::Session& session, const QStringList& granted) {
    db.exec("insert into zyinfo (编号, 姓名) values ('ZY000001', '王强')");
    const qint64 userId = db.lastInsertRowId();
    for (const QString& item : granted)
        db.exec(
            "insert into UserPromis (UserID, PromiseID, Enabled) select :u, ID, -1 "
            "from Promise where PromiseName=:name",
            {{"u", userId}, {"name", item}});
    session.CurrentUserName = QStringLiteral("王强");
    session.CurrentUserCategory = QStringLiteral("普通职员");
    session.Permissions.LoadUserPermissions(db, userId);
}

}  // namespace testsupport
