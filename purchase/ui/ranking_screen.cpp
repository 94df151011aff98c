// The purchase rankings: their modes as periods, and their printout.
#include "purchase/ui/ranking_screen.h"

#include "purchase/ui/list_print.h"
#include "reports/engine/report_faces.h"
#include "widgets/data_grid.h"

namespace purchase::ui {

namespace {

// An unapplied range becomes no period, which the loader takes as every date. Otherwise from and
// to are copied unchanged.
std::optional<Period> periodOf(const widgets::DateRange& range) {
    if (!range.applied) return std::nullopt;
    return Period{range.from, range.to};
}

}  // namespace

RankingScreen::RankingScreen(const PurchaseEnv& env, const ListTexts& texts, QWidget* left,
                             const QString& chartValue, PeriodLoader load, QWidget* parent)
    : widgets::RankingScreen(
          {texts.caption, texts.chartTitle, QStringLiteral("产品名称"), chartValue}, left,
          [load = std::move(load)](const widgets::DateRange& range, bool top10) {
              // Each load turns the kit's date range into the purchase layer's optional Period, so
              // loaders receive no widget types.
              return load(periodOf(range), top10);
          },
          parent),
      env_(env),
      texts_(texts) {}

std::optional<Period> RankingScreen::period() const {
    return periodOf(dateRange());
}

void RankingScreen::fillReport(reports::RReport& report) const {
    // The printed rows come from the grid as it holds them, not from a new load.
    FillListReport(report, env_.home, texts_, env_.companyName, dateRange(), grid()->shownRows());
}

void RankingScreen::print() {
    // The report is parented to the screen and previewed at once. fillReport stays public, so the
    // same content can be built without a preview.
    reports::RReport report(this);
    fillReport(report);
    report.ShowReport();
}

}  // namespace purchase::ui
