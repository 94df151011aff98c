// Pictures of the statistics screens for a person to look at (INKSTONE_SHOT_DIR).
#include <QAction>
#include <QTabWidget>

#include "reports/engine/shipped_templates.h"
#include "reports/ui/business_summary_window.h"
#include "reports/ui/gross_profit_window.h"
#include "reports/ui/ranking_windows.h"
#include "stats/stats_fixture.h"
#include "support/screenshots.h"
#include "widgets/data_grid.h"

namespace statsuitest {

// The base SetUp skips when INKSTONE_SHOT_DIR is unset; only otherwise are the shop rows and the
// shipped templates added.
class StatsScreenshots : public testsupport::ScreenshotTest {
  protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        // GTEST_SKIP only returns from the base SetUp, before it opens the database, so this check
        // keeps addShop off an unopened db.
        if (IsSkipped()) return;
        statstest::addShop(db);
        ASSERT_TRUE(reports::installTemplates(dir.path() + "/rm"));
    }
    reports::ui::StatsEnv env() { return {db, dir.path(), QStringLiteral("翰墨文具店")}; }
};

// Saves three screens: the summary with its first row current, the product top 10 on its chart
// page (index 1), and gross profit by month for 2024.
TEST_F(StatsScreenshots, SummaryRankingChartAndGrossProfit) {
    reports::ui::Tbaobiao_frm summary(env());
    summary.grid()->setCurrentRow(0);
    save(&summary, "stats_business_summary.png", ListSize1280);

    reports::ui::Ttj_chanpin_frm ranking(env());
    ranking.showTop10();
    ranking.pages()->setCurrentIndex(1);
    save(&ranking, "stats_product_ranking_chart.png", ListSize1280);

    reports::ui::Tuwox_frmQuery_MaoLi profit(env());
    profit.showYear(2024);
    save(&profit, "stats_gross_profit_months.png", ListSize1280);
}

}  // namespace statsuitest
