// Creating a shop database from the embedded schema, and the permission tables' start-up.
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

static void initDataResources() {
    Q_INIT_RESOURCE(data);
}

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
    db.execNative(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
    tx.commit();
    // The schema is committed under the rollback journal; only a complete shop database is
    // switched to WAL.
    db.useDurableJournal();
}

SchemaState schemaState(Database& db) {
    const QStringList tables = db.tables();
    const qint64 version = db.queryNative(QStringLiteral("PRAGMA user_version")).integer(0, 0);
    if (tables.isEmpty() && version == 0) return SchemaState::Empty;
    for (const char* table : {"users", "spinfo", "khinfo", "xf"})
        if (!tables.contains(QLatin1String(table), Qt::CaseInsensitive))
            return SchemaState::Foreign;
    return SchemaState::Shop;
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
    const bool missing = !QFileInfo::exists(path);
    if (missing) QDir().mkpath(QFileInfo(path).absolutePath());
    db.setAfterConnect(nullptr);
    db.open(path, missing);
    bool created = false;
    try {
        // "New" comes from the schema, not the file size: a first start cut short before its
        // schema was committed leaves a file with a header but no tables, which is built again.
        switch (schemaState(db)) {
            case SchemaState::Empty:
                createSchema(db);
                created = true;
                break;
            case SchemaState::Foreign:
                throw SqlError(QStringLiteral("不是本系统的数据库文件，不会写入它: %1").arg(path));
            case SchemaState::Shop:
                db.useDurableJournal();
                break;
        }
        EnsurePermissionTables(db);
    } catch (...) {
        db.close();
        if (missing) QFile::remove(path);
        throw;
    }
    db.setAfterConnect(EnsurePermissionTables);
    return created;
}

}  // namespace data
