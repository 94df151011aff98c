// The drill-downs with the opener's range, the period lists, the net sales and the funds panel.
#include "reports/detail_reports.h"
#include "stats_fixture.h"

namespace statstest {

namespace {

using reports::Drill;
using reports::Period;

// Expected counts for one drill: rows over all dates, rows over 03-01 to 03-15, the column to sum,
// and its total over all dates.
struct DrillCase {
    Drill drill;
    const char* key;
    int allRows;
    int rangeRows;  // over 03-01 to 03-15
    const char* quantityColumn;
    qint64 allQuantity;
};

class DrillTest : public StatsTest, public ::testing::WithParamInterface<DrillCase> {};

}  // namespace

// Without the opener's range every date counts; after its "查询" only that range.
TEST_P(DrillTest, ListsTheKeysLinesOverTheOpenersRange) {
    const DrillCase& c = GetParam();
    // With no period given, every date counts.
    const data::ResultSet all = reports::LoadDrill(db, c.drill, c.key);
    ASSERT_EQ(all.rowCount(), c.allRows);
    qint64 quantity = 0;
    for (int r = 0; r < all.rowCount(); ++r)
        quantity += all.integer(r, QString::fromUtf8(c.quantityColumn));
    EXPECT_EQ(quantity, c.allQuantity);
    EXPECT_EQ(reports::LoadDrill(db, c.drill, c.key, Period{Mar1, Mar15}).rowCount(), c.rangeRows);
    // An unknown key gives an empty result, not an error.
    EXPECT_EQ(reports::LoadDrill(db, c.drill, "nobody").rowCount(), 0);
}

// Worked: K1's sales are SF1's three lines and SF3's one, 5 + 2 + 1 + 2 = 10, three of them by
// 03-15; P1 sells 5 + 3 + 2 = 10 in SF1, SF2 and SF3; Z2 handles SF2 and SF3, 3 + 1 + 2 = 6; K1's
// only return is TH1 of −2 on 03-20, outside the range.
INSTANTIATE_TEST_SUITE_P(
    Drills, DrillTest,
    ::testing::Values(DrillCase{Drill::CustomerSales, "K1", 4, 3, "数量", 10},
                      DrillCase{Drill::ProductSales, "P1", 3, 2, "销售数量", 10},
                      DrillCase{Drill::StaffSales, "Z2", 3, 2, "销售数量", 6},
                      DrillCase{Drill::CustomerReturns, "K1", 1, 0, "数量", -2}));

TEST_F(StatsTest, LineLists_SalesAndReturnsOverAPeriod) {
    using reports::LineList;
    // The six rows are the sale lines of SF1, SF2 and SF3; SF4's line of quantity 0 is not among
    // them.
    EXPECT_EQ(reports::LoadLineList(db, LineList::Sales).rowCount(), 6);
    const data::ResultSet march = reports::LoadLineList(db, LineList::Sales, Period{Mar1, Mar15});
    // Over 03-01 to 03-15, only SF1's three lines and SF2's two remain.
    ASSERT_EQ(march.rowCount(), 5);
    const int r = rowOf(march, "流水号", "SF2");
    EXPECT_EQ(march.text(r, u"客户名称"), "李四");
    EXPECT_EQ(march.text(r, u"经办职员"), "赵六");
    // The received amount is the document's 25, shown on its line.
    EXPECT_EQ(march.money(r, u"本单实收金额").toPlainString(), "25");
    const data::ResultSet returns = reports::LoadLineList(db, LineList::Returns);
    ASSERT_EQ(returns.rowCount(), 1);
    // The return line's total is 4 × −2 = −8.
    EXPECT_EQ(returns.money(0, u"总金额").toPlainString(), "-8");
    EXPECT_EQ(reports::LoadLineList(db, LineList::Returns, Period{Mar1, Mar15}).rowCount(), 0);
}

TEST_F(StatsTest, ProductNetSales_SoldLessReturned) {
    const data::ResultSet all = reports::LoadProductNetSales(db, std::nullopt);
    ASSERT_EQ(all.rowCount(), 3);
    const int pen = rowOf(all, "编号", "P1");
    // Net 8 is 10 sold less 2 returned, with the return kept negative.
    EXPECT_EQ(all.integer(pen, u"实际销售数量"), 8);
    EXPECT_EQ(all.integer(pen, u"销售数量"), 10);
    EXPECT_EQ(all.integer(pen, u"退货数量"), -2);
    const data::ResultSet march = reports::LoadProductNetSales(db, Period{Mar1, Mar15});
    // In March, P1 sells 5 + 3 = 8 and the 03-20 return falls outside, so net and sold are both 8.
    EXPECT_EQ(march.integer(rowOf(march, "编号", "P1"), u"实际销售数量"), 8);
    EXPECT_EQ(march.integer(rowOf(march, "编号", "P1"), u"退货数量"), 0);
    const data::ResultSet top = reports::LoadProductNetSales(db, std::nullopt, true);
    // A net of 8 ranks 中性笔 above the 3 of 笔记本 and the 1 of 复印服务.
    EXPECT_EQ(top.text(0, u"产品名称"), "中性笔");
}

// The period statement (without the work table) and the filled table agree.
TEST_F(StatsTest, CustomerNetSales_AllDataAndPeriod) {
    const data::ResultSet all = reports::LoadCustomerNetSales(db, std::nullopt);
    ASSERT_EQ(all.rowCount(), 2);
    const int k1 = rowOf(all, "客户名称", "张三");
    EXPECT_EQ(all.integer(k1, u"实际销售数量"), 8);
    EXPECT_EQ(all.integer(k1, u"销售数量"), 10);
    EXPECT_EQ(all.integer(k1, u"退货数量"), -2);
    // The contact column comes from the customer's khinfo row.
    EXPECT_EQ(all.text(k1, u"联系电话"), "010-1");
    // K2's figure is 3 + 1 + 0 = 4, with no returns.
    EXPECT_EQ(all.integer(rowOf(all, "客户名称", "李四"), u"实际销售数量"), 4);
    const data::ResultSet late =
        reports::LoadCustomerNetSales(db, Period{QDate(2024, 3, 16), QDate(2024, 4, 30)});
    // From 03-16 to 04-30 only K1 has lines, SF3's sale of 2 and TH1's return of −2, which net to
    // 0; K2 is absent.
    ASSERT_EQ(late.rowCount(), 1);
    EXPECT_EQ(late.integer(0, u"实际销售数量"), 0);
    EXPECT_EQ(late.integer(0, u"销售数量"), 2);
    EXPECT_EQ(late.integer(0, u"退货数量"), -2);
    const data::ResultSet top =
        reports::LoadCustomerNetSales(db, Period{QDate(2024, 3, 16), QDate(2024, 4, 30)}, true);
    ASSERT_EQ(top.rowCount(), 1);
    EXPECT_EQ(top.text(0, u"客户名称"), "张三");
}

TEST_F(StatsTest, FundsFigures_PeriodSumsAndCurrentAccounts) {
    const reports::FundsFigures march = reports::LoadFundsFigures(db, Period{Mar1, Mar31});
    // 60 matches March's sale lines, 43 + 25 + 0, less the return of 8; 65 matches the March
    // payments, 40 + 25.
    EXPECT_EQ(march.receivable.toPlainString(), "60");
    EXPECT_EQ(march.received.toPlainString(), "65");
    // Debt and balance are the current accounts, K1 owing 3 and K2 holding 5, whatever the period.
    EXPECT_EQ(march.debt.toPlainString(), "3");
    EXPECT_EQ(march.balance.toPlainString(), "5");
    ASSERT_TRUE(march.returned.has_value());
    // The returned amount is given as a positive 8.
    EXPECT_EQ(march.returned->toPlainString(), "8");
    // A period without return lines leaves the returned amount unset; one without sales shows 0.
    const reports::FundsFigures april =
        reports::LoadFundsFigures(db, Period{QDate(2024, 4, 1), QDate(2024, 4, 30)});
    EXPECT_FALSE(april.returned.has_value());
    // April's 12 is SF3's 6 × 2.
    EXPECT_EQ(april.receivable.toPlainString(), "12");
    const reports::FundsFigures empty =
        reports::LoadFundsFigures(db, Period{QDate(2025, 1, 1), QDate(2025, 1, 2)});
    EXPECT_EQ(empty.receivable.toPlainString(), "0");
    EXPECT_EQ(empty.received.toPlainString(), "0");
    // With no lines at all the sums are 0, while the debt stays 3.
    EXPECT_EQ(empty.debt.toPlainString(), "3");
}

}  // namespace statstest
