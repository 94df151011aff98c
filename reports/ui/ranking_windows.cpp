// The four sales summaries: columns, chart, category tree and drill-downs.
#include "reports/ui/ranking_windows.h"

#include "reports/ui/category_panel.h"
#include "reports/ui/drill_window.h"
#include "widgets/data_grid.h"

namespace reports::ui {

namespace {

using widgets::FooterKind;
using widgets::GridColumn;

// Products get the descriptive columns and 销售金额. Customer returns get a red-negative quantity and
// amount. Customer and staff share the name column from RankingNameColumn with 单据实际销售金额.
std::vector<GridColumn> columnsOf(Ranking ranking) {
    switch (ranking) {
        case Ranking::Product:
            return {{.field = "编号", .width = 100},
                    {.field = "产品名称", .width = 200, .footer = FooterKind::Label},
                    {.field = "条形码", .width = 130},
                    {.field = "型号", .width = 90},
                    {.field = "规格", .width = 90},
                    {.field = "描述", .width = 130},
                    {.field = "销售数量", .width = 100, .footer = FooterKind::Sum},
                    {.field = "销售金额",
                     .width = 130,
                     .format = widgets::kCurrencyFormat,
                     .footer = FooterKind::Sum}};
        case Ranking::CustomerReturns:
            return {
                {.field = "客户名称", .width = 240, .footer = FooterKind::Label},
                {.field = "退货数量", .width = 120, .footer = FooterKind::Sum, .redNegative = true},
                {.field = "退货金额",
                 .width = 150,
                 .format = widgets::kCurrencyFormat,
                 .footer = FooterKind::Sum,
                 .redNegative = true}};
        // This branch covers Customer and Staff, the only other rankings the switch handles.
        default:
            return {
                {.field = RankingNameColumn(ranking), .width = 240, .footer = FooterKind::Label},
                {.field = "销售数量", .width = 120, .footer = FooterKind::Sum},
                {.field = "单据实际销售金额",
                 .width = 160,
                 .format = widgets::kCurrencyFormat,
                 .footer = FooterKind::Sum}};
    }
}

// Pairs a ranking with the drill-down it opens and the caption of its detail command.
struct DetailOf {
    Drill drill;
    const char* menu;
};

// CustomerReturns, and any value the switch doesn't list, reaches the final return. That return
// opens the returns drill-down under the customer-sales caption.
DetailOf detailOf(Ranking ranking) {
    switch (ranking) {
        case Ranking::Product:
            return {Drill::ProductSales, "查看销售明细"};
        case Ranking::Customer:
            return {Drill::CustomerSales, "查看客户消费明细"};
        case Ranking::Staff:
            return {Drill::StaffSales, "查看职员经办明细"};
        case Ranking::CustomerReturns:
            break;
    }
    return {Drill::CustomerReturns, "查看客户消费明细"};
}

}  // namespace

// The setup and loader come from the ranking itself. The loader captures the database pointer and
// the ranking by value. Only the product ranking gets a category tree, while the other rankings
// get the double-click hint instead.
RankingWindow::RankingWindow(const StatsEnv& env, Ranking ranking, QWidget* parent)
    : StatsRankingScreen(
          env, RankingTexts(ranking),
          {RankingTexts(ranking).caption, RankingTexts(ranking).chartTitle,
           RankingNameColumn(ranking), RankingQuantityColumn(ranking), RankingTopButton(ranking)},
          nullptr,
          [db = &env.db, ranking](const OptionalPeriod& p, bool top10) {
              return LoadRanking(*db, ranking, p, top10);
          },
          parent),
      ranking_(ranking) {
    grid()->setColumns(columnsOf(ranking));
    if (ranking == Ranking::Product) {
        // The tree goes left of the pages; its filter stays on the grid for the top 10 too.
        tree_ = new CategoryPanel(env.db, grid(), QStringLiteral("pBianhao"));
        setLeftPanel(tree_);
        setStatusText(QStringLiteral(
            "提示：本系统采用整张单据优惠的方案，所以本窗口显示的某种产品的“销售金额”是某段日期"
            "的单据中的开票数量乘以开票单价的累加。"));
    } else {
        setStatusText(QStringLiteral("提示：鼠标双击表格里面的记录，可以查看具体明细。"));
    }
    if (ranking == Ranking::CustomerReturns) PaintReturnRows(grid(), QStringLiteral("退货数量"));
    const DetailOf detail = detailOf(ranking);
    // The lambda copies detail and reads the row's 编号 and the ranking's name column. It passes the
    // screen's date range, so an applied range limits the drill-down to the same dates.
    setDetail(QString::fromUtf8(detail.menu), [this, detail](int row) {
        const data::ResultSet& rows = grid()->rows();
        ShowDrill(env_, detail.drill, rows.text(row, u"编号"),
                  rows.text(row, RankingNameColumn(ranking_)), dateRange(), this);
    });
    reload();
}

// Only the product ranking builds a tree, so for the others tree_ stays null and nothing is
// filtered.
void RankingWindow::rowsShown() {
    if (tree_) tree_->applyFilter();
}

}  // namespace reports::ui
