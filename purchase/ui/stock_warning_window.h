// Ttop_kucun_frm and Tbottom_kucun_frm: the products at or above their upper stock limit, or at
// or below their lower one.
#pragma once

#include <QDialog>

#include "purchase/ui/purchase_env.h"

namespace widgets {
class DataGrid;
}

namespace purchase::ui {

class StockWarningWindow : public QDialog {
    Q_OBJECT

  public:
    StockWarningWindow(const PurchaseEnv& env, bool upper, QWidget* parent = nullptr);
    widgets::DataGrid* grid() const { return grid_; }
    void print();

  private:
    PurchaseEnv env_;
    bool upper_;
    widgets::DataGrid* grid_;
};

class Ttop_kucun_frm : public StockWarningWindow {
  public:
    explicit Ttop_kucun_frm(const PurchaseEnv& env, QWidget* parent = nullptr)
        : StockWarningWindow(env, true, parent) {}
};

class Tbottom_kucun_frm : public StockWarningWindow {
  public:
    explicit Tbottom_kucun_frm(const PurchaseEnv& env, QWidget* parent = nullptr)
        : StockWarningWindow(env, false, parent) {}
};

}  // namespace purchase::ui
