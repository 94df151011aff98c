// Tjinhuo_shiji_frm: "实际进货", purchases minus returns per product, with the category tree on
// the left filtering the rows, the top 10 and its chart.
#pragma once

#include "purchase/ui/ranking_screen.h"

namespace widgets {
class TwoxDBTreeView;
}

namespace purchase::ui {

class Tjinhuo_shiji_frm : public RankingScreen {
    Q_OBJECT

  public:
    explicit Tjinhuo_shiji_frm(const PurchaseEnv& env, QWidget* parent = nullptr);
    ~Tjinhuo_shiji_frm() override;

    widgets::TwoxDBTreeView* tree() const { return tree_; }

  protected:
    void rowsShown() override;

  private:
    widgets::TwoxDBTreeView* tree_;
};

}  // namespace purchase::ui
