// The statistics rankings' printing and drill-down.
#include "reports/ui/stats_ranking_screen.h"

#include <QMenu>

#include "reports/engine/report_faces.h"
#include "reports/ui/stats_print.h"
#include "widgets/data_grid.h"

namespace reports::ui {

// The base frame calls this lambda with its date range and the top-ten flag; the lambda turns the
// range into the period the given loader takes and returns the loader's rows, so subclasses only
// write loaders over periods.
StatsRankingScreen::StatsRankingScreen(const StatsEnv& env, const ListTexts& texts,
                                       const Setup& setup, QWidget* left, PeriodLoader load,
                                       QWidget* parent)
    : widgets::RankingScreen(
          setup, left,
          [load = std::move(load)](const widgets::DateRange& range, bool top10) {
              return load(PeriodOf(range), top10);
          },
          parent),
      env_(env),
      texts_(texts) {}

OptionalPeriod StatsRankingScreen::period() const {
    return PeriodOf(dateRange());
}

void StatsRankingScreen::fillReport(RReport& report) const {
    // The report takes the current date range and the rows the grid shows at the time of the call,
    // so a printout follows what is on screen.
    FillStatsReport(report, env_, texts_, dateRange(), grid()->shownRows());
}

void StatsRankingScreen::print() {
    RReport report(this);
    // The report is filled before it is shown; it is parented on this screen.
    fillReport(report);
    report.ShowReport();
}

// Each call connects row activation again and adds another separator and menu entry, so a screen
// calls this once.
void StatsRankingScreen::setDetail(const QString& menuText, std::function<void(int row)> open) {
    detail_ = std::move(open);
    connect(grid(), &widgets::DataGrid::rowActivated, this, [this] { showDetail(); });
    grid()->contextMenu()->addSeparator();
    grid()->contextMenu()->addAction(menuText, this, &StatsRankingScreen::showDetail);
}

void StatsRankingScreen::showDetail() {
    const int row = grid()->currentRow();
    // A negative row means no current row, as on an empty grid; before setDetail there is no
    // detail to open.
    if (row < 0 || !detail_) return;
    detail_(row);
}

}  // namespace reports::ui
