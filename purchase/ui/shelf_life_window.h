// TfrmGoodsOverDueRpt: "保质期管理", the purchases whose goods expire within two dates, and for
// the purchase picked what moved of its product from that day on.
#pragma once

#include <QDialog>

#include "purchase/ui/purchase_env.h"

class QDateEdit;
class QPushButton;

namespace widgets {
class DataGrid;
}

namespace purchase::ui {

class TfrmGoodsOverDueRpt : public QDialog {
    Q_OBJECT

  public:
    // Opens on today and a week ahead, with the query run.
    explicit TfrmGoodsOverDueRpt(const PurchaseEnv& env, QWidget* parent = nullptr);

    QDateEdit* fromEdit() const { return from_; }
    QDateEdit* toEdit() const { return to_; }
    QPushButton* runButton() const { return run_; }
    widgets::DataGrid* results() const { return results_; }
    widgets::DataGrid* detail() const { return detail_; }

    void runQuery();

  private:
    void showDetail(int row);

    PurchaseEnv env_;
    QDateEdit* from_;
    QDateEdit* to_;
    QPushButton* run_;
    widgets::DataGrid* results_;
    widgets::DataGrid* detail_;
};

}  // namespace purchase::ui
