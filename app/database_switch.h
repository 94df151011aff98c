// Switching the working database at run time: the practice database, the shop's own, or a file
// the user chooses. A failed switch leaves the program on a working connection or ends it.
#pragma once

#include <QStringList>

#include "data/database.h"

namespace app {

inline const QString SampleModeCaption = QStringLiteral("  [演示数据, 学习模式]");
inline const QString SampleDatabaseInUseText = QStringLiteral("当前使用演示数据库, 处于学习模式!");
inline const QString UserDatabaseInUseText = QStringLiteral("当前使用用户数据库!");
inline const QString StillOnCurrentDatabaseText = QStringLiteral("程序仍使用现在的数据库!");

// What a switch did, and what the screen shows in that order.
struct SwitchOutcome {
    bool switched = false;  // the requested database is open now
    QStringList errors;     // error boxes ("※※错误 :-)"), in order
    QString message;        // a plain message box after the errors, when not empty
    bool mustQuit = false;  // no database could be kept open: the program ends after the errors
};

// The practice database of the shop folder. A missing file changes nothing; a file that cannot
// be opened is reported and the database open before is opened again.
SwitchOutcome UseSampleDatabase(data::Database& db, const QString& home);

// The shop's own database. When it cannot be opened the program has no database and ends.
SwitchOutcome UseUserDatabase(data::Database& db, const QString& home);

// A database file chosen by the user: "连接成功" or "连接失败! 错误消息:" with the path. Only a
// shop database is taken; after a failure the database open before is opened again.
SwitchOutcome OpenChosenDatabase(data::Database& db, const QString& path);

}  // namespace app
