// The drill-downs: one customer's sales Tkehu_xiaos_m_frm "客户消费明细", one product's sales
// Tchanpin_xiaos_m_frm "产品销售明细", one staff member's sales Tzhiyuan_xiaos_m_frm
// "职员经办销售明细" and one customer's returns Tkehu_tuihuo_m_frm "客户退货明细", over all dates
// or the range of the summary that opened them.
#pragma once

#include <QDialog>

#include "reports/detail_reports.h"
#include "reports/ui/stats_env.h"
#include "widgets/date_range.h"

class QLabel;
class QStatusBar;

namespace widgets {
class DataGrid;
}

namespace reports {
class RReport;
}

namespace reports::ui {

class DrillWindow : public QDialog {
    Q_OBJECT

  public:
    // `range` is the opener's: its dates count only when it was applied.
    DrillWindow(const StatsEnv& env, Drill drill, const QString& code, const QString& name,
                const widgets::DateRange& range, QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    QString headerText() const;
    QString statusText() const;

    void print();
    void fillReport(RReport& report) const;
    void exportRows();

  private:
    void showRowStatus(int row);

    StatsEnv env_;
    Drill drill_;
    QString name_;
    widgets::DateRange range_;
    QLabel* header_;
    widgets::DataGrid* grid_;
    QStatusBar* status_;
};

class Tkehu_xiaos_m_frm : public DrillWindow {
  public:
    Tkehu_xiaos_m_frm(const StatsEnv& env, const QString& code, const QString& name,
                      const widgets::DateRange& range, QWidget* parent = nullptr)
        : DrillWindow(env, Drill::CustomerSales, code, name, range, parent) {}
};

class Tchanpin_xiaos_m_frm : public DrillWindow {
  public:
    Tchanpin_xiaos_m_frm(const StatsEnv& env, const QString& code, const QString& name,
                         const widgets::DateRange& range, QWidget* parent = nullptr)
        : DrillWindow(env, Drill::ProductSales, code, name, range, parent) {}
};

class Tzhiyuan_xiaos_m_frm : public DrillWindow {
  public:
    Tzhiyuan_xiaos_m_frm(const StatsEnv& env, const QString& code, const QString& name,
                         const widgets::DateRange& range, QWidget* parent = nullptr)
        : DrillWindow(env, Drill::StaffSales, code, name, range, parent) {}
};

class Tkehu_tuihuo_m_frm : public DrillWindow {
  public:
    Tkehu_tuihuo_m_frm(const StatsEnv& env, const QString& code, const QString& name,
                       const widgets::DateRange& range, QWidget* parent = nullptr)
        : DrillWindow(env, Drill::CustomerReturns, code, name, range, parent) {}
};

// Opens the drill-down modally.
void ShowDrill(const StatsEnv& env, Drill drill, const QString& code, const QString& name,
               const widgets::DateRange& range, QWidget* parent,
               const QString& caption = QString());

// Paints the rows of a negative quantity sky blue (the return lists).
void PaintReturnRows(widgets::DataGrid* grid, const QString& column);

}  // namespace reports::ui
