// The statistics screens as a manager uses them: fill, range, top 10, tree, drill-down, funds,
// gross profit and printing.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "reports/ui/business_summary_window.h"
#include "reports/ui/category_panel.h"
#include "reports/ui/drill_window.h"
#include "reports/ui/gross_profit_window.h"
#include "reports/ui/line_list_windows.h"
#include "reports/ui/net_sales_windows.h"
#include "reports/ui/ranking_windows.h"
#include "reports/ui/stats_screens.h"
#include "stats_ui_fixture.h"
#include "widgets/bar_chart.h"
#include "widgets/heading_band.h"

namespace statsuitest {

namespace {

// Sets both date edits and then clicks 查询, as a user would; the dates take effect only through
// that click.
void setRange(widgets::ListScreen& screen, const QDate& from, const QDate& to) {
    screen.fromEdit()->setDate(from);
    screen.toEdit()->setDate(to);
    screen.queryButton()->click();
}

// Finds a tool action by its exact caption. When none matches it records a test failure and
// returns null.
QAction* toolAction(widgets::ListScreen& screen, const QString& text) {
    for (QAction* a : screen.findChildren<QAction*>())
        if (a->text() == text) return a;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
}

}  // namespace

TEST_F(StatsUiTest, BusinessSummary_RedReturnsStockRuleTreeTopTenAndPrint) {
    reports::ui::Tbaobiao_frm summary(env());
    // The tester checks the grid model's consistency for as long as the summary lives, including
    // through every refill below.
    QAbstractItemModelTester tester(summary.grid()->view()->model());
    EXPECT_EQ(summary.windowTitle(), "营业汇总");
    ASSERT_NE(summary.findChild<widgets::HeadingBand*>(), nullptr);
    // 公司退货数量 shows 3 (stored −3) without its sign; the service's stock shows 0.
    EXPECT_EQ(shownCells(summary.grid(), 3), (QStringList{"0", "0", "3"}));
    // Column 7 is 结余库存. The cells are sorted as strings, so "20" comes before "5".
    EXPECT_EQ(shownCells(summary.grid(), 7), (QStringList{"0", "20", "5"}));
    selectRow(summary.grid(), "产品名称", "中性笔");
    EXPECT_EQ(summary.statusText(), "本产品为P1,中性笔,G-1,0.5mm,黑色");

    // The category 笔 narrows the list, also after the top 10.
    QTreeWidgetItem* pens = summary.tree()->topLevelItem(0)->child(0)->child(0);
    // The path root → first child → first child must lead to the 笔 category; this checks it before
    // the item is used.
    ASSERT_NE(pens, nullptr);
    ASSERT_EQ(pens->text(0), "笔");
    summary.tree()->setCurrentItem(pens);
    // Choosing the item is followed by applyFilter, which narrows the grid to that category.
    summary.tree()->applyFilter();
    EXPECT_EQ(shownColumn(summary.grid(), "产品名称"), (QStringList{"中性笔"}));
    // The top-10 action keeps the category filter: only 中性笔 remains.
    toolAction(summary, "客户实际消费前10名")->trigger();
    EXPECT_EQ(shownColumn(summary.grid(), "产品名称"), (QStringList{"中性笔"}));
    // Selecting the root item and applying again brings back all three products.
    summary.tree()->setCurrentItem(summary.tree()->topLevelItem(0));
    summary.tree()->applyFilter();
    EXPECT_EQ(shownColumn(summary.grid(), "产品名称"),
              (QStringList{"中性笔", "笔记本", "复印服务"}));

    // April holds only the one 中性笔 sale of 2, the same figure the CLI's April business-summary
    // case expects.
    setRange(summary, QDate(2024, 4, 1), QDate(2024, 4, 30));
    EXPECT_EQ(shownColumn(summary.grid(), "客户实际消费"), (QStringList{"2"}));
    // fillReport feeds the screen's rows and range into the report; printedText writes it as a PDF
    // and reads it back. The shop name comes from env().
    reports::RReport report;
    summary.fillReport(report);
    const QString printed = printedText(report, "summary.pdf");
    EXPECT_TRUE(printed.contains("营业汇总")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("(从2024-04-01到2024-04-30)")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("翰墨文具店")) << printed.toStdString();
}

// A drill-down opened after "查询" lists that range only; after "全部", every date.
TEST_F(StatsUiTest, CustomerSummary_DrillDownFollowsTheRangeFlag) {
    // With all dates shown, the customer grid starts with two customers.
    reports::ui::Ttj_kh_xiaos_frm summary(env());
    EXPECT_EQ(shownColumn(summary.grid(), "单据实际销售金额").size(), 2);
    setRange(summary, Mar1, Mar15);
    selectRow(summary.grid(), "客户名称", "张三");
    std::vector<int> seen;
    QString header;
    // The drill window opens modally inside showDetail, so a queued answer records its row count
    // and header and then rejects it to close it.
    testsupport::ModalAnswers answers;
    const auto look = [&](QWidget* w) {
        if (auto* drill = qobject_cast<reports::ui::DrillWindow*>(w)) {
            seen.push_back(drill->grid()->shownRowCount());
            header = drill->headerText();
            drill->reject();
        }
    };
    // An answer is queued before each showDetail, because that call does not return until the
    // window closes.
    answers.then(look);
    summary.showDetail();
    // After 全部 the customer is selected again before the second drill-down.
    summary.allButton()->click();
    selectRow(summary.grid(), "客户名称", "张三");
    answers.then(look);
    summary.showDetail();
    // Three lines for 张三 in 1–15 March, four over all dates; the range flag follows into the
    // drill-down.
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
    EXPECT_TRUE(header.contains("张三"));

    // After the quantity top 10 the window is shown and switched to the chart page (index 1), and
    // the chart's title and labels are checked.
    toolAction(summary, "销售数量前10名")->trigger();
    summary.show();
    summary.pages()->setCurrentIndex(1);
    EXPECT_EQ(summary.chart()->title(), "客户消费前10名示意图");
    EXPECT_EQ(shownColumn(summary.grid(), "客户名称"), (QStringList{"张三", "李四", "张三"}));
    EXPECT_TRUE(summary.chart()->labels().contains("李四"));
}

TEST_F(StatsUiTest, CustomerDrill_PrintsTheCustomersNameAndReturnsShowUnsigned) {
    // Drill-down for customer K1, named 张三, built directly with an empty last argument.
    reports::ui::Tkehu_xiaos_m_frm detail(env(), "K1", "张三", {});
    reports::RReport report;
    detail.fillReport(report);
    const QString printed = printedText(report, "detail.pdf");
    EXPECT_TRUE(printed.contains("客户消费明细")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("张三")) << printed.toStdString();
    // The customer's detail print names the customer and not the shop.
    EXPECT_FALSE(printed.contains("翰墨文具店")) << printed.toStdString();
    detail.grid()->setCurrentRow(0);
    EXPECT_TRUE(detail.statusText().startsWith("本产品为")) << detail.statusText().toStdString();
    EXPECT_TRUE(detail.statusText().contains("单据流水号：")) << detail.statusText().toStdString();

    reports::ui::Tkehu_tuihuo_m_frm returns(env(), "K1", "张三", {});
    // The return of −2 shows as 2, without its sign.
    EXPECT_EQ(shownCells(returns.grid(), 2), (QStringList{"2"}));
    // The return row's background is sky blue, RGB 135, 206, 235.
    EXPECT_EQ(returns.grid()->view()->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
              QColor(0x87, 0xce, 0xeb));
}

// Columns 6, 7 and 8 are net, sold and returned quantity: 8 = 10 + (−2), and the −2 shows as 2.
TEST_F(StatsUiTest, ProductNetSales_NetsReturnsUnderTheQuantityHeading) {
    reports::ui::Tchanpin_shiji_xiaos_frm net(env());
    ASSERT_NE(net.findChild<widgets::HeadingBand*>(), nullptr);
    EXPECT_EQ(net.findChild<widgets::HeadingBand*>()->spans().front().caption, "数量");
    selectRow(net.grid(), "编号", "P1");
    const int row = net.grid()->currentRow();
    const QAbstractItemModel* m = net.grid()->view()->model();
    EXPECT_EQ(m->index(row, 6).data().toString(), "8");
    EXPECT_EQ(m->index(row, 7).data().toString(), "10");
    EXPECT_EQ(m->index(row, 8).data().toString(), "2");  // −2, red without its sign
}

TEST_F(StatsUiTest, CustomerNetSales_FundsPanelRefreshesItsFigures) {
    // Before showFunds, all five figures of the funds panel read "000".
    reports::ui::Txf_shiji_frm net(env());
    EXPECT_EQ(shownColumn(net.grid(), "实际销售数量").size(), 2);
    EXPECT_EQ(net.fundsTexts(), (QStringList{"000", "000", "000", "000", "000"}));
    net.fundsFrom()->setDate(Mar1);
    net.fundsTo()->setDate(Mar31);
    net.showFunds();
    // March gives 60, 65, 3, 5, 8; for April only the first two figures change, to 12 and 12.
    EXPECT_EQ(net.fundsTexts(), (QStringList{"60", "65", "3", "5", "8"}));
    // April has no return line: the returned amount stays.
    net.fundsFrom()->setDate(QDate(2024, 4, 1));
    net.fundsTo()->setDate(QDate(2024, 4, 30));
    net.showFunds();
    EXPECT_EQ(net.fundsTexts(), (QStringList{"12", "12", "3", "5", "8"}));
}

// The start date defaults to 30 days ago. The year menu holds 9 years starting three before this
// one, so entry 3, this year, is checked.
TEST_F(StatsUiTest, GrossProfit_GroupingsYearMenuAndPrint) {
    reports::ui::Tuwox_frmQuery_MaoLi profit(env());
    EXPECT_EQ(profit.startEdit()->date(), QDate::currentDate().addDays(-30));
    const QList<QAction*> years = profit.yearMenu()->actions();
    ASSERT_EQ(years.size(), 9);
    const int thisYear = QDate::currentDate().year();
    EXPECT_EQ(years.first()->text(), QStringLiteral("%1  年").arg(thisYear - 3));
    EXPECT_TRUE(years[3]->isChecked());

    profit.startEdit()->setDate(Mar1);
    profit.endEdit()->setDate(Mar31);
    profit.setGrouping(reports::ProfitGrouping::Category);
    profit.showGrouping();
    EXPECT_EQ(profit.grid()->view()->model()->headerData(0, Qt::Horizontal).toString(), "产品类别");
    // The first three footer cells are the row count 2, sales 60.00 = 27 + 33, and profit 32.00 =
    // 15 + 17.
    EXPECT_EQ(profit.grid()->footerTexts().mid(0, 3), (QStringList{"2", "60.00", "32.00"}));

    profit.showYear(2024);
    EXPECT_EQ(profit.grid()->view()->model()->headerData(0, Qt::Horizontal).toString(), "月度");
    EXPECT_EQ(shownColumn(profit.grid(), "sName"), (QStringList{"3 月", "4 月"}));
    reports::RReport report;
    profit.fillReport(report);
    const QString printed = printedText(report, "profit.pdf");
    EXPECT_TRUE(printed.contains("毛利统计")) << printed.toStdString();
    // Spaces are removed because the PDF layout may separate 3 from 月.
    EXPECT_TRUE(QString(printed).remove(u' ').contains("3月")) << printed.toStdString();
}

// The sales-line list shows 6 rows over all dates with column 6 hidden, and 5 rows for 1–15 March.
// The return list's column 6 shows the −8 return as 8.00.
TEST_F(StatsUiTest, LineLists_HideTheReceivedAmountAndPaintReturns) {
    reports::ui::Txiaofei_m_all_frm sales(env());
    EXPECT_EQ(sales.grid()->shownRowCount(), 6);
    EXPECT_TRUE(sales.grid()->view()->isColumnHidden(6));
    setRange(sales, Mar1, Mar15);
    EXPECT_EQ(sales.grid()->shownRowCount(), 5);
    reports::ui::Txiaofeituihuo_m_all_frm returns(env());
    EXPECT_EQ(shownCells(returns.grid(), 6), (QStringList{"8.00"}));
}

// Each listed menu action id must find a screen in the registry after registerStatsScreens.
TEST(StatsRegistry, EveryStatisticsActionOpensItsScreen) {
    app::ScreenRegistry registry;
    reports::ui::registerStatsScreens(registry);
    for (const char* id :
         {"tongj_yyhz", "jingl_yyhz", "tongj_cpxshz", "tongj_khxshz", "tongj_zyjbhz",
          "jingl_zyjbtj", "tongj_khthhz", "tongj_khxsmx", "tongj_khthmx", "tongj_cpsjxs",
          "jingl_cpsjxstj", "tongj_khsjxs", "xiaos_khsjxs", "jingl_sjxstj", "jingl_mltj"})
        EXPECT_NE(registry.find(QString::fromUtf8(id)), nullptr) << id;
}

}  // namespace statsuitest
