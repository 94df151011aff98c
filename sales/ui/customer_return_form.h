// Tkh_tuihuo_frm "客户退货": one product taken back from a customer under its own number.
#pragma once

#include <QDialog>

#include "basedata/stock_product.h"
#include "sales/customer_return.h"
#include "sales/ui/sales_env.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sales::ui {

class StaffField;

class Tkh_tuihuo_frm : public QDialog {
    Q_OBJECT

  public:
    // Takes the return number, held by a placeholder row until the screen closes.
    explicit Tkh_tuihuo_frm(const SalesEnv& env, QWidget* parent = nullptr);
    ~Tkh_tuihuo_frm() override;

    QString number() const { return number_; }
    QString customerCode() const { return customerCode_; }
    QString productCode() const;
    QString blockText() const;
    // True once the return is saved.
    bool saved() const { return saved_; }

    // Enter in "条形码：".
    void lookUpBarcode();
    // The three "查找".
    void chooseCustomer();
    void chooseProduct();
    // "确定": the checks, each with its message and the field to fix, then the save.
    void save();

  protected:
    void done(int result) override;

  private:
    void showProduct(const basedata::StockProduct& product);
    void release();

    SalesEnv env_;
    QString number_;
    QString customerCode_;
    QLineEdit* customerName_;
    QPushButton* findCustomer_;
    QDateEdit* date_;
    QLineEdit* numberEdit_;
    QLineEdit* barcode_;
    QLabel* code_;
    QLabel* block_;
    QLineEdit* price_;
    QLineEdit* quantity_;
    StaffField* staff_;
    bool saved_ = false;
    bool released_ = false;
};

}  // namespace sales::ui
