// Tkh_tuihuo_m_frm "客户退货列表": the returns, by customer and period; one return or the list
// printed, a new return entered, one deleted with all it did undone.
#pragma once

#include "sales/customer_return.h"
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

class Tkh_tuihuo_m_frm : public widgets::ListScreen {
    Q_OBJECT

  public:
    explicit Tkh_tuihuo_m_frm(const SalesEnv& env, QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    QTreeWidget* customerTree() const { return tree_; }
    QAction* printAction() const { return print_; }
    QAction* newReturnAction() const { return newReturn_; }
    QAction* deleteAction() const { return delete_; }
    QAction* printReturnAction() const { return printReturn_; }
    const ReturnListFilter& filter() const { return filter_; }

    // Loads the returns the filter names.
    void load(const ReturnListFilter& filter);
    // "客户退货": the entry; a saved return shows with its customer's other returns.
    void newReturn();
    // "删除单据" on the current row.
    void deleteCurrent();
    // "打印单据": the current return; "打印": the list.
    void fillReturnReport(reports::RReport& report) const;
    void fillListReport(reports::RReport& report) const;
    void printReturn();
    void printList();

  private:
    void nodePicked();

    SalesEnv env_;
    QTreeWidget* tree_;
    widgets::DataGrid* grid_;
    QAction* print_;
    QAction* newReturn_;
    QAction* delete_;
    QAction* printReturn_;
    ReturnListFilter filter_;
};

}  // namespace sales::ui
