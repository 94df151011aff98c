// Tdakuan_frm "打款": money paid into a customer's account outside a sale, laid out as a receipt
// voucher with the amount in figures and in words.
#pragma once

#include <QDialog>

#include "sales/customer_funds.h"
#include "sales/ui/sales_env.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace widgets {
class MoneyEdit;
}

namespace sales::ui {

class StaffField;

class Tdakuan_frm : public QDialog {
    Q_OBJECT

  public:
    // Nets the customer's account and takes the voucher number; an empty number means the
    // screen could not open (the error was shown).
    Tdakuan_frm(const SalesEnv& env, const QString& customerCode, const QString& customerName,
                QWidget* parent = nullptr);

    QString voucherNo() const { return voucher_; }
    QString payeeText() const;
    QString amountInWords() const;
    widgets::MoneyEdit* amountEdit() const { return amount_; }
    QPlainTextEdit* summaryEdit() const { return summary_; }
    StaffField* staffField() const { return staff_; }

    // "确定".
    void confirm();

  private:
    SalesEnv env_;
    QString customerCode_;
    QString voucher_;
    QLabel* payee_;
    widgets::MoneyEdit* amount_;
    QLabel* words_;
    QPlainTextEdit* summary_;
    QDateEdit* date_;
    QLineEdit* voucherEdit_;
    StaffField* staff_;
};

}  // namespace sales::ui
