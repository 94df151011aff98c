// A database of the shape an older version of the program made, for the upgrade's tests.
#pragma once

#include "data/database.h"

namespace testsupport {

// The tables that the upgrade changes, as an older version of the program created them: before
// the repair, till, discount, average price, warning level, account and expiry columns.
inline const char* const kOldTables[] = {
    "CREATE TABLE spinfo (bianhao varchar(50), pbianhao varchar(50), mingcheng varchar(100), "
    "pinyin varchar(50), xinghao varchar(50), guige varchar(50), miaoshu varchar(200), "
    "jiliangdanwei varchar(20), jinjia Currency, cankaoshoujia Currency, beizhu varchar(200), "
    "tiaoxingma varchar(50), kucun Integer, cptype varchar(20))",
    "CREATE TABLE xf (luishuihao varchar(50), riqi DateTime, kehubianhao varchar(50), "
    "zhiyuanbianhao varchar(50), beizhu varchar(200), bdss Currency, chanpinbianhao varchar(50), "
    "xiaoshoudanjia Currency, xiaoshoushuliang Integer, xiaojijine Currency)",
    "CREATE TABLE inout (ID counter, liushuihao varchar(50), cpbh varchar(50), riqi DateTime, "
    "shuliang Integer, leibei varchar(10), jtjg Currency, ghsbh varchar(50), jbrbh varchar(50), "
    "beizhu varchar(200), CONSTRAINT [idxPri] PRIMARY KEY (ID))",
    "CREATE TABLE userunit (ID counter, userunitname varchar(100), "
    "CONSTRAINT [idxPri] PRIMARY KEY (ID))",
    "CREATE TABLE gongshizijin (bianhao varchar(50), itemnamebianhao varchar(50), riqi DateTime, "
    "jine Currency, jingbanrenbianhao varchar(50), zhaiyao varchar(200), leibie varchar(10))",
};

// Tables an older file does not have at all.
inline const char* const kTablesCreatedByUpgrade[] = {
    "chanpinpic", "zhanghao",    "SpJianGe",          "temp_Kh_ShouZhi",
    "PosSetting", "PosCustomer", "PosDiscountSetting"};

// Turns a new database into the shape of an older file: the tables above as they were, the
// tables the upgrade creates missing, schema version 0.
inline void makeOldShape(data::Database& db) {
    for (const char* t : kTablesCreatedByUpgrade) db.execNative(QStringLiteral("DROP TABLE ") + t);
    for (const char* t : {"spinfo", "xf", "inout", "userunit", "gongshizijin"})
        db.execNative(QStringLiteral("DROP TABLE ") + t);
    for (const char* ddl : kOldTables) db.exec(QString::fromUtf8(ddl));
    db.execNative("PRAGMA user_version = 0");
}

}  // namespace testsupport
