// The frame of the summaries and the net purchases: modes, top 10, chart and printing.
#include "purchase/ui/ranking_screen.h"

#include <QAction>
#include <QSplitter>
#include <QTabWidget>

#include "purchase/ui/list_print.h"
#include "reports/engine/report_faces.h"
#include "widgets/bar_chart.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace purchase::ui {

RankingScreen::RankingScreen(const PurchaseEnv& env, const ListTexts& texts, QWidget* left,
                             const QString& chartValue, Loader load, QWidget* parent)
    : ListScreen(texts.caption, texts.caption, parent),
      env_(env),
      texts_(texts),
      load_(std::move(load)),
      grid_(new widgets::DataGrid),
      chartRows_(new widgets::ResultSetModel(this)),
      chart_(new widgets::BarChart),
      pages_(new QTabWidget) {
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->addTab(grid_, QStringLiteral("列表"));
    pages_->addTab(chart_, QStringLiteral("排名示意图"));
    chart_->setTitle(texts.chartTitle);
    chart_->bind(chartRows_, QStringLiteral("产品名称"), chartValue);
    if (left) {
        auto* splitter = new QSplitter(Qt::Horizontal);
        splitter->addWidget(left);
        splitter->addWidget(pages_);
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({200, 900});
        setCentralWidget(splitter);
    } else {
        setCentralWidget(pages_);
    }
    enableDateRange();
    connect(this, &ListScreen::rangeQueryRequested, this, &RankingScreen::reload);
    connect(this, &ListScreen::allRequested, this, &RankingScreen::reload);
    connect(addToolButton(QStringLiteral("前10名")), &QAction::triggered, this,
            &RankingScreen::showTop10);
    connect(addToolButton(QStringLiteral("打印")), &QAction::triggered, this,
            &RankingScreen::print);
    addCloseButton();
}

std::optional<Period> RankingScreen::period() const {
    const widgets::DateRange range = dateRange();
    if (!range.applied) return std::nullopt;
    return Period{range.from, range.to};
}

void RankingScreen::showRows(data::ResultSet rows, data::ResultSet top) {
    grid_->setRows(std::move(rows));
    chartRows_->setRows(std::move(top));
    rowsShown();
}

void RankingScreen::reload() {
    widgets::RunShowingErrors(this, [&] {
        const std::optional<Period> p = period();
        data::ResultSet rows = load_(p, false);
        showRows(std::move(rows), load_(p, true));
    });
}

void RankingScreen::showTop10() {
    widgets::RunShowingErrors(this, [&] {
        data::ResultSet top = load_(period(), true);
        data::ResultSet chartCopy = top;
        showRows(std::move(top), std::move(chartCopy));
    });
}

void RankingScreen::fillReport(reports::RReport& report) const {
    FillListReport(report, env_.home, texts_, env_.companyName, dateRange(), grid_->shownRows());
}

void RankingScreen::print() {
    reports::RReport report(this);
    fillReport(report);
    report.ShowReport();
}

}  // namespace purchase::ui
