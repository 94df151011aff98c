// The business summary screen.
#include "reports/ui/business_summary_window.h"

#include <QAction>
#include <QSplitter>

#include "reports/business_summary.h"
#include "reports/engine/report_faces.h"
#include "reports/ui/category_panel.h"
#include "reports/ui/stats_print.h"
#include "widgets/data_grid.h"
#include "widgets/heading_band.h"
#include "widgets/messages.h"

namespace reports::ui {

namespace {

using widgets::FooterKind;

}  // namespace

// grid_ is declared before tree_, so it is built first and the tree receives a live grid. The tree
// filters on the pbianhao column.
Tbaobiao_frm::Tbaobiao_frm(const StatsEnv& env, QWidget* parent)
    : ListScreen(BusinessSummaryTexts().caption, BusinessSummaryTexts().caption, parent),
      env_(env),
      grid_(new widgets::DataGrid),
      tree_(new CategoryPanel(env.db, grid_, QStringLiteral("pbianhao"))) {
    // Returned quantities show red when negative; 结余库存 gets no footer sum.
    grid_->setColumns({
        {.field = "产品名称", .width = 200, .footer = FooterKind::Label},
        {.field = "公司实际进货", .title = "实际进货", .width = 100, .footer = FooterKind::Sum},
        {.field = "公司进货数量", .title = "进货数量", .width = 100, .footer = FooterKind::Sum},
        {.field = "公司退货数量",
         .title = "退货数量",
         .width = 100,
         .footer = FooterKind::Sum,
         .redNegative = true},
        {.field = "客户实际消费", .title = "实际消费", .width = 100, .footer = FooterKind::Sum},
        {.field = "客户消费数量", .title = "消费数量", .width = 100, .footer = FooterKind::Sum},
        {.field = "客户退货数量",
         .title = "退货数量",
         .width = 100,
         .footer = FooterKind::Sum,
         .redNegative = true},
        {.field = "结余库存", .width = 100},
    });
    // Groups the three company columns under 公司 and the three customer columns under 客户.
    widgets::AddHeadingBand(grid_,
                            {{QStringLiteral("公司"), 1, 3}, {QStringLiteral("客户"), 4, 6}});
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(tree_);
    splitter->addWidget(grid_);
    // Only the grid grows when the window widens.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 900});
    setCentralWidget(splitter);

    enableDateRange();
    // Query and all both reload. reload reads the current date range, so the two differ only in
    // that range.
    connect(this, &ListScreen::rangeQueryRequested, this, &Tbaobiao_frm::reload);
    connect(this, &ListScreen::allRequested, this, &Tbaobiao_frm::reload);
    connect(addToolButton(QStringLiteral("客户实际消费前10名")), &QAction::triggered, this,
            &Tbaobiao_frm::showTop10);
    connect(addToolButton(QStringLiteral("打印")), &QAction::triggered, this, &Tbaobiao_frm::print);
    addCloseButton();
    connect(grid_, &widgets::DataGrid::currentRowChanged, this, [this](int row) {
        // A negative row means there is no current row.
        if (row < 0) return;
        widgets::RunShowingErrors(this, [&] {
            // The status line comes from the product code in the row's cpbh column.
            setStatusText(BusinessSummaryStatusText(env_.db, grid_->rows().text(row, u"cpbh")));
        });
    });
    // Loads once at construction so the screen opens filled.
    reload();
}

void Tbaobiao_frm::showResult(data::ResultSet rows) {
    grid_->setRows(std::move(rows));
    // The tree filter is worked out from the rows, so it must be reapplied after every new result.
    tree_->applyFilter();
}

void Tbaobiao_frm::reload() {
    widgets::RunShowingErrors(
        this, [&] { showResult(LoadBusinessSummary(env_.db, PeriodOf(dateRange()))); });
}

void Tbaobiao_frm::showTop10() {
    widgets::RunShowingErrors(
        this, [&] { showResult(LoadBusinessSummary(env_.db, PeriodOf(dateRange()), true)); });
}

void Tbaobiao_frm::fillReport(RReport& report) const {
    // Prints shownRows, the rows left after the category filter, so the printout matches the
    // screen.
    FillStatsReport(report, env_, BusinessSummaryTexts(), dateRange(), grid_->shownRows());
}

void Tbaobiao_frm::print() {
    RReport report(this);
    fillReport(report);
    report.ShowReport();
}

}  // namespace reports::ui
