// The sales summaries with their rankings: per product Ttj_chanpin_frm "产品销售汇总", per
// customer Ttj_kh_xiaos_frm "销售汇总", per staff member Ttj_zhiyuan_frm "职员经办汇总", and the
// customer returns Ttj_kh_tuihuo_frm "客户退货汇总".
#pragma once

#include "reports/rankings.h"
#include "reports/ui/stats_ranking_screen.h"

namespace reports::ui {

class CategoryPanel;

class RankingWindow : public StatsRankingScreen {
    Q_OBJECT

  public:
    RankingWindow(const StatsEnv& env, Ranking ranking, QWidget* parent = nullptr);

    CategoryPanel* tree() const { return tree_; }

  protected:
    void rowsShown() override;

  private:
    Ranking ranking_;
    CategoryPanel* tree_ = nullptr;
};

class Ttj_chanpin_frm : public RankingWindow {
  public:
    explicit Ttj_chanpin_frm(const StatsEnv& env, QWidget* parent = nullptr)
        : RankingWindow(env, Ranking::Product, parent) {}
};

class Ttj_kh_xiaos_frm : public RankingWindow {
  public:
    explicit Ttj_kh_xiaos_frm(const StatsEnv& env, QWidget* parent = nullptr)
        : RankingWindow(env, Ranking::Customer, parent) {}
};

class Ttj_zhiyuan_frm : public RankingWindow {
  public:
    explicit Ttj_zhiyuan_frm(const StatsEnv& env, QWidget* parent = nullptr)
        : RankingWindow(env, Ranking::Staff, parent) {}
};

class Ttj_kh_tuihuo_frm : public RankingWindow {
  public:
    explicit Ttj_kh_tuihuo_frm(const StatsEnv& env, QWidget* parent = nullptr)
        : RankingWindow(env, Ranking::CustomerReturns, parent) {}
};

}  // namespace reports::ui
