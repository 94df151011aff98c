// Ttuihuo_frm: "产品退货：", one product sent back to the supplier under its own number.
#pragma once

#include <QDialog>
#include <optional>

#include "purchase/purchase_return.h"
#include "purchase/ui/purchase_env.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace purchase::ui {

class Ttuihuo_frm : public QDialog {
    Q_OBJECT

  public:
    // Takes the number (held by a placeholder row until the form closes); with a product code
    // (the stock list's current row) the product is filled in and the quantity has the focus.
    Ttuihuo_frm(const PurchaseEnv& env, const QString& productCode = {}, QWidget* parent = nullptr);
    ~Ttuihuo_frm() override;

    QString number() const;
    QString productCode() const;
    QLineEdit* barcodeEdit() const { return barcode_; }
    QLineEdit* quantityEdit() const { return quantity_; }
    QLineEdit* priceEdit() const { return price_; }
    QLineEdit* stockEdit() const { return stock_; }
    QDateEdit* dateEdit() const { return date_; }
    QString blockText() const;
    // True once a return was saved.
    bool saved() const { return saved_; }

    void lookUpBarcode();
    void chooseProduct();
    void save();

  protected:
    void done(int result) override;

  private:
    void showProduct(const StockProduct& product);
    void release();

    PurchaseEnv env_;
    QString number_;
    QLineEdit* numberEdit_;
    QLineEdit* barcode_;
    QLabel* code_;
    QLabel* block_;
    QLineEdit* stock_;
    QDateEdit* date_;
    QLineEdit* price_;
    QLineEdit* quantity_;
    bool saved_ = false;
    bool released_ = false;
};

}  // namespace purchase::ui
