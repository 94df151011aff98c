// The period lists of sales lines: Txiaofei_m_all_frm "销售明细" (every sold line, with export)
// and Txiaofeituihuo_m_all_frm "客户退货明细" (every return line).
#pragma once

#include "reports/detail_reports.h"
#include "reports/ui/stats_env.h"
#include "widgets/list_screen.h"

namespace widgets {
class DataGrid;
}

namespace reports {
class RReport;
}

namespace reports::ui {

// One screen serves both lists. The LineList value chooses the texts, the columns, the query and
// whether export is offered.
class LineListWindow : public widgets::ListScreen {
    Q_OBJECT

  public:
    LineListWindow(const StatsEnv& env, LineList list, QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    // Reruns the list's query for the current date range and fills the grid.
    void reload();
    void print();
    void fillReport(RReport& report) const;
    void exportRows();

  private:
    StatsEnv env_;
    LineList list_;
    widgets::DataGrid* grid_;
};

// The sales list, which has the export button and the hidden received-amount column.
class Txiaofei_m_all_frm : public LineListWindow {
  public:
    explicit Txiaofei_m_all_frm(const StatsEnv& env, QWidget* parent = nullptr)
        : LineListWindow(env, LineList::Sales, parent) {}
};

// The return list, which paints negative-quantity rows sky blue and has no export.
class Txiaofeituihuo_m_all_frm : public LineListWindow {
  public:
    explicit Txiaofeituihuo_m_all_frm(const StatsEnv& env, QWidget* parent = nullptr)
        : LineListWindow(env, LineList::Returns, parent) {}
};

}  // namespace reports::ui
