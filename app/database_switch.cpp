// The three database switches and how each recovers from a file that will not open.
#include "app/database_switch.h"

#include <QFileInfo>

#include "app/shop_setup.h"
#include "app/startup.h"
#include "data/shop_folder.h"

namespace app {

namespace {

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// No database could be kept open: the error is shown and the program ends.
void giveUp(const data::SqlError& e, SwitchOutcome& out) {
    out.errors << QStringLiteral("发生错误: ") + quoted(e.message()) +
                      QStringLiteral(" 程序将关闭,请重新启动程序!");
    out.mustQuit = true;
}

// Opens `path` again after a failed switch. When even that fails the program cannot go on.
void reopenPrevious(data::Database& db, const QString& previous, SwitchOutcome& out) {
    try {
        OpenWorkingDatabase(db, previous);
    } catch (const data::SqlError& e) {
        giveUp(e, out);
    }
}

// A chosen file must be a shop database before anything is written into it.
void checkIsShopDatabase(const QString& path) {
    if (!QFileInfo::exists(path))
        throw data::SqlError(QStringLiteral("数据库文件不存在: %1").arg(path));
    data::Database probe;
    probe.open(path);
    for (const char* table : {"users", "spinfo", "khinfo", "xf"})
        if (!probe.hasTable(QLatin1String(table)))
            throw data::SqlError(QStringLiteral("不是本系统的数据库文件 (缺少表 %1): %2")
                                     .arg(QLatin1String(table), path));
}

}  // namespace

SwitchOutcome UseSampleDatabase(data::Database& db, const QString& home) {
    SwitchOutcome out;
    const QString sample = data::sampleDatabasePath(home);
    // A first start makes the practice database on a worker thread.
    const QString madeWith = WaitForSampleDatabase();
    if (!QFileInfo::exists(sample)) {
        out.errors << QStringLiteral("没有找到示例数据库文件") + quoted(sample);
        if (!madeWith.isEmpty()) out.errors << madeWith;
        return out;
    }
    const QString previous = db.path();
    try {
        db.close();
        OpenWorkingDatabase(db, sample);
        out.switched = true;
        out.message = SampleDatabaseInUseText;
    } catch (const data::SqlError& e) {
        out.errors << e.message();
        reopenPrevious(db, previous, out);
        if (!out.mustQuit) out.errors << StillOnCurrentDatabaseText;
    }
    return out;
}

SwitchOutcome UseUserDatabase(data::Database& db, const QString& home) {
    SwitchOutcome out;
    try {
        db.close();
        OpenWorkingDatabase(db, data::shopDatabasePath(home));
        out.switched = true;
        out.message = UserDatabaseInUseText;
    } catch (const data::SqlError& e) {
        giveUp(e, out);
    }
    return out;
}

SwitchOutcome OpenChosenDatabase(data::Database& db, const QString& path) {
    SwitchOutcome out;
    const QString previous = db.path();
    try {
        checkIsShopDatabase(path);
        db.close();
        OpenWorkingDatabase(db, path);
        out.switched = true;
        out.message = quoted(path) + QStringLiteral("连接成功");
    } catch (const data::SqlError& e) {
        out.errors << quoted(path) + QStringLiteral("连接失败! 错误消息:\n") + e.message();
        if (!db.isOpen() || db.path() != previous) reopenPrevious(db, previous, out);
    }
    return out;
}

}  // namespace app
