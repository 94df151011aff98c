// Tkucun_frm: "库存管理", the stock-counted products with their stock and its value, filtered by
// the category tree and the search box; purchases and returns start from here.
#pragma once

#include "purchase/ui/purchase_env.h"
#include "widgets/list_screen.h"

class QAction;
class QPushButton;

namespace widgets {
class DataGrid;
class QuickSearchBox;
class TwoxDBTreeView;
}  // namespace widgets

namespace reports {
class RReport;
}

namespace purchase::ui {

class Tkucun_frm : public widgets::ListScreen {
    Q_OBJECT

  public:
    // `withDocuments` false hides "  进货  " and "退货" (the list opened as "实际库存").
    Tkucun_frm(const PurchaseEnv& env, bool withDocuments = true, QWidget* parent = nullptr);
    ~Tkucun_frm() override;

    widgets::DataGrid* grid() const { return grid_; }
    widgets::TwoxDBTreeView* tree() const { return tree_; }
    widgets::QuickSearchBox* searchBox() const { return search_; }
    QAction* toolAction(const QString& text) const;
    QPushButton* panelButton(const QString& text) const;

    // "刷新": the current statement again, the category filter kept.
    void reload();
    // "去除零库存商品".
    void dropZeroStock();
    void purchase();
    void sendBack();
    void print();
    // The report "打印" previews: kucun.rmf with the company and the date, the rows as shown.
    void fillReport(reports::RReport& report) const;
    void showHistory(bool returns);
    void showAllRows(bool returns);

  private:
    QString currentCode() const;
    void applyCategory();

    PurchaseEnv env_;
    widgets::TwoxDBTreeView* tree_;
    widgets::DataGrid* grid_;
    widgets::QuickSearchBox* search_;
    bool withoutZeroStock_ = false;
};

}  // namespace purchase::ui
