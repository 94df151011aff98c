// The business summary through its connection-private work table.
#include "reports/business_summary.h"
#include "stats_fixture.h"

namespace statstest {

namespace {

using reports::Period;

struct ProductFigures {
    const char* name;
    qint64 netIn, in, back, netSold, sold, returned, stock;
};

void expectFigures(const data::ResultSet& rows, std::initializer_list<ProductFigures> expected) {
    ASSERT_EQ(rows.rowCount(), int(expected.size()));
    for (const ProductFigures& f : expected) {
        const int r = rowOf(rows, "产品名称", QString::fromUtf8(f.name));
        ASSERT_GE(r, 0) << f.name;
        EXPECT_EQ(rows.integer(r, u"公司实际进货"), f.netIn) << f.name;
        EXPECT_EQ(rows.integer(r, u"公司进货数量"), f.in) << f.name;
        EXPECT_EQ(rows.integer(r, u"公司退货数量"), f.back) << f.name;
        EXPECT_EQ(rows.integer(r, u"客户实际消费"), f.netSold) << f.name;
        EXPECT_EQ(rows.integer(r, u"客户消费数量"), f.sold) << f.name;
        EXPECT_EQ(rows.integer(r, u"客户退货数量"), f.returned) << f.name;
        EXPECT_EQ(rows.integer(r, u"结余库存"), f.stock) << f.name;
    }
}

}  // namespace

// Purchases 10 less a supplier return of 3, sales 10 less a customer return of 2; the quantity-0
// line counts nowhere, the unmoved product is not listed, and the service's stock reads 0.
TEST_F(StatsTest, BusinessSummary_AllData_NetsReturnsAndZeroesNonStockProducts) {
    expectFigures(reports::LoadBusinessSummary(db, std::nullopt),
                  {{"中性笔", 7, 10, -3, 8, 10, -2, 20},
                   {"笔记本", 4, 4, 0, 3, 3, 0, 5},
                   {"复印服务", 0, 0, 0, 1, 1, 0, 0}});
}

TEST_F(StatsTest, BusinessSummary_Range_IncludesBothEnds) {
    expectFigures(reports::LoadBusinessSummary(db, Period{Mar1, Mar15}),
                  {{"中性笔", 7, 10, -3, 8, 8, 0, 20},
                   {"笔记本", 4, 4, 0, 3, 3, 0, 5},
                   {"复印服务", 0, 0, 0, 1, 1, 0, 0}});
    EXPECT_EQ(reports::LoadBusinessSummary(db, Period{Mar15, Mar1}).rowCount(), 0);
}

TEST_F(StatsTest, BusinessSummary_TopTen_LargestNetSalesFirst) {
    const data::ResultSet top = reports::LoadBusinessSummary(db, std::nullopt, true);
    ASSERT_EQ(top.rowCount(), 3);
    EXPECT_EQ(top.text(0, u"产品名称"), "中性笔");
    EXPECT_EQ(top.text(2, u"产品名称"), "复印服务");
    // Over 04-01 only: the sale of 2 and nothing else.
    const data::ResultSet april =
        reports::LoadBusinessSummary(db, Period{QDate(2024, 4, 1), QDate(2024, 4, 30)}, true);
    ASSERT_EQ(april.rowCount(), 1);
    EXPECT_EQ(april.integer(0, u"客户实际消费"), 2);
}

// Two connections on one shop file (two users): each fills its own work table, and nothing of a
// fill reaches the shared table in the file.
TEST_F(StatsTest, BusinessSummary_FillsOfTwoConnectionsNeverMix) {
    data::Database other;
    other.open(db.path());
    EXPECT_EQ(reports::LoadBusinessSummary(db, std::nullopt).rowCount(), 3);
    EXPECT_EQ(reports::LoadBusinessSummary(other, Period{QDate(2024, 4, 1), QDate(2024, 4, 1)})
                  .rowCount(),
              1);
    EXPECT_EQ(db.scalar("select count(*) from temp_baobiao").toInt(), 7);
    EXPECT_EQ(other.scalar("select count(*) from temp_baobiao").toInt(), 1);
    EXPECT_EQ(db.queryNative("select count(*) from main.temp_baobiao").integer(0, 0), 0);
}

TEST_F(StatsTest, BusinessSummary_StatusTextNamesTheProduct) {
    EXPECT_EQ(reports::BusinessSummaryStatusText(db, "P1"), "本产品为P1,中性笔,G-1,0.5mm,黑色");
    EXPECT_EQ(reports::BusinessSummaryStatusText(db, "nope"), "");
}

}  // namespace statstest
