// Ttuixianjin_frm "向客户退现金": cash paid back out of a customer's prepaid balance.
#pragma once

#include <QDialog>

#include "sales/customer_funds.h"
#include "sales/ui/sales_env.h"

class QDateEdit;
class QLineEdit;

namespace widgets {
class MoneyEdit;
}

namespace sales::ui {

class StaffField;

class Ttuixianjin_frm : public QDialog {
    Q_OBJECT

  public:
    // Takes the refund voucher; an empty number means the screen could not open.
    Ttuixianjin_frm(const SalesEnv& env, const QString& customerCode, const QString& customerName,
                    data::Money balance, QWidget* parent = nullptr);

    QString voucherNo() const { return voucher_; }
    widgets::MoneyEdit* amountEdit() const { return amount_; }
    QLineEdit* summaryEdit() const { return summary_; }
    StaffField* staffField() const { return staff_; }

    // "确定".
    void confirm();

  private:
    SalesEnv env_;
    QString customerCode_;
    QString voucher_;
    QDateEdit* date_;
    widgets::MoneyEdit* amount_;
    QLineEdit* summary_;
    StaffField* staff_;
};

}  // namespace sales::ui
