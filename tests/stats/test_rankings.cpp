// The sales summaries and rankings, and the top 10 with ties at the tenth place.
#include "reports/business_summary.h"
#include "reports/detail_reports.h"
#include "reports/rankings.h"
#include "stats_fixture.h"

namespace statstest {

namespace {

using reports::Period;
using reports::Ranking;

// One expected row: its name, its quantity, and its amount as plain text.
struct Expected {
    const char* name;
    qint64 quantity;
    const char* amount;
};

void expectRows(const data::ResultSet& rows, Ranking ranking,
                std::initializer_list<Expected> expected) {
    // The name and quantity columns come from the ranking itself; the amount column is chosen here
    // per ranking.
    const QString nameColumn = reports::RankingNameColumn(ranking);
    const QString qty = reports::RankingQuantityColumn(ranking);
    const QString amount = ranking == Ranking::Product ? QStringLiteral("销售金额")
                           : ranking == Ranking::CustomerReturns
                               ? QStringLiteral("退货金额")
                               : QStringLiteral("单据实际销售金额");
    ASSERT_EQ(rows.rowCount(), int(expected.size()));
    for (const Expected& e : expected) {
        const int r = rowOf(rows, nameColumn, QString::fromUtf8(e.name));
        ASSERT_GE(r, 0) << e.name;
        EXPECT_EQ(rows.integer(r, qty), e.quantity) << e.name;
        EXPECT_EQ(rows.money(r, amount).toPlainString(), QString::fromUtf8(e.amount)) << e.name;
    }
}

}  // namespace

TEST_F(StatsTest, ProductSummary_SoldLinesOnly_QuantityTimesLinePrice) {
    // Only sold lines count: 中性笔 has 5 + 3 + 2 = 10 and 20 + 15 + 12 = 47, with TH1's return left
    // out.
    expectRows(reports::LoadRanking(db, Ranking::Product, std::nullopt), Ranking::Product,
               {{"中性笔", 10, "47"}, {"笔记本", 3, "30"}, {"复印服务", 1, "3"}});
    // By 03-15 SF3 drops out, giving 8 and 20 + 15 = 35.
    expectRows(reports::LoadRanking(db, Ranking::Product, Period{Mar1, Mar15}), Ranking::Product,
               {{"中性笔", 8, "35"}, {"笔记本", 3, "30"}, {"复印服务", 1, "3"}});
}

// A document of three lines adds its received amount once; a range changes the amount but not
// the all-time quantity.
TEST_F(StatsTest, CustomerAndStaffSummaries_CountEachDocumentOnce) {
    // 张三's documents SF1 and SF3 received 40 + 12 = 52, where counting SF1 once per line would
    // give 120 + 12; 李四 adds SF2's 25 and SF4's 0.
    expectRows(reports::LoadRanking(db, Ranking::Customer, std::nullopt), Ranking::Customer,
               {{"张三", 10, "52"}, {"李四", 4, "25"}});
    // The range drops SF3's 12, but the quantity stays the all-time 10.
    expectRows(reports::LoadRanking(db, Ranking::Customer, Period{Mar1, Mar15}), Ranking::Customer,
               {{"张三", 10, "40"}, {"李四", 4, "25"}});
    // 王五 handles SF1 and SF4, 5 + 2 + 1 + 0 = 8 and 40 + 0; 赵六 handles SF2 and SF3, 3 + 1 + 2 = 6
    // and 25 + 12 = 37.
    expectRows(reports::LoadRanking(db, Ranking::Staff, std::nullopt), Ranking::Staff,
               {{"王五", 8, "40"}, {"赵六", 6, "37"}});
    // On 03-15 alone, 赵六 keeps the all-time 6 with SF2's 25, and 王五 is not listed even though SF4
    // is dated that day.
    expectRows(reports::LoadRanking(db, Ranking::Staff, Period{Mar15, Mar15}), Ranking::Staff,
               {{"赵六", 6, "25"}});
}

TEST_F(StatsTest, CustomerTopTen_OneCustomerCanFillSeveralPlaces) {
    // The top ten holds one row per document, ordered by received amount: SF1's 40, SF2's 25 and
    // SF3's 12, with SF4's 0 not among them.
    const data::ResultSet top = reports::LoadRanking(db, Ranking::Customer, std::nullopt, true);
    ASSERT_EQ(top.rowCount(), 3);
    EXPECT_EQ(top.text(0, u"客户名称"), "张三");
    // 8 is SF1's 5 + 2 + 1.
    EXPECT_EQ(top.integer(0, u"销售数量"), 8);
    EXPECT_EQ(top.text(1, u"客户名称"), "李四");
    EXPECT_EQ(top.text(2, u"客户名称"), "张三");
    EXPECT_EQ(top.money(2, u"单据实际销售金额").toPlainString(), "12");
}

TEST_F(StatsTest, CustomerReturnsSummary_NegativeSums) {
    // TH1 alone gives −2 at 4 each, which is −8.
    expectRows(reports::LoadRanking(db, Ranking::CustomerReturns, std::nullopt),
               Ranking::CustomerReturns, {{"张三", -2, "-8"}});
    // TH1 is dated 03-20, outside the range.
    EXPECT_EQ(reports::LoadRanking(db, Ranking::CustomerReturns, Period{Mar1, Mar15}).rowCount(),
              0);
}

// Twelve products, customers and staff members, each with one sale of 2q and one return of q,
// q being 12, 11, …, 5, then 4, 4, 4 and 1: in every ranking the tenth place ties with the
// eleventh, and both are listed, the twelfth is not.
class TopTenTies : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        // Sorted from the largest, places 9 to 11 all hold 4 and the twelfth holds 1.
        const int quantities[] = {12, 11, 10, 9, 8, 7, 6, 5, 4, 4, 4, 1};
        for (int i = 0; i < 12; ++i) {
            // arg(i, 2, 10, '0') pads the index to two digits, giving P00 to P11.
            const QString code = QStringLiteral("P%1").arg(i, 2, 10, QChar('0'));
            const QString customer = QStringLiteral("K%1").arg(i, 2, 10, QChar('0'));
            db.exec("insert into spinfo (bianhao, mingcheng, kucun) values (:b, :m, 0)",
                    {{"b", code}, {"m", QStringLiteral("商品") + code}});
            db.exec("insert into khinfo (编号, 客户名称) values (:b, :m)",
                    {{"b", customer}, {"m", QStringLiteral("客户") + customer}});
            // The staff reuse the customer codes, so the same K code is both the customer and the
            // handler of each pair of lines.
            db.exec("insert into zyinfo (编号, 姓名) values (:b, :m)",
                    {{"b", customer}, {"m", QStringLiteral("职员") + customer}});
            // The sale line is 2q at price 1 with bdss 1, and the return line is −q with bdss 0,
            // so net sales come to q.
            db.exec(
                "insert into xf (luishuihao, kehubianhao, zhiyuanbianhao, riqi, bdss, "
                "chanpinbianhao, xiaoshoudanjia, xiaoshoushuliang, AvgPrice) values "
                "(:n, :k, :k, '2024-05-01', 1, :b, 1, 2 * :q, 0), "
                "(:r, :k, :k, '2024-05-01', 0, :b, 1, 0 - :q, 0)",
                {{"n", QStringLiteral("SF") + code},
                 {"r", QStringLiteral("TH") + code},
                 {"k", customer},
                 {"b", code},
                 {"q", quantities[i]}});
        }
    }
};

TEST_F(TopTenTies, EveryTopTenKeepsTheRowsTiedAtTheTenthPlace) {
    const std::vector<std::pair<const char*, data::ResultSet>> lists = {
        {"产品销售汇总", reports::LoadRanking(db, Ranking::Product, std::nullopt, true)},
        {"销售汇总", reports::LoadRanking(db, Ranking::Customer, std::nullopt, true)},
        {"职员经办汇总", reports::LoadRanking(db, Ranking::Staff, std::nullopt, true)},
        {"客户退货汇总", reports::LoadRanking(db, Ranking::CustomerReturns, std::nullopt, true)},
        {"营业汇总", reports::LoadBusinessSummary(db, std::nullopt, true)},
        {"产品实际销售", reports::LoadProductNetSales(db, std::nullopt, true)},
        {"实际销售", reports::LoadCustomerNetSales(db, std::nullopt, true)},
    };
    // Each of the seven lists has 11 rows: the ten places plus the row tied with the tenth,
    // without the row of 1.
    for (const auto& [name, rows] : lists) EXPECT_EQ(rows.rowCount(), 11) << name;
    const data::ResultSet returns =
        reports::LoadRanking(db, Ranking::CustomerReturns, std::nullopt, true);
    // The first return row is −12, so returns rank from the most negative quantity.
    EXPECT_EQ(returns.integer(0, u"退货数量"), -12);
}

}  // namespace statstest
