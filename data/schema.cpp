// Creating a shop database from the embedded schema, and the permission tables' start-up.
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

static void initDataResources() { Q_INIT_RESOURCE(data); }

namespace data {
namespace {

QString resourceText(const QString& name) {
    initDataResources();
    QFile f(QStringLiteral(":/data/") + name);
    if (!f.open(QIODevice::ReadOnly)) throw SqlError(QStringLiteral("程序缺少资源: %1").arg(name));
    return QString::fromUtf8(f.readAll());
}

// Each non-blank line is one Access statement: the two CREATE TABLEs, then the default items.
void createPermissionTables(Database& db) {
    const QStringList lines = resourceText(QStringLiteral("permission_items.sql")).split(u'\n');
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty()) db.exec(line);
    db.execNative(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS userpromis_userid ON UserPromis(UserID, PromiseID)"));
}

}  // namespace

void createSchema(Database& db) {
    Transaction tx(db);
    db.execNative(resourceText(QStringLiteral("schema.sql")));
    createPermissionTables(db);
    db.execNative(QStringLiteral("PRAGMA user_version = 1"));
    tx.commit();
}

void EnsurePermissionTables(Database& db) {
    if (db.hasTable(QStringLiteral("Promise"))) return;
    try {
        Transaction tx(db);
        createPermissionTables(db);
        tx.commit();
    } catch (const SqlError&) {
        throw SqlError(QStringLiteral("更新权限表出错!"));
    }
}

bool openShopDatabase(Database& db, const QString& path) {
    // A file of no bytes is what an interrupted first start leaves: it is created anew.
    const bool fresh = !QFileInfo::exists(path) || QFileInfo(path).size() == 0;
    if (fresh) QDir().mkpath(QFileInfo(path).absolutePath());
    db.setAfterConnect(nullptr);
    db.open(path, fresh);
    try {
        if (fresh) createSchema(db);
        EnsurePermissionTables(db);
    } catch (...) {
        db.close();
        if (fresh) QFile::remove(path);
        throw;
    }
    db.setAfterConnect(EnsurePermissionTables);
    return fresh;
}

}  // namespace data
