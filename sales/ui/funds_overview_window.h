// Tkehu_zijin_frm "客户资金状况": every customer holding a balance or owing money, with the cash
// refund, the refund list and the money movements of the customer picked.
#pragma once

#include "sales/customer_funds.h"
#include "sales/ui/sales_env.h"
#include "widgets/list_screen.h"

class QAction;
class QTreeWidget;

namespace reports {
class RReport;
}
namespace widgets {
class DataGrid;
}

namespace sales::ui {

class Tkehu_zijin_frm : public widgets::ListScreen {
    Q_OBJECT

  public:
    // `canRefund` false hides "从帐户向客户退现金" (the manager's view).
    explicit Tkehu_zijin_frm(const SalesEnv& env, bool canRefund = true, QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    QTreeWidget* customerTree() const { return tree_; }
    QAction* refundAction() const { return refund_; }
    QAction* refundListAction() const { return refundList_; }
    QAction* movementsAction() const { return movements_; }
    QAction* printAction() const { return print_; }

    void load(const FundsFilter& filter);
    // "从帐户向客户退现金" for the current customer.
    void refund();
    // "查看退现金明细" of the current customer.
    void showRefunds();
    // "查看资金往来明细" and a double click: the current customer's movements.
    void showMovements();
    void fillReport(reports::RReport& report) const;
    void print();

  private:
    // The current row's customer code; empty when the list is empty.
    QString currentCode() const;

    SalesEnv env_;
    QTreeWidget* tree_;
    widgets::DataGrid* grid_;
    QAction* refund_;
    QAction* refundList_;
    QAction* movements_;
    QAction* print_;
    FundsFilter filter_;
};

}  // namespace sales::ui
