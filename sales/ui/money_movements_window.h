// Tkehu_zijin_wanglai_frm "客户资金往来": the money customers paid and got back, by customer and
// period; a payment into an account made here, and such a payment deleted.
#pragma once

#include <optional>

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

class Tkehu_zijin_wanglai_frm : public widgets::ListScreen {
    Q_OBJECT

  public:
    // With a customer code, that customer's movements; without, everyone's.
    explicit Tkehu_zijin_wanglai_frm(const SalesEnv& env, const QString& customerCode = {},
                                     QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    QTreeWidget* customerTree() const { return tree_; }
    QAction* payAction() const { return pay_; }
    QAction* deleteAction() const { return delete_; }
    QAction* printAction() const { return print_; }
    QAction* printVoucherAction() const { return printVoucher_; }
    const MovementFilter& filter() const { return filter_; }
    // True once a payment was made or deleted here: the accounts have changed.
    bool changed() const { return changed_; }

    void load(const MovementFilter& filter);
    // The customer the next payment is for: the current row's, or the one picked in the tree
    // when that customer has no movements yet.
    std::optional<FundsCustomer> currentCustomer() const;
    // "向客户帐户打款".
    void pay();
    // "删除销售外打款" on the current row.
    void deleteCurrent();
    void fillReport(reports::RReport& report) const;
    void print();
    // "打印凭证": the current row as a voucher for the customer.
    void fillVoucherReport(reports::RReport& report) const;
    void printVoucher();

  private:
    void nodePicked();

    SalesEnv env_;
    QTreeWidget* tree_;
    widgets::DataGrid* grid_;
    QAction* pay_;
    QAction* delete_;
    QAction* print_;
    QAction* printVoucher_;
    MovementFilter filter_;
    std::optional<FundsCustomer> withoutMovements_;
    bool changed_ = false;
};

}  // namespace sales::ui
