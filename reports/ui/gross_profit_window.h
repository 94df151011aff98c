// Tuwox_frmQuery_MaoLi "毛利统计": sales and gross profit over a period per customer, product,
// category, date or staff member, or per month of a chosen year.
#pragma once

#include "reports/gross_profit.h"
#include "reports/ui/stats_env.h"
#include "widgets/list_screen.h"

class QButtonGroup;
class QDateEdit;
class QMenu;

namespace widgets {
class DataGrid;
}

namespace reports {
class RReport;
}

namespace reports::ui {

class Tuwox_frmQuery_MaoLi : public widgets::ListScreen {
    Q_OBJECT

  public:
    explicit Tuwox_frmQuery_MaoLi(const StatsEnv& env, QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    QDateEdit* startEdit() const { return start_; }
    QDateEdit* endEdit() const { return end_; }
    QMenu* yearMenu() const { return years_; }
    void setGrouping(ProfitGrouping grouping);

    // "统计": the chosen grouping over the two dates.
    void showGrouping();
    // A year of the "年度统计" menu: its months.
    void showYear(int year);
    void print();
    void fillReport(RReport& report) const;

  private:
    void showResult(data::ResultSet rows, const QString& nameTitle, const Period& printed);

    StatsEnv env_;
    QDateEdit* start_;
    QDateEdit* end_;
    QButtonGroup* groupings_;
    QMenu* years_;
    widgets::DataGrid* grid_;
    Period printed_;
};

}  // namespace reports::ui
