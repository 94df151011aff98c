// Clearing the database: exactly the listed tables are emptied, in one transaction.
#include <gtest/gtest.h>

#include "data/maintenance/clearing.h"
#include "support/test_db.h"

namespace {

// One clearing under test: the function that clears, the function listing exactly the tables it
// must empty, and the message it must return.
struct Clearing {
    const char* name;
    QString (*clear)(data::Database&);
    const QStringList& (*emptied)();
    QString message;
};

class ClearingTest : public testsupport::DbTest, public ::testing::WithParamInterface<Clearing> {
  protected:
    // One row in every table of the database.
    void fillEveryTable() {
        // Gives every table one default row, so any emptied table shows a count of 0 and any kept
        // table a count above 0.
        for (const QString& table : db.tables())
            db.execNative(QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(table));
        // Gives the single spinfo row a stock of 5, which the rollback test reads back to show
        // that nothing was reset.
        db.exec("update spinfo set bianhao = 'CP000001', kucun = 5, AvgPrice = 3.5");
    }
    qint64 count(const QString& table) {
        return db.scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toLongLong();
    }
};

TEST_P(ClearingTest, EmptiesExactlyItsTables) {
    fillEveryTable();
    EXPECT_EQ(GetParam().clear(db), GetParam().message);
    const QStringList& emptied = GetParam().emptied();
    for (const QString& table : db.tables()) {
        // The name match ignores case, because the listed names may differ in case from those that
        // db.tables() returns.
        if (emptied.contains(table, Qt::CaseInsensitive))
            EXPECT_EQ(count(table), 0) << table.toStdString();
        else
            EXPECT_GT(count(table), 0) << table.toStdString() << " was emptied";
    }
}

TEST_P(ClearingTest, ATableThatCannotBeEmptied_LeavesEveryTableAsItWas) {
    fillEveryTable();
    // A table late in both lists refuses to be emptied.
    db.execNative(
        "CREATE TRIGGER keep_xf BEFORE DELETE ON xf BEGIN SELECT RAISE(ABORT, 'xf is locked'); "
        "END");
    // Row counts of every table taken after the trigger exists. They are compared after the failed
    // clearing to show it left nothing half done.
    std::map<QString, qint64> before;
    for (const QString& table : db.tables()) before[table] = count(table);
    // The clearing must throw a SqlError that carries the trigger's message. Tables emptied before
    // xf must then be back to their counts, which shows the whole clearing ran in one transaction
    // that was rolled back.
    try {
        GetParam().clear(db);
        FAIL() << "the clearing went through";
    } catch (const data::SqlError& e) {
        EXPECT_TRUE(e.message().contains("xf is locked")) << e.message().toStdString();
    }
    for (const QString& table : db.tables())
        EXPECT_EQ(count(table), before[table]) << table.toStdString();
    EXPECT_EQ(db.scalar("select kucun from spinfo").toInt(), 5);
}

INSTANTIATE_TEST_SUITE_P(Clearings, ClearingTest,
                         ::testing::Values(Clearing{"ClearAll", data::ClearAllData,
                                                    data::ClearAllTables, data::ClearAllDoneText},
                                           Clearing{"KeepBaseData", data::KeepBaseDataOnly,
                                                    data::BusinessTables,
                                                    data::KeepBaseDataDoneText}),
                         [](const auto& info) { return std::string(info.param.name); });

// The permission, alternative price and till tables are in neither list. Base data tables are only
// kept out of BusinessTables, so ClearAllTables may still hold them.
TEST(ClearingLists, KeepThePermissionsAlternativePricesAndTillTables) {
    for (const char* kept :
         {"Promise", "UserPromis", "SpJianGe", "PosSetting", "PosCustomer", "PosDiscountSetting"}) {
        EXPECT_FALSE(data::ClearAllTables().contains(kept, Qt::CaseInsensitive)) << kept;
        EXPECT_FALSE(data::BusinessTables().contains(kept, Qt::CaseInsensitive)) << kept;
    }
    for (const char* base : {"spinfo", "sptype", "khinfo", "ghsinfo", "zyinfo", "users", "userunit",
                             "item", "zhanghao"})
        EXPECT_FALSE(data::BusinessTables().contains(base, Qt::CaseInsensitive)) << base;
}

class KeepBaseData : public testsupport::DbTest {};

// Keeping base data keeps each product row but sets its stock to 0, including a negative −2, and
// its average cost to zero. It also empties xf.
TEST_F(KeepBaseData, ProductsStayWithStockAndAverageCostZero) {
    db.exec(
        "insert into spinfo (bianhao, mingcheng, kucun, AvgPrice) values ('CP000001', '铅笔', 9, "
        "1.5)");
    db.exec(
        "insert into spinfo (bianhao, mingcheng, kucun, AvgPrice) values ('CP000002', '橡皮', -2, "
        "0.5)");
    db.exec(
        "insert into xf (luishuihao, chanpinbianhao, xiaoshoushuliang) values ('SF250101000001', "
        "'CP000001', 1)");
    data::KeepBaseDataOnly(db);
    const data::ResultSet rs =
        db.query("select mingcheng, kucun, AvgPrice from spinfo order by bianhao");
    ASSERT_EQ(rs.rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(rs.integer(r, 1), 0);
        EXPECT_TRUE(rs.money(r, 2).isZero());
    }
    EXPECT_EQ(db.scalar("select count(*) from xf").toInt(), 0);
}

}  // namespace
