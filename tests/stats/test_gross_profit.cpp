// The gross profit's five groupings, the year view and the cost-0 update.
#include "reports/gross_profit.h"
#include "stats_fixture.h"

namespace statstest {

namespace {

using reports::Period;
using reports::ProfitGrouping;

// One grouping, with the expected sName, 销售额 and ML of each row written as text.
struct ProfitCase {
    ProfitGrouping grouping;
    std::vector<std::tuple<const char*, const char*, const char*>> rows;  // name, sales, profit
};

class GrossProfitTest : public StatsTest, public ::testing::WithParamInterface<ProfitCase> {};

}  // namespace

// March: SF1 (20/10, 20/10, 3/3 without cost), SF2 (15/9, 10/4), the 0 line and the return of
// −8/−4.
TEST_P(GrossProfitTest, SalesAndProfitPerGroup) {
    // The period is the whole of March, 03-01 to 03-31.
    const data::ResultSet rows =
        reports::LoadGrossProfit(db, GetParam().grouping, Period{Mar1, Mar31});
    // Groups with no March line are absent, so the row count must match the list.
    ASSERT_EQ(rows.rowCount(), int(GetParam().rows.size()));
    for (const auto& [name, sales, profit] : GetParam().rows) {
        const int r = rowOf(rows, "sName", QString::fromUtf8(name));
        ASSERT_GE(r, 0) << name;
        EXPECT_EQ(rows.money(r, u"销售额").toPlainString(), sales) << name;
        EXPECT_EQ(rows.money(r, u"ML").toPlainString(), profit) << name;
    }
}

// Worked: 张三 has SF1's 43 less the return's 8 = 35, with profit 23 − 4 = 19; 中性笔 has 20 + 15 − 8 =
// 27; 笔 holds only P1 while 文具 gathers P2 and P3, 30 + 3 = 33, so a product counts under its own
// category, not its parent's; 2024-03-15 sums SF2 and the 0 line of SF4.
INSTANTIATE_TEST_SUITE_P(
    Groupings, GrossProfitTest,
    ::testing::Values(
        ProfitCase{ProfitGrouping::Customer, {{"张三", "35", "19"}, {"李四", "25", "13"}}},
        ProfitCase{ProfitGrouping::Product,
                   {{"中性笔", "27", "15"}, {"笔记本", "30", "14"}, {"复印服务", "3", "3"}}},
        ProfitCase{ProfitGrouping::Category, {{"笔", "27", "15"}, {"文具", "33", "17"}}},
        ProfitCase{
            ProfitGrouping::Date,
            {{"2024-03-02", "43", "23"}, {"2024-03-15", "25", "13"}, {"2024-03-20", "-8", "-4"}}},
        ProfitCase{ProfitGrouping::Staff, {{"王五", "35", "19"}, {"赵六", "25", "13"}}}));

TEST_F(StatsTest, GrossProfit_LinesWithoutCostKeepCostZero) {
    EXPECT_EQ(db.scalar("select count(*) from xf where AvgPrice is null").toInt(), 1);
    // The period covers only 03-15, yet the null cost of the P3 line dated 03-02 is set to 0, so
    // the update is not limited to the period.
    reports::LoadGrossProfit(db, ProfitGrouping::Date, Period{Mar15, Mar15});
    EXPECT_EQ(db.scalar("select count(*) from xf where AvgPrice is null").toInt(), 0);
    EXPECT_EQ(db.scalar("select AvgPrice from xf where chanpinbianhao='P3'").toInt(), 0);
}

TEST_F(StatsTest, GrossProfit_RangeIncludesTheEndDate) {
    const data::ResultSet rows =
        reports::LoadGrossProfit(db, ProfitGrouping::Customer, Period{Mar1, Mar15});
    // SF2, dated 03-15, is inside a range that ends that day.
    EXPECT_EQ(rows.money(rowOf(rows, "sName", "李四"), u"销售额").toPlainString(), "25");
    // A start after the end gives no rows.
    EXPECT_EQ(reports::LoadGrossProfit(db, ProfitGrouping::Date, Period{Mar15, Mar1}).rowCount(),
              0);
}

TEST_F(StatsTest, GrossProfitByMonth_NamesMonthsInTheirOrder) {
    // One October sale falls in 2024 and one in 2023; only the first belongs to the year asked
    // for.
    db.exec(
        "insert into xf (luishuihao, kehubianhao, zhiyuanbianhao, riqi, chanpinbianhao, "
        "xiaoshoudanjia, xiaoshoushuliang, AvgPrice) values "
        "('SF9', 'K2', 'Z2', '2024-10-08', 'P2', 10, 1, 6), "
        "('SF8', 'K2', 'Z2', '2023-10-08', 'P2', 10, 1, 6)");
    const data::ResultSet months = reports::LoadGrossProfitByMonth(db, 2024);
    ASSERT_EQ(months.rowCount(), 3);
    EXPECT_EQ(months.text(0, u"sName"), "3 月");
    // March gives 43 + 25 + 0 − 8 = 60 in sales and 23 + 13 − 4 = 32 in profit.
    EXPECT_EQ(months.money(0, u"销售额").toPlainString(), "60");
    EXPECT_EQ(months.money(0, u"ML").toPlainString(), "32");
    EXPECT_EQ(months.text(1, u"sName"), "4 月");
    // April is SF3 alone: (6 − 2) × 2 = 8.
    EXPECT_EQ(months.money(1, u"ML").toPlainString(), "8");
    // 10 月 follows 4 月, so the months are ordered by number, not by their text.
    EXPECT_EQ(months.text(2, u"sName"), "10 月");
    EXPECT_EQ(months.money(2, u"销售额").toPlainString(), "10");
}

TEST(GrossProfitMenu, NineYearsAroundTheCurrentOne) {
    // For 2026 the list runs from three years before to five years after.
    const QList<int> years = reports::ProfitYears(2026);
    ASSERT_EQ(years.size(), 9);
    EXPECT_EQ(years.first(), 2023);
    EXPECT_EQ(years.last(), 2031);
    EXPECT_EQ(reports::ProfitYearCaption(2026), "2026  年");
    // A grouping is found by its Chinese caption or by its English word.
    EXPECT_EQ(reports::ProfitGroupingFromText("产品类别"), ProfitGrouping::Category);
    EXPECT_EQ(reports::ProfitGroupingFromText("staff"), ProfitGrouping::Staff);
    // An unrecognised caption gives an empty result.
    EXPECT_FALSE(reports::ProfitGroupingFromText("月"));
}

}  // namespace statstest
