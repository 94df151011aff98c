// The practice shop's purchases: every purchase screen has something to show on a first look.
#include <QDate>

#include "app/sample_shop.h"
#include "purchase/purchase_lists.h"
#include "purchase/stock_views.h"
#include "support/test_db.h"

namespace {

// Each test runs on its own database from testsupport::DbTest; count returns the single value of a
// one-value SQL query as an integer.
class SamplePurchasesTest : public testsupport::DbTest {
  protected:
    qint64 count(const char* sql) { return db.scalar(QString::fromUtf8(sql)).toLongLong(); }
};

TEST_F(SamplePurchasesTest, AYearOfPurchasesAndReturns_EveryScreenShowsRows) {
    // Every check below reads what FillSampleShop wrote into db.
    app::FillSampleShop(db);
    const QDate today = QDate::currentDate();
    // Counting distinct liushuihao counts purchase documents rather than their lines.
    EXPECT_GT(count("select count(distinct liushuihao) from inout where leibei='进货'"), 30);
    EXPECT_GT(count("select count(*) from inout where leibei='退货'"), 5);
    // No stored line may carry the literal text 产品编号 as its product code.
    EXPECT_EQ(count("select count(*) from inout where cpbh='产品编号'"), 0);
    EXPECT_GT(count("select count(*) from inout where overduedate is not null"), 5);
    EXPECT_GT(count("select count(*) from inout where overduedate is null and leibei='进货'"), 30);
    // No document may be dated after today, with today taken in local time as SQLite's date('now',
    // 'localtime') gives it.
    EXPECT_EQ(count("select count(*) from inout where riqi > date('now', 'localtime')"), 0);
    // The shelf-life report from today to a week ahead must find rows, so some sample expiry dates
    // fall inside the coming seven days.
    EXPECT_GT(purchase::LoadShelfLife(db, today, today.addDays(7)).rowCount(), 0);
    EXPECT_GE(purchase::LoadNetPurchases(db, std::nullopt, true).rowCount(), 10);
    EXPECT_GE(purchase::LoadSummary(db, purchase::InoutKind::Return, std::nullopt, true).rowCount(),
              3);
    // The stock on hand is what the documents moved: the opening purchase included.
    EXPECT_EQ(count("select count(*) from spinfo s where cptype='计库存产品' and kucun <> "
                    "(select coalesce(sum(iif(leibei='进货', shuliang, -shuliang)), 0) from inout "
                    "where cpbh=s.bianhao) - (select coalesce(sum(xiaoshoushuliang), 0) from xf "
                    "where chanpinbianhao=s.bianhao)"),
              0);
    // Both warning lists must show rows, so the sample stock reaches some products' lower and some
    // products' upper limits.
    EXPECT_GT(purchase::LoadLowerWarning(db).rowCount(), 0);
    EXPECT_GT(purchase::LoadUpperWarning(db).rowCount(), 0);
}

}  // namespace
