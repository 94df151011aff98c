// Ttuixianjin_m_frm "向客户退现金明细": the cash refunds of a customer (or of every customer after
// "全部"); a refund can be deleted, which gives its amount back to the balance.
#pragma once

#include "sales/customer_funds.h"
#include "sales/ui/sales_env.h"
#include "widgets/list_screen.h"

class QAction;

namespace reports {
class RReport;
}
namespace widgets {
class DataGrid;
}

namespace sales::ui {

class Ttuixianjin_m_frm : public widgets::ListScreen {
    Q_OBJECT

  public:
    Ttuixianjin_m_frm(const SalesEnv& env, const QString& customerCode, QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    QAction* deleteAction() const { return delete_; }
    QAction* printAction() const { return print_; }
    const RefundFilter& filter() const { return filter_; }
    // True once a refund was deleted here.
    bool changed() const { return changed_; }

    void load(const RefundFilter& filter);
    // "删除" on the current row.
    void deleteCurrent();
    void fillReport(reports::RReport& report) const;
    void print();

  private:
    SalesEnv env_;
    QString customerCode_;
    widgets::DataGrid* grid_;
    QAction* delete_;
    QAction* print_;
    RefundFilter filter_;
    bool changed_ = false;
};

}  // namespace sales::ui
