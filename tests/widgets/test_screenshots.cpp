// Pictures of the kit for a person to look at: a list screen with tree, footer and filter row,
// and a ranking chart. Runs only when INKSTONE_SHOT_DIR names a folder to write them into.
#include <gtest/gtest.h>

#include <QDir>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "support/screenshots.h"
#include "widgets/bar_chart.h"
#include "widgets/category_tree_view.h"
#include "widgets/data_grid.h"
#include "widgets/list_screen.h"
#include "widgets/search_box.h"

using widgets::FooterKind;

namespace {

// Fills a category tree and a product table for both pictures, but only when the base SetUp did
// not skip the test.
class Screenshots : public testsupport::ScreenshotTest {
  protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        if (IsSkipped()) return;
        // A null third entry marks a top-level category and is stored as SQL NULL.
        const char* cats[][3] = {
            {"T000001", "文具", nullptr},       {"T000002", "纸品", nullptr},
            {"T000003", "书写工具", "T000001"}, {"T000004", "铅笔", "T000003"},
            {"T000005", "中性笔", "T000003"},   {"T000006", "尺规", "T000001"},
            {"T000007", "复印纸", "T000002"},   {"T000008", "本册", "T000002"}};
        for (const auto& c : cats)
            db.exec("insert into sptype (CataID, CataName, ParentID) values (:a, :b, :c)",
                    {{"a", c[0]}, {"b", c[1]}, {"c", c[2] ? QVariant(c[2]) : QVariant()}});
        // Two products have negative stock, so the red-negative column has something to show.
        // Prices go through Money::parse, and each string here parses.
        const char* products[][6] = {
            {"CP000001", "中华 HB 铅笔", "T000004", "12", "0.8500", "热销"},
            {"CP000002", "晨光 0.5 中性笔 黑", "T000005", "-3", "1.2000", "顾客退货"},
            {"CP000003", "得力 30cm 直尺", "T000006", "40", "2.5000", ""},
            {"CP000004", "A4 复印纸 70g", "T000007", "25", "23.8000", "整包"},
            {"CP000005", "中华 2B 铅笔", "T000004", "60", "0.9000", ""},
            {"CP000006", "B5 软抄本", "T000008", "-1", "3.5000", "盘亏"},
            {"CP000007", "晨光 0.5 中性笔 红", "T000005", "18", "1.2000", ""},
            {"CP000008", "三角尺 套装", "T000006", "9", "4.6000", ""}};
        for (const auto& p : products)
            db.exec(
                "insert into spinfo (bianhao, mingcheng, pbianhao, kucun, jinjia, beizhu) "
                "values (:a, :b, :c, :d, :e, :f)",
                {{"a", p[0]},
                 {"b", p[1]},
                 {"c", p[2]},
                 {"d", QString(p[3]).toInt()},
                 {"e", *data::Money::parse(QString(p[4]))},
                 {"f", p[5]}});
    }
};

}  // namespace

TEST_F(Screenshots, ListScreenWithTreeFooterAndFilterRow) {
    widgets::ListScreen screen("库存", "库存查询");
    auto* grid = new widgets::DataGrid;
    auto* search = new widgets::QuickSearchBox(grid);
    screen.enableDateRange();
    for (const char* b : {"前10名", "打印"}) screen.addToolButton(b);
    screen.addCloseButton();
    screen.toolBar()->addSeparator();
    screen.toolBar()->addWidget(search);
    screen.setStatusText("提示：按回车键执行全文检索。");

    auto* tree = new widgets::TwoxDBTreeView;
    tree->setObjectName("tvGoodsType");
    // Ordered by ParentID, every parent row in this data comes before its children: NULL, then
    // T000001, T000002, T000003.
    tree->LoadTree(db.query("select * from sptype order by ParentID"), "CataID", "全部产品", true,
                   "CataName", "ParentID");
    tree->expandAll();
    grid->setColumns({
        {.field = "bianhao", .title = "编号", .width = 100, .footer = FooterKind::Label},
        {.field = "mingcheng", .title = "产品名称", .width = 220, .footer = FooterKind::Count},
        {.field = "kucun",
         .title = "库存",
         .width = 80,
         .footer = FooterKind::Sum,
         .redNegative = true},
        {.field = "jinjia",
         .title = "进价",
         .width = 110,
         .format = widgets::kCurrencyFormat,
         .footer = FooterKind::Sum},
        {.field = "beizhu",
         .title = "备注",
         .width = 160,
         .footer = FooterKind::Text,
         .footerText = "(仅供参考)"},
        {.field = "pbianhao", .hidden = true},
    });
    grid->setRows(
        db.query("select bianhao, mingcheng, kucun, jinjia, beizhu, pbianhao from "
                 "spinfo order by bianhao"));
    // Only 盘亏 rows get a pale background. The foreground stays default, so the negative stock cell
    // keeps its red.
    grid->setRowStyle([](const data::ResultSet& rs, int row) {
        widgets::ResultSetModel::RowStyle style;
        if (rs.text(row, u"beizhu") == "盘亏") style.background = QColor(0xff, 0xf0, 0xc0);
        return style;
    });
    auto* split = new QSplitter;
    split->addWidget(tree);
    split->addWidget(grid);
    split->setSizes({220, 900});
    screen.setCentralWidget(split);
    screen.show();
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));  // 文具
    // Under 文具 sit categories T000004, T000005 and T000006, covering six products. Filtering names
    // for "笔" then keeps the two 铅笔 and two 中性笔, giving the count of 4 checked below.
    grid->setRowFilter(tree->DBTreeMan()->RowFilter(tree->currentItem(), grid->rows(), "pbianhao"));
    grid->setColumnFilter(1, "笔");
    save(&screen, "list_screen.png", screen.size());
    EXPECT_EQ(grid->footerTexts().value(1), "4");
}

TEST_F(Screenshots, RankingChart) {
    widgets::DataGrid grid;
    grid.setRows(
        db.query("select top 10 mingcheng as 产品名称, kucun as 销售数量 from spinfo "
                 "where kucun > 0 order by kucun desc"));
    QTabWidget tabs;
    tabs.addTab(&grid, "列表");
    auto* chart = new widgets::BarChart;
    chart->setTitle("产品销售前10名示意图");
    chart->bind(grid.model(), "产品名称", "销售数量");
    tabs.addTab(chart, "排名示意图");
    tabs.setCurrentIndex(1);
    tabs.resize(900, 520);
    tabs.show();
    save(&tabs, "bar_chart.png", tabs.size());
    EXPECT_EQ(chart->labels().size(), 6);
    // The grid lives on the stack but was parented to the tabs, which are destroyed first. Taking
    // it out stops the tabs from deleting it.
    tabs.removeTab(0);
    grid.setParent(nullptr);
}
