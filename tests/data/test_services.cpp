// The shared data services: codes, average cost, accounts, groups, lookups and text helpers.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/codes.h"
#include "data/customer_accounts.h"
#include "data/pos_groups.h"
#include "data/sql_text.h"
#include "data/stock.h"
#include "session/permission_manager.h"
#include "support/test_db.h"

using data::Money;
using testsupport::DbTest;

namespace {
// Dereferences the parse result without a check; it is only given well-formed amounts.
Money yuan(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}
}  // namespace

TEST_F(DbTest, NextCodeCountsOnFromTheHighestCodeOfThePrefix) {
    // An empty table starts the prefix at 000001.
    EXPECT_EQ(data::NextCode(db, "编号", "khinfo", "KH"), "KH000001");
    db.exec("insert into khinfo (编号) values ('KH000009')");
    db.exec("insert into khinfo (编号) values ('KH000002')");
    // The highest code counts, not the last one inserted: 9 beats 2, so the answer is KH000010.
    EXPECT_EQ(data::NextCode(db, "编号", "khinfo", "KH"), "KH000010");
    // The administrator's code has an empty prefix.
    EXPECT_EQ(data::NextCode(db, "bianhao", "users", ""), "000001");
    // Lower-case sz document numbers and upper-case SZ item codes are different tables.
    db.exec("insert into khinfo (编号) values ('KH99999X')");
    // KH99999X sorts above every KH code, and its tail is not a number, so NextCode throws rather
    // than guess a next code.
    EXPECT_THROW(data::NextCode(db, "编号", "khinfo", "KH"), data::SqlError);
}

TEST_F(DbTest, NextCodeRefusesToRunPastSixDigits) {
    db.exec("insert into sptype (CataID) values ('T999999')");
    // T999999 is the top six-digit code, and the next would need seven digits.
    EXPECT_THROW(data::NextCode(db, "CataID", "sptype", "T"), data::SqlError);
}

TEST_F(DbTest, NextDocNoStartsAgainEachDay) {
    const QDate day(2024, 3, 5);
    // The layout is prefix + yymmdd + six-digit counter; the KHTH row shares the table but not the
    // SF prefix, so it does not move SF's counter.
    db.exec("insert into xf (luishuihao) values ('SF240305000007')");
    db.exec("insert into xf (luishuihao) values ('KHTH240305000011')");
    EXPECT_EQ(data::NextDocNo(db, "luishuihao", "xf", "SF", day), "SF240305000008");
    // A new day has no numbers yet, so it restarts at 000001.
    EXPECT_EQ(data::NextDocNo(db, "luishuihao", "xf", "SF", day.addDays(1)), "SF240306000001");
    EXPECT_EQ(data::NextDocNo(db, "luishuihao", "xf", "KHTH", day), "KHTH240305000012");
}

TEST_F(DbTest, NextDocNoReadsOnlyTheDaysNumbersWithoutRegardToCase) {
    const QDate day(2024, 3, 5);
    // Only numbers with the prefix, that exact day and a full six-digit tail count. The lower-case
    // sf…04 counts, giving 05. The short number, the previous day and SG…99 are all ignored.
    db.exec("insert into xf (luishuihao) values ('sf240305000004')");  // lower case counts
    db.exec("insert into xf (luishuihao) values ('SF2403050000')");    // a shorter number
    db.exec("insert into xf (luishuihao) values ('SF240304999999')");  // the day before
    db.exec("insert into xf (luishuihao) values ('SG240305000099')");  // the next prefix
    EXPECT_EQ(data::NextDocNo(db, "luishuihao", "xf", "SF", day), "SF240305000005");
}

TEST_F(DbTest, NextDocNoIsPlannedOnceForEveryDayAndPrefix) {
    db.exec("insert into xf (luishuihao) values ('SF240305000007')");
    // 5 days × 3 prefixes = 15 lookups over the same table and column.
    for (int day = 0; day < 5; ++day)
        for (const char* prefix : {"SF", "KHTH", "SZ"})
            data::NextDocNo(db, "luishuihao", "xf", prefix, QDate(2024, 3, 5).addDays(day));
    int statements = 0;
    // sqlite3_next_stmt walks every statement still prepared on the connection.
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s;
         s = sqlite3_next_stmt(db.handle(), s)) {
        if (!QString::fromUtf8(sqlite3_sql(s)).startsWith("SELECT")) continue;
        ++statements;
        // A nonzero REPREPARE count would mean SQLite had to prepare the statement again.
        // FULLSCAN_STEP counts rows stepped through in a full table scan.
        EXPECT_EQ(sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0), 0);
        EXPECT_EQ(sqlite3_stmt_status(s, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0), 0);
    }
    // One SELECT serves all 15 calls: the day and prefix change only bound values, not the
    // statement.
    EXPECT_EQ(statements, 1);
}

struct AverageCase {
    const char* name;
    // std::optional separates a null AvgPrice from a stored zero, which is a different case.
    std::optional<const char*> oldAverage;  // nullopt: null in the database
    qint64 stock, quantity;
    const char* price;
    const char* expected;
};

class UpdateAveragePriceTest : public DbTest, public ::testing::WithParamInterface<AverageCase> {};

TEST_P(UpdateAveragePriceTest, WeighsTheOldCostByTheStockBeforeThePurchase) {
    const AverageCase& c = GetParam();
    db.exec("insert into spinfo (bianhao, kucun, AvgPrice) values ('CP000001', :k, :a)",
            {{"k", c.stock},
             {"a", c.oldAverage ? QVariant::fromValue(yuan(*c.oldAverage)) : QVariant()}});
    data::UpdateAveragePrice(db, "CP000001", c.quantity, yuan(c.price));
    EXPECT_EQ(db.query("select AvgPrice from spinfo").money(0, 0), yuan(c.expected)) << c.name;
}

// Arithmetic of the cases: plain is (10×2.00 + 5×3.50)/15 = 37.50/15 = 2.50. Negative stock gives
// 2.60 = (4×2.00 + 6×3.00)/10. A null or zero old cost leaves just the new price. The repeating
// case is (2×1.00 + 1×2.00)/3, cut to four decimals. Zero stock and zero quantity keep 2.00 with
// nothing to divide by.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateAveragePriceTest,
    ::testing::Values(AverageCase{"plain", "2.00", 10, 5, "3.50", "2.50"},
                      AverageCase{"negative stock", "2.00", -4, 6, "3.00", "2.60"},
                      AverageCase{"null cost", std::nullopt, 10, 5, "3.50", "3.50"},
                      AverageCase{"zero cost", "0", 10, 5, "1.25", "1.25"},
                      AverageCase{"repeating fraction", "1.00", 2, 1, "2.00", "1.3333"},
                      AverageCase{"nothing to weigh", "2.00", 0, 0, "9.00", "2.00"}),
    [](const auto& info) {
        // Spaces become underscores so each case label forms a valid test name.
        QString n = QString::fromUtf8(info.param.name);
        return n.replace(' ', '_').toStdString();
    });

TEST_F(DbTest, AveragePriceFromTheLatestPurchaseRow) {
    db.exec("insert into spinfo (bianhao, AvgPrice) values ('CP000001', 0)");
    db.exec("insert into spinfo (bianhao, AvgPrice) values ('CP000002', null)");
    db.exec("insert into spinfo (bianhao, AvgPrice) values ('CP000003', 5)");
    // Rows are inserted out of date order, with 03-05 last. That shows "latest" is decided by
    // riqi, not by insertion.
    for (auto [code, day, price, kind] : {std::tuple{"CP000001", "2024-03-01", "1.10", "进货"},
                                          std::tuple{"CP000001", "2024-03-09", "1.30", "退货"},
                                          std::tuple{"CP000001", "2024-03-05", "1.20", "进货"},
                                          std::tuple{"CP000003", "2024-03-05", "9", "进货"}})
        db.exec("insert into inout (cpbh, riqi, jtjg, leibei) values (:c, :d, :p, :k)",
                {{"c", code}, {"d", day}, {"p", yuan(price)}, {"k", kind}});
    data::FillMissingAveragePrices(db);
    const auto rs = db.query("select bianhao, AvgPrice from spinfo order by bianhao");
    EXPECT_EQ(rs.money(0, 1), yuan("1.30"));  // the latest row, whatever its kind
    EXPECT_TRUE(rs.isNull(1, 1));             // no purchase: stays as it was
    EXPECT_EQ(rs.money(2, 1), yuan("5"));     // has a cost already
}

struct NettingCase {
    // balance is jieyujine and debt is quankuanjine, the two columns that netting offsets against
    // each other.
    const char *balance, *debt, *expectedBalance, *expectedDebt;
};

class NetCustomerAccountTest : public DbTest, public ::testing::WithParamInterface<NettingCase> {};

TEST_P(NetCustomerAccountTest, LeavesAtMostOneSideAboveZero) {
    const NettingCase& c = GetParam();
    db.exec(
        "insert into zhuangwu (unitbianhao, jieyujine, quankuanjine, leibie) values ('KH1', :a, "
        ":b, '')",
        {{"a", yuan(c.balance)}, {"b", yuan(c.debt)}});
    data::NetCustomerAccount(db, "KH1");
    const auto rs = db.query("select * from zhuangwu");
    EXPECT_EQ(rs.money(0, u"jieyujine"), yuan(c.expectedBalance));
    EXPECT_EQ(rs.money(0, u"quankuanjine"), yuan(c.expectedDebt));
}

// 50 against 80 leaves 30 of debt, and equal sides both go to 0. 0.3 − 0.1 must equal 0.2 exactly,
// which Money's parsed amounts compare as equal.
INSTANTIATE_TEST_SUITE_P(Cases, NetCustomerAccountTest,
                         ::testing::Values(NettingCase{"50", "80", "0", "30"},
                                           NettingCase{"80", "50", "30", "0"},
                                           NettingCase{"80.0001", "80.0001", "0", "0"},
                                           NettingCase{"0", "80", "0", "80"},
                                           NettingCase{"0.1", "0.3", "0", "0.2"}));

TEST_F(DbTest, ClearEmptyAccountsRemovesOnlyAllZeroRows) {
    for (auto [code, a, b] :
         {std::tuple{"KH1", "0", "0"}, std::tuple{"KH2", "0", "5"}, std::tuple{"KH3", "0", "0"}})
        db.exec("insert into zhuangwu (unitbianhao, jieyujine, quankuanjine) values (:c, :a, :b)",
                {{"c", code}, {"a", yuan(a)}, {"b", yuan(b)}});
    // KH1 and KH3 have both sides zero and go; KH2 keeps a nonzero debt and stays.
    data::ClearEmptyAccounts(db);
    const auto rs = db.query("select unitbianhao from zhuangwu");
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text(0, 0), "KH2");
}

TEST_F(DbTest, DefaultCustomerIsCreatedOnce) {
    db.exec("insert into khinfo (编号, 客户名称) values ('KH000004', '张三')");
    const QString code = data::EnsureDefaultCustomer(db);
    // The default customer takes the next code after KH000004.
    EXPECT_EQ(code, "KH000005");
    // A second call finds 普通客户 and returns its code without adding a row, as the count of 1 below
    // confirms.
    EXPECT_EQ(data::EnsureDefaultCustomer(db), code);
    const auto rs = db.query("select * from khinfo where 客户名称 = '普通客户'");
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text(0, u"客户名称拼音间码"), "ptkh");
    // The phone is stored as an empty string, not null.
    EXPECT_EQ(rs.text(0, u"联系电话"), "");
}

TEST_F(DbTest, AddPosGroupsAddsOneHundredAndOneAfterTheHighest) {
    data::AddPosGroups(db);
    // On an empty table the first call adds IDs 1 to 101.
    EXPECT_EQ(db.scalar("select count(*) from PosCustomer").toInt(), 101);
    db.exec("delete from PosCustomer where ID = 101");
    // After 101 is deleted the highest ID is 100. This call adds 101 to 201, giving 100 + 101 =
    // 201 rows.
    data::AddPosGroups(db);
    const auto rs = db.query("select min(ID), max(ID), count(*) from PosCustomer where IsUsed = 0");
    EXPECT_EQ(rs.integer(0, 0), 1);
    EXPECT_EQ(rs.integer(0, 1), 201);
    EXPECT_EQ(rs.integer(0, 2), 201);
    // Each group is named from its ID as 第N组.
    EXPECT_EQ(db.scalar("select Name from PosCustomer where ID = 150").toString(), "第150组");
}

TEST_F(DbTest, BarcodeLookupsTrimAndNeverTreatTheCodeAsStatementText) {
    db.exec("insert into spinfo (bianhao, tiaoxingma) values ('CP000001', '6901234567892')");
    db.exec("insert into spinfo (bianhao, tiaoxingma) values ('CP000002', 'a''b')");
    // Surrounding spaces are trimmed before matching, but 690123 must match a whole barcode, not
    // its start.
    EXPECT_TRUE(data::BarcodeExists(db, " 6901234567892 "));
    EXPECT_FALSE(data::BarcodeExists(db, "690123"));
    // The stored value holds one quote, written as '' in the literal above; the lookup finds it
    // with the plain text a'b.
    EXPECT_EQ(data::ProductCodeByBarcode(db, "a'b"), "CP000002");
    // The classic always-true text is compared as a barcode, matches nothing, and gives an empty
    // code.
    EXPECT_EQ(data::ProductCodeByBarcode(db, "' or '1'='1"), "");
}

TEST_F(DbTest, StockAndTableResets) {
    db.exec("insert into spinfo (bianhao, kucun) values ('CP000001', 7)");
    db.exec("insert into temp_xf (cpbh) values ('CP000001')");
    data::ZeroAllStock(db);
    EXPECT_EQ(db.scalar("select kucun from spinfo").toInt(), 0);
    // The name is matched without regard to case: TEMP_XF empties temp_xf.
    data::EmptyTable(db, "TEMP_XF");
    EXPECT_EQ(db.scalar("select count(*) from temp_xf").toInt(), 0);
    // A name with a trailing statement is refused with SqlError, and xf survives.
    EXPECT_THROW(data::EmptyTable(db, "spinfo; drop table xf"), data::SqlError);
    EXPECT_TRUE(db.hasTable("xf"));
}

TEST_F(DbTest, ColumnValueListSkipsEmptyValues) {
    for (const char* name : {"收入", "", "支出", "收入"})
        db.exec("insert into item (leibie) values (:l)", {{"l", name}});
    // UTF-8 order: 支 (E6 94 AF) before 收 (E6 94 B6).
    EXPECT_EQ(data::ColumnValueList(db, "leibie", "item", "order by leibie", true),
              QStringList({"支出", "收入"}));
    const QStringList all =
        data::ColumnValueList(db, "leibie", "item", "where leibie <> :x", false, {{"x", "支出"}});
    EXPECT_EQ(all, QStringList({"收入", "收入"}));
    // A tail that selects nothing gives an empty list.
    EXPECT_TRUE(data::ColumnValueList(db, "leibie", "item", "where 1=0").isEmpty());
}

TEST(SqlText, DatesAndNumbers) {
    EXPECT_EQ(data::TodayCN(QDate(2024, 3, 5)), "2024年3月5日");
    EXPECT_EQ(data::TodayCN(QDate(2024, 12, 25)), "2024年12月25日");
    // The literal is #month-day-year# with zero-padded parts. DateBetweenSql pads spaces on both
    // sides so it can follow a column name directly.
    EXPECT_EQ(data::DateLiteral(QDate(2024, 3, 5)), "#03-05-2024#");
    EXPECT_EQ(data::DateBetweenSql(QDate(2024, 3, 1), QDate(2024, 3, 31)),
              " BETWEEN #03-01-2024# AND #03-31-2024# ");
    // Surrounding spaces and an exponent are accepted. An empty string, two points or a unit
    // suffix such as 元 are not.
    for (const char* yes : {"12", "-3.5", " 1e3 ", "0.5"}) EXPECT_TRUE(data::IsNumeric(yes)) << yes;
    for (const char* no : {"", "abc", "1.2.3", "12元"}) EXPECT_FALSE(data::IsNumeric(no)) << no;
}

TEST_F(DbTest, DateRangeTextSelectsTheDaysOfTheRange) {
    for (const char* day : {"2024-02-29", "2024-03-01", "2024-03-31", "2024-04-01"})
        db.exec("insert into xf (luishuihao, riqi) values ('SF', :d)", {{"d", day}});
    const QString sql = "select count(*) from xf where riqi" +
                        data::DateBetweenSql(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // The range is inclusive: 03-01 and 03-31 count, 02-29 and 04-01 do not. db.scalar accepts the
    // # literals against the ISO text stored in riqi.
    EXPECT_EQ(db.scalar(sql).toInt(), 2);
}

TEST_F(DbTest, PermissionsForAdministratorGrantedRefusedAndTwiceNamedItems) {
    // Enabled −1 grants an item and 0 refuses it; all rows are for user 7 except the last.
    db.exec("insert into UserPromis (UserID, PromiseID, Enabled) values (7, 8, -1)");  // 产品资料
    db.exec("insert into UserPromis (UserID, PromiseID, Enabled) values (7, 9, 0)");  // 职员资料
    db.exec("insert into UserPromis (UserID, PromiseID, Enabled) values (7, 25, 0)");  // 营业汇总
    db.exec("insert into UserPromis (UserID, PromiseID, Enabled) values (7, 34, -1)");  // 营业汇总
    db.exec(
        "insert into UserPromis (UserID, PromiseID, Enabled) values (8, 9, -1)");  // someone else
    users::PermissionManager pm;
    pm.LoadUserPermissions(db, 7);
    const QString staff = "普通职员";
    EXPECT_TRUE(users::HasPermission(staff, pm, "产品资料"));
    EXPECT_FALSE(users::HasPermission(staff, pm, "职员资料"));
    // 营业汇总 is refused as ID 25 and granted as ID 34, and HasPermission reports the name as
    // granted.
    EXPECT_TRUE(users::HasPermission(staff, pm, "营业汇总"));
    EXPECT_FALSE(users::HasPermission(staff, pm, "保质期"));
    // 保质期 has no row at all: staff are refused, while 系统管理员 passes without any row.
    EXPECT_TRUE(users::HasPermission("系统管理员", pm, "保质期"));
    EXPECT_EQ(users::PermissionRefusalText("产品资料"), "您没有权限执行 \"产品资料\" 功能!");
}
