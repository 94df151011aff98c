// Tjinhuo_m_all_frm and Ttuihuo_m_all_frm: every purchase row ("进货列表") or return row
// ("退货列表"), all dates or a period; a row can be deleted with its stock put back.
#pragma once

#include "purchase/purchase_lists.h"
#include "purchase/ui/purchase_env.h"
#include "widgets/list_screen.h"

class QAction;

namespace widgets {
class DataGrid;
}

namespace reports {
class RReport;
}

namespace purchase::ui {

class InoutListWindow : public widgets::ListScreen {
    Q_OBJECT

  public:
    // `canDelete` false hides "删除单据" (the lists opened as "进货明细" / "退货明细").
    InoutListWindow(const PurchaseEnv& env, InoutKind kind, bool canDelete = true,
                    QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    QAction* deleteAction() const { return delete_; }
    // True once a row was deleted here: the stock has changed.
    bool changed() const { return changed_; }

    void reload();
    void deleteCurrent();
    void print();
    // The report "打印" previews: template, title, company, range and date, the rows as shown.
    void fillReport(reports::RReport& report) const;

  private:
    void showProductOf(int row);

    PurchaseEnv env_;
    InoutKind kind_;
    widgets::DataGrid* grid_;
    QAction* delete_;
    bool changed_ = false;
};

class Tjinhuo_m_all_frm : public InoutListWindow {
  public:
    explicit Tjinhuo_m_all_frm(const PurchaseEnv& env, bool canDelete = true,
                               QWidget* parent = nullptr)
        : InoutListWindow(env, InoutKind::Purchase, canDelete, parent) {}
};

class Ttuihuo_m_all_frm : public InoutListWindow {
  public:
    explicit Ttuihuo_m_all_frm(const PurchaseEnv& env, bool canDelete = true,
                               QWidget* parent = nullptr)
        : InoutListWindow(env, InoutKind::Return, canDelete, parent) {}
};

}  // namespace purchase::ui
