// RankingScreen: the purchase summaries and the net purchases on the kit's ranking frame, with
// the purchase lists' printout.
#pragma once

#include <optional>

#include "purchase/purchase_lists.h"
#include "purchase/ui/purchase_env.h"
#include "widgets/ranking_screen.h"

namespace reports {
class RReport;
}

namespace purchase::ui {

class RankingScreen : public widgets::RankingScreen {
    Q_OBJECT

  public:
    // The period of the last "查询"; nothing after opening and "全部".
    std::optional<Period> period() const;

    void print() override;
    // The report "打印" previews: template, title, company, range and date, the rows as shown.
    void fillReport(reports::RReport& report) const;

  protected:
    // `load` reads the rows of a mode (all dates or a period), the top 10 when asked.
    using PeriodLoader = std::function<data::ResultSet(const std::optional<Period>&, bool top10)>;
    RankingScreen(const PurchaseEnv& env, const ListTexts& texts, QWidget* left,
                  const QString& chartValue, PeriodLoader load, QWidget* parent);

    PurchaseEnv env_;

  private:
    ListTexts texts_;
};

}  // namespace purchase::ui
