// Tjinhuo_all_frm and Ttuihuo_all_frm: purchases ("进货汇总") or returns ("退货汇总") per
// product, with the top 10 and its chart; a row opens the product's history in the same mode.
#pragma once

#include "purchase/ui/ranking_screen.h"

namespace purchase::ui {

class InoutSummaryWindow : public RankingScreen {
    Q_OBJECT

  public:
    InoutSummaryWindow(const PurchaseEnv& env, InoutKind kind, QWidget* parent = nullptr);

    // Double click or "查看进货明细": the current product's rows, over the summary's period
    // when "查询" was the last query.
    void showHistory();

  private:
    InoutKind kind_;
};

class Tjinhuo_all_frm : public InoutSummaryWindow {
  public:
    explicit Tjinhuo_all_frm(const PurchaseEnv& env, QWidget* parent = nullptr)
        : InoutSummaryWindow(env, InoutKind::Purchase, parent) {}
};

class Ttuihuo_all_frm : public InoutSummaryWindow {
  public:
    explicit Ttuihuo_all_frm(const PurchaseEnv& env, QWidget* parent = nullptr)
        : InoutSummaryWindow(env, InoutKind::Return, parent) {}
};

}  // namespace purchase::ui
