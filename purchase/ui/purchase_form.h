// Tjinhuo_frm: "产品进货：", the purchase document — products by barcode or from the product list,
// quantity, price and expiry date typed in the grid, all written at "确定" in one transaction.
#pragma once

#include <QDialog>

#include "purchase/purchase_entry.h"
#include "purchase/ui/purchase_env.h"

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

namespace widgets {
class LineModel;
}

namespace purchase::ui {

class Tjinhuo_frm : public QDialog {
    Q_OBJECT

  public:
    explicit Tjinhuo_frm(const PurchaseEnv& env, QWidget* parent = nullptr);

    QLineEdit* barcodeEdit() const { return barcode_; }
    QDateEdit* dateEdit() const { return date_; }
    QTableView* table() const { return table_; }
    widgets::LineModel* lines() const { return lines_; }
    QAction* addLineAction() const { return add_; }
    QAction* deleteLineAction() const { return delete_; }
    QString number() const;
    // The footer under the grid: the quantities' and the subtotals' sums.
    QString footerText() const;
    // The number of the saved document; empty until a save went through.
    QString savedNumber() const { return saved_; }

    // Enter in "条码:": the product of the barcode is added (or its line made current) and the
    // box cleared; an unknown barcode only beeps.
    void scanBarcode();
    // "新增一笔(&A)": the product list as a chooser; the chosen product's quantity is opened.
    void chooseProduct();
    void addProduct(const QString& code);
    // "删除一笔(&D)".
    void deleteLine();
    // "确定".
    void save();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

  private:
    void editQuantity(int row);
    void rowLeft(int row);
    void refresh();

    PurchaseEnv env_;
    PurchaseBatch batch_;
    QLineEdit* number_;
    QDateEdit* date_;
    QLineEdit* barcode_;
    widgets::LineModel* lines_;
    QTableView* table_;
    QLabel* footer_;
    QAction* add_;
    QAction* delete_;
    QString saved_;
    bool posting_ = false;
};

}  // namespace purchase::ui
