// Connection-private work tables, made from the shared table's own definition.
#include "data/work_tables.h"

#include <QRegularExpression>

namespace data {

void UsePrivateWorkTable(Database& db, const QString& table) {
    const Params name = {{"name", table}};
    if (!db.queryNative(QStringLiteral("select 1 from sqlite_temp_master where type='table' and "
                                       "name=:name collate nocase"),
                        name)
             .isEmpty())
        return;
    const ResultSet def = db.queryNative(
        QStringLiteral("select sql from sqlite_master where type='table' and name=:name collate "
                       "nocase"),
        name);
    if (def.isEmpty()) throw SqlError(QStringLiteral("没有工作表 %1").arg(table));
    // "CREATE TABLE name (...)" becomes "CREATE TEMP TABLE name (...)": same columns, types and
    // collations, so that the statements read it exactly as they read the shared table.
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString sql = def.text(0, 0);
    sql.replace(head, QStringLiteral("CREATE TEMP TABLE "));
    db.execNative(sql);
}

}  // namespace data
