// Emptying the database in one transaction.
#include "data/maintenance/clearing.h"

#include "data/stock.h"

namespace data {

// The list is built once on first call and the reference stays valid for the rest of the program.
const QStringList& ClearAllTables() {
    static const QStringList tables = {
        "ghsinfo",  "gongshizijin", "inout",      "item",           "khinfo",       "khjiaofei_m",
        "spinfo",   "temp",         "temp_inout", "temptable",      "tuixianjin",   "users",
        "userunit", "xf",           "zhuangwu",   "zyinfo",         "temp_baobiao", "temp_xf",
        "sptype",   "zhanghao",     "chanpinpic", "temp_Kh_ShouZhi"};
    return tables;
}

const QStringList& BusinessTables() {
    static const QStringList tables = {
        "gongshizijin",   "inout", "khjiaofei_m", "temp",         "temp_inout", "temptable",
        "tuixianjin",     "xf",    "zhuangwu",    "temp_baobiao", "temp_xf",    "chanpinpic",
        "temp_Kh_ShouZhi"};
    return tables;
}

QString ClearAllData(Database& db) {
    // commit() is reached only after every table is emptied; an exception from EmptyTable skips
    // it.
    Transaction tx(db);
    for (const QString& table : ClearAllTables()) EmptyTable(db, table);
    tx.commit();
    return ClearAllDoneText;
}

QString KeepBaseDataOnly(Database& db) {
    Transaction tx(db);
    for (const QString& table : BusinessTables()) EmptyTable(db, table);
    // This runs before commit(), inside the same transaction as the emptying and ZeroAllStock.
    db.exec(QStringLiteral("UPDATE SPINFO SET AVGPrice = 0"));
    ZeroAllStock(db);
    tx.commit();
    return KeepBaseDataDoneText;
}

}  // namespace data
