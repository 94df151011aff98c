// The frame of the ranking summaries: modes, top 10 and chart.
#include "widgets/ranking_screen.h"

#include <QAction>
#include <QSplitter>
#include <QTabWidget>

#include "widgets/bar_chart.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace widgets {

// The grid, chart, tab widget and splitter start without parents and are reparented when they are
// added to the tab widget, the splitter and the body. chartRows_ is owned by this screen. The
// splitter must already hold the pages before a left panel is inserted at index 0. Both "查询" and
// "全部" go to reload(), which reads the range flag through dateRange().
RankingScreen::RankingScreen(const Setup& setup, QWidget* left, Loader load, QWidget* parent)
    : ListScreen(setup.caption, setup.caption, parent),
      load_(std::move(load)),
      grid_(new DataGrid),
      chartRows_(new ResultSetModel(this)),
      chart_(new BarChart),
      pages_(new QTabWidget),
      splitter_(new QSplitter(Qt::Horizontal)) {
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->addTab(grid_, QStringLiteral("列表"));
    pages_->addTab(chart_, QStringLiteral("排名示意图"));
    chart_->setTitle(setup.chartTitle);
    chart_->bind(chartRows_, setup.chartLabel, setup.chartValue);
    splitter_->addWidget(pages_);
    setCentralWidget(splitter_);
    if (left) setLeftPanel(left);
    enableDateRange();
    connect(this, &ListScreen::rangeQueryRequested, this, &RankingScreen::reload);
    connect(this, &ListScreen::allRequested, this, &RankingScreen::reload);
    connect(addToolButton(setup.topButton), &QAction::triggered, this, &RankingScreen::showTop10);
    connect(addToolButton(QStringLiteral("打印")), &QAction::triggered, this, [this] { print(); });
    addCloseButton();
}

void RankingScreen::setLeftPanel(QWidget* left) {
    splitter_->insertWidget(0, left);
    // After the insert, the pages are at index 1. Stretching them means extra width goes to the
    // pages, while the panel starts at 200 against 900.
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({200, 900});
}

void RankingScreen::showRows(data::ResultSet rows, data::ResultSet top) {
    grid_->setRows(std::move(rows));
    chartRows_->setRows(std::move(top));
    rowsShown();
}

void RankingScreen::reload() {
    // Both the full rows and the top 10 are loaded before showRows is called. If either load
    // throws, the grid and chart keep their old rows and the error is shown.
    RunShowingErrors(this, [&] {
        const DateRange range = dateRange();
        data::ResultSet rows = load_(range, false);
        showRows(std::move(rows), load_(range, true));
    });
}

void RankingScreen::showTop10() {
    RunShowingErrors(this, [&] {
        data::ResultSet top = load_(dateRange(), true);
        // The same top rows feed both the grid and the chart, so the copy gives each its own
        // ResultSet.
        data::ResultSet chartCopy = top;
        showRows(std::move(top), std::move(chartCopy));
    });
}

}  // namespace widgets
