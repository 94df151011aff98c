// The schema of a new database: tables, defaults, permission items, indexes that serve the queries.
#include <gtest/gtest.h>

#include <QFile>

#include "data/codes.h"
#include "data/schema.h"
#include "support/test_db.h"

using testsupport::DbTest;

TEST_F(DbTest, PermissionItemsAreTheDefaultTreeInOrder) {
    // Ordered by ID so that row positions line up with the ID sequence checked below.
    const auto rs = db.query("select ID, ParentID, PromiseName from Promise order by ID");
    // 63 rows = ID 1 plus the 62 IDs from 5 to 66.
    ASSERT_EQ(rs.rowCount(), 63);
    // IDs 1, 5..66 with no gaps after 5.
    EXPECT_EQ(rs.integer(0, 0), 1);
    // Row r must carry ID r + 4: row 1 is 5 and row 62 is 66.
    for (int r = 1; r < rs.rowCount(); ++r) EXPECT_EQ(rs.integer(r, 0), r + 4);
    struct Row {
        int id, parent;
        const char* name;
    };
    // 营业汇总 appears twice, as ID 25 under 17 and ID 34 under 27, so a name alone does not identify
    // an item.
    for (const Row& row :
         {Row{1, 0, "基本数据"}, Row{9, 1, "职员资料"}, Row{25, 17, "营业汇总"},
          Row{34, 27, "营业汇总"}, Row{29, 27, "客户退货汇总[排行]"}, Row{59, 0, "系统设置"},
          Row{64, 59, "升级数据库"}, Row{65, 49, "pos销售"}, Row{66, 49, "开票"}}) {
        // locate compares by value, so the ID is given as qint64 to match the Integer column.
        const int r = rs.locate(0, qint64(row.id));
        ASSERT_GE(r, 0) << row.id;
        EXPECT_EQ(rs.integer(r, 1), row.parent) << row.id;
        EXPECT_EQ(rs.text(r, 2), QString::fromUtf8(row.name)) << row.id;
    }
    // A new file grants nobody anything: UserPromis starts empty.
    EXPECT_EQ(db.scalar("select count(*) from UserPromis").toInt(), 0);
}

TEST_F(DbTest, ColumnDefaultsThatQueriesRelyOn) {
    db.exec("insert into xf (luishuihao) values ('SF1')");
    db.exec("insert into PosCustomer (ID, Name) values (1, '第1组')");
    db.exec("insert into spinfo (bianhao) values ('CP000001')");
    // weixiufei and posDiscount were not named in the insert, so they come back 0 rather than
    // null; queries that compare them with 0 depend on that.
    EXPECT_EQ(db.scalar("select count(*) from xf where weixiufei=0 and posDiscount=0").toInt(), 1);
    EXPECT_EQ(db.scalar("select IsUsed from PosCustomer").toInt(), 0);
    // InsDate defaults to the insert day, read back as ISO text (yyyy-mm-dd).
    EXPECT_EQ(db.scalar("select InsDate from PosCustomer").toString(),
              QDate::currentDate().toString(Qt::ISODate));
    // The default upper bound 1000000 and lower bound 0 apply when a product is inserted with only
    // its code.
    EXPECT_EQ(db.scalar("select top2 from spinfo").toInt(), 1000000);
    EXPECT_EQ(db.scalar("select bottom2 from spinfo").toInt(), 0);
    // Counter columns number themselves.
    db.exec("insert into zyinfo (编号) values ('ZY000001')");
    db.exec("insert into zyinfo (编号) values ('ZY000002')");
    // ID was never supplied, yet the second row gets 2.
    EXPECT_EQ(db.scalar("select max(ID) from zyinfo").toInt(), 2);
}

TEST_F(DbTest, EveryTableOfTheShopExists) {
    const QStringList tables = db.tables();
    // The comparison ignores case because the expected names mix upper and lower case.
    for (const char* t : {"spinfo",       "sptype",       "chanpinpic",  "SpJianGe",
                          "khinfo",       "ghsinfo",      "zyinfo",      "userunit",
                          "item",         "zhanghao",     "xf",          "inout",
                          "khjiaofei_m",  "zhuangwu",     "tuixianjin",  "temp_Kh_ShouZhi",
                          "gongshizijin", "PosSetting",   "PosCustomer", "PosDiscountSetting",
                          "users",        "Promise",      "UserPromis",  "temp_xf",
                          "temp_inout",   "temp_baobiao", "temp",        "temptable"})
        EXPECT_TRUE(tables.contains(QString::fromUtf8(t), Qt::CaseInsensitive)) << t;
    EXPECT_TRUE(db.hasColumn("xf", "ghsbianhao"));
}

TEST_F(DbTest, DocumentNumberLookupRunsThroughTheIndex) {
    // db.translate turns the bracket-and-colon statement into the form queryNative runs. EXPLAIN
    // QUERY PLAN then reports how SQLite would run it, in a column named detail.
    const auto plan = db.queryNative(
        "EXPLAIN QUERY PLAN " +
            db.translate(" select Max([luishuihao]) From [xf] where [luishuihao] Like :pattern "),
        {{"pattern", "SF240305%"}});
    QString detail;
    for (int r = 0; r < plan.rowCount(); ++r) detail += plan.text(r, u"detail") + '\n';
    // The plan must name the xf_luishuihao index; a LIKE pattern with a fixed head such as
    // 'SF240305%' is then served by the index rather than a table scan.
    EXPECT_TRUE(detail.contains("xf_luishuihao")) << detail.toStdString();
}

TEST_F(DbTest, PermissionTablesAreAddedToAnOlderFileOnce) {
    // Dropping both tables stands in for a file from before the permission tables.
    db.execNative("DROP TABLE UserPromis; DROP TABLE Promise;");
    data::EnsurePermissionTables(db);
    EXPECT_EQ(db.scalar("select count(*) from Promise").toInt(), 63);
    // The second call finds the tables present and adds nothing, so the count stays at 63 and does
    // not double.
    data::EnsurePermissionTables(db);  // present now: nothing happens
    EXPECT_EQ(db.scalar("select count(*) from Promise").toInt(), 63);
}

TEST_F(DbTest, PermissionTableFailureRollsBackWithItsMessage) {
    // UserPromis present without Promise: creating UserPromis fails, nothing stays behind.
    db.execNative("DROP TABLE Promise;");
    // With UserPromis still present, EnsurePermissionTables must throw; reaching FAIL means it did
    // not.
    try {
        data::EnsurePermissionTables(db);
        FAIL() << "expected an error";
    } catch (const data::SqlError& e) {
        // The caller gets this fixed message, not the raw SQLite error.
        EXPECT_EQ(e.message(), "更新权限表出错!");
    }
    // Promise was created earlier in the same attempt; its absence shows the failure rolled back
    // the whole change.
    EXPECT_FALSE(db.hasTable("Promise"));
}

TEST(ShopDatabase, FirstOpenCreatesTheSchemaAndLaterOpensKeepTheData) {
    QTemporaryDir dir;
    // The sub directory does not exist yet, and openShopDatabase must create it.
    const QString path = dir.filePath("sub/data.db");
    data::Database db;
    // true means the schema was just built; the reopen at 545 returns false for a file already set
    // up.
    EXPECT_TRUE(data::openShopDatabase(db, path));
    db.exec("insert into khinfo (编号) values ('KH000001')");
    db.close();
    EXPECT_FALSE(data::openShopDatabase(db, path));
    EXPECT_EQ(db.scalar("select count(*) from khinfo").toInt(), 1);
    // The code counts on from the kept KH000001.
    EXPECT_EQ(data::NextCode(db, "编号", "khinfo", "KH"), "KH000002");
}
