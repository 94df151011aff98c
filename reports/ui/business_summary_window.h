// Tbaobiao_frm "营业汇总": per product, the company's purchases and returns beside the customers'
// sales and returns and the stock, with the category tree and the top 10 of the net sales.
#pragma once

#include "reports/stats_common.h"
#include "reports/ui/stats_env.h"
#include "widgets/list_screen.h"

namespace widgets {
class DataGrid;
}

namespace reports {
class RReport;
}

namespace reports::ui {

class CategoryPanel;

class Tbaobiao_frm : public widgets::ListScreen {
    Q_OBJECT

  public:
    explicit Tbaobiao_frm(const StatsEnv& env, QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    CategoryPanel* tree() const { return tree_; }

    // "查询" / "全部": the rows of the mode.
    void reload();
    // "客户实际消费前10名": the top 10 of the mode.
    void showTop10();
    void print();
    void fillReport(RReport& report) const;

  private:
    void showResult(data::ResultSet rows);

    StatsEnv env_;
    widgets::DataGrid* grid_;
    CategoryPanel* tree_;
};

}  // namespace reports::ui
