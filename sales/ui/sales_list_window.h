// Txfgl_frm "销售列表" / "维修记录列表": the settled documents one row each; a document can be
// viewed and printed, a new one written, and one deleted with all it did undone.
#pragma once

#include "sales/sales_list.h"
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

class Txfgl_frm : public widgets::ListScreen {
    Q_OBJECT

  public:
    explicit Txfgl_frm(const SalesEnv& env, QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    QAction* printListAction() const { return printList_; }
    QAction* newDocumentAction() const { return newDocument_; }
    QAction* deleteAction() const { return delete_; }
    QAction* viewAction() const { return view_; }
    bool repair() const;

    // The list as it opens: today's documents (the repair list: all records).
    void reloadAsShown();
    // "查询" and "全部".
    void query(ListRange range);
    // "打印单据" and a double click.
    void viewCurrent();
    // "删除单据".
    void deleteCurrent();
    // "客户消费": a new sales document; a settled one shows in the list.
    void newDocument();
    // "打印": the list's report.
    void fillReport(reports::RReport& report) const;
    void print();

  private:
    SalesEnv env_;
    ListRange range_ = ListRange::Today;
    widgets::DataGrid* grid_;
    QAction* printList_;
    QAction* newDocument_;
    QAction* delete_;
    QAction* view_;
};

}  // namespace sales::ui
