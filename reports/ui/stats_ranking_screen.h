// StatsRankingScreen: a statistics summary on the kit's ranking frame, printing through its
// template; a double click or the grid's pop-up entry opens the current row's detail.
#pragma once

#include <functional>

#include "reports/stats_common.h"
#include "reports/ui/stats_env.h"
#include "widgets/ranking_screen.h"

namespace reports {
class RReport;
}

namespace reports::ui {

class StatsRankingScreen : public widgets::RankingScreen {
    Q_OBJECT

  public:
    // The period of the last "查询"; nothing after opening and "全部".
    OptionalPeriod period() const;
    void print() override;
    void fillReport(RReport& report) const;
    // Opens the current row's detail (nothing on an empty grid).
    void showDetail();

  protected:
    using PeriodLoader = std::function<data::ResultSet(const OptionalPeriod&, bool top10)>;
    StatsRankingScreen(const StatsEnv& env, const ListTexts& texts, const Setup& setup,
                       QWidget* left, PeriodLoader load, QWidget* parent);
    // The pop-up entry and the double click open this, given the current row.
    void setDetail(const QString& menuText, std::function<void(int row)> open);

    StatsEnv env_;

  private:
    ListTexts texts_;
    std::function<void(int row)> detail_;
};

}  // namespace reports::ui
