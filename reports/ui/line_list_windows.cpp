// The period lists of sales and return lines.
#include "reports/ui/line_list_windows.h"

#include <QAction>

#include "purchase/purchase_lists.h"
#include "reports/engine/report_faces.h"
#include "reports/ui/drill_window.h"
#include "reports/ui/stats_print.h"
#include "widgets/data_grid.h"
#include "widgets/grid_export.h"
#include "widgets/messages.h"

namespace reports::ui {

namespace {

using widgets::FooterKind;

}  // namespace

// Both lists share their columns except the amount. Returns get a visible 总金额 with red negatives
// and sky-blue rows for negative quantities. Sales get a hidden 本单实收金额 column that still has its
// footer sum set, and only sales get the export button.
LineListWindow::LineListWindow(const StatsEnv& env, LineList list, QWidget* parent)
    : ListScreen(LineListTexts(list).caption, LineListTexts(list).caption, parent),
      env_(env),
      list_(list),
      grid_(new widgets::DataGrid) {
    const bool back = list == LineList::Returns;
    std::vector<widgets::GridColumn> columns = {
        {.field = "流水号", .width = 150},
        {.field = "客户名称", .width = 140},
        {.field = "产品名称", .width = 180, .footer = FooterKind::Label},
        {.field = "日期", .width = 110, .footer = FooterKind::Count},
        {.field = "价格", .width = 90, .format = widgets::kAmountFormat},
        {.field = "数量", .width = 80, .footer = FooterKind::Sum, .redNegative = back}};
    if (back)
        columns.push_back({.field = "总金额",
                           .width = 110,
                           .format = widgets::kAmountFormat,
                           .footer = FooterKind::Sum,
                           .redNegative = true});
    else
        columns.push_back({.field = "本单实收金额",
                           .width = 110,
                           .hidden = true,
                           .format = widgets::kAmountFormat,
                           .footer = FooterKind::Sum});
    columns.push_back({.field = "经办职员", .width = 100});
    grid_->setColumns(columns);
    if (back) PaintReturnRows(grid_, QStringLiteral("数量"));
    setCentralWidget(grid_);

    enableDateRange();
    connect(this, &ListScreen::rangeQueryRequested, this, &LineListWindow::reload);
    connect(this, &ListScreen::allRequested, this, &LineListWindow::reload);
    if (!back)
        connect(addToolButton(QStringLiteral("导出")), &QAction::triggered, this,
                &LineListWindow::exportRows);
    connect(addToolButton(QStringLiteral("打印")), &QAction::triggered, this,
            &LineListWindow::print);
    addCloseButton();
    // A row of -1 means there is no current row, so nothing happens. Otherwise the status bar
    // shows the product text for that row's chanpinbianhao, and any lookup error goes through
    // RunShowingErrors.
    connect(grid_, &widgets::DataGrid::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        widgets::RunShowingErrors(this, [&] {
            setStatusText(
                purchase::ProductStatusText(env_.db, grid_->rows().text(row, u"chanpinbianhao")));
        });
    });
    // The first load runs with the date range in its initial state.
    reload();
}

// A range query and 全部 both end up here. When the range is not applied, PeriodOf gives no period
// and the query runs without date limits.
void LineListWindow::reload() {
    // Every line of every year can be a million rows: the first show at once, the rest follow.
    const data::BoundStatement q = LineListQuery(list_, PeriodOf(dateRange()));
    widgets::RunShowingErrors(this, [&] { grid_->loadRows(env_.db, q.sql, q.params); });
}

// The printout uses the grid's shown rows and the screen's own range, so an unapplied range prints
// its unapplied text.
void LineListWindow::fillReport(RReport& report) const {
    FillStatsReport(report, env_, LineListTexts(list_), dateRange(), grid_->shownRows());
}

void LineListWindow::print() {
    RReport report(this);
    fillReport(report);
    report.ShowReport();
}

// Rows are exported under the list's report title. Only the sales list has a button for this,
// though either list can call it.
void LineListWindow::exportRows() {
    widgets::ExportGrid(*grid_, LineListTexts(list_).reportTitle);
}

}  // namespace reports::ui
