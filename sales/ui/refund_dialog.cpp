// The cash refund: the customer and balance shown, the amount, summary and staff, and the save.
#include "sales/ui/refund_dialog.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "sales/ui/funds_parts.h"
#include "widgets/entry_helpers.h"
#include "widgets/messages.h"

namespace sales::ui {

// The balance is only displayed, through toPlainString, and nothing here checks the amount against
// it. The voucher number comes from NextRefundVoucher; if that throws, the error is shown,
// voucher_ stays empty and the voucher field is left blank.
Ttuixianjin_frm::Ttuixianjin_frm(const SalesEnv& env, const QString& customerCode,
                                 const QString& customerName, data::Money balance, QWidget* parent)
    : QDialog(parent),
      env_(env),
      customerCode_(customerCode),
      date_(new QDateEdit(QDate::currentDate())),
      amount_(new widgets::MoneyEdit),
      summary_(new QLineEdit),
      staff_(new StaffField(env, basedata::ChooserOpener::CashRefund)) {
    setWindowTitle(RefundCaption);
    date_->setObjectName(QStringLiteral("date"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    amount_->setObjectName(QStringLiteral("amount"));
    // A zero start value, together with the selectAll at the end, means the first keystroke
    // replaces the amount.
    amount_->setText(QStringLiteral("0"));
    summary_->setObjectName(QStringLiteral("summary"));
    QLineEdit* voucher = ShownField({}, QStringLiteral("voucher"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("日期："), date_);
    form->addRow(QStringLiteral("退现金凭证号："), voucher);
    form->addRow(QStringLiteral("客户名称："),
                 ShownField(customerName, QStringLiteral("customerName")));
    form->addRow(QStringLiteral("结余金额："),
                 ShownField(balance.toPlainString(), QStringLiteral("balance")));
    form->addRow(QStringLiteral("退款金额："), amount_);
    form->addRow(QStringLiteral("摘要："), summary_);
    form->addRow(QStringLiteral("经办职员："), staff_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(OkCancelRow(this, [this] { confirm(); }));
    resize(420, sizeHint().height());

    // Enter moves to the next field, so typing through the form does not trigger the OK button
    // early.
    widgets::EnterMovesFocus::install(this);

    widgets::RunShowingErrors(this, [&] { voucher_ = NextRefundVoucher(env_.db); });
    voucher->setText(voucher_);
    amount_->setFocus();
    amount_->selectAll();
}

// Works the same way as the payment dialog's confirm, but runs MakeRefund under a refund error
// caption. The dialog is accepted only when RunFundsEntry reports success.
void Ttuixianjin_frm::confirm() {
    const FundsInput input{customerCode_,   date_->date(),
                           amount_->text(), widgets::TrimmedText(summary_),
                           staff_->code(),  voucher_};
    if (RunFundsEntry(
            this, QStringLiteral("向客户退现金失败"), [&] { return MakeRefund(env_.db, input); },
            amount_, staff_, &voucher_))
        accept();
}

}  // namespace sales::ui
