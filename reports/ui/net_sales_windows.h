// Net sales: per product Tchanpin_shiji_xiaos_frm "产品实际销售" (with the category tree) and per
// customer Txf_shiji_frm "实际销售" (with the funds panel), each with its top 10 and chart.
#pragma once

#include "reports/detail_reports.h"
#include "reports/ui/stats_ranking_screen.h"

class QDateEdit;
class QLabel;
class QPushButton;

namespace reports::ui {

class CategoryPanel;

class Tchanpin_shiji_xiaos_frm : public StatsRankingScreen {
    Q_OBJECT

  public:
    explicit Tchanpin_shiji_xiaos_frm(const StatsEnv& env, QWidget* parent = nullptr);

    CategoryPanel* tree() const { return tree_; }

  protected:
    void rowsShown() override;

  private:
    CategoryPanel* tree_;
};

class Txf_shiji_frm : public StatsRankingScreen {
    Q_OBJECT

  public:
    explicit Txf_shiji_frm(const StatsEnv& env, QWidget* parent = nullptr);

    QDateEdit* fundsFrom() const { return fundsFrom_; }
    QDateEdit* fundsTo() const { return fundsTo_; }
    // "当前资金状况": the five figures over the panel's dates.
    void showFunds();
    // The figures as shown: 应收金额, 实收金额, 客户欠款, 客户结余, 退货金额.
    QStringList fundsTexts() const;

  private:
    QDateEdit* fundsFrom_;
    QDateEdit* fundsTo_;
    QList<QLabel*> figures_;
};

}  // namespace reports::ui
