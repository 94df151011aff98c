// The payment voucher: payee, amount in figures and words, summary, date, voucher and staff.
#include "sales/ui/payment_dialog.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "sales/ui/funds_parts.h"
#include "widgets/entry_helpers.h"
#include "widgets/messages.h"

namespace sales::ui {

namespace {

// A caption cell of the voucher's ruled table.
QLabel* cell(const QString& text) {
    // Each caption label draws its own box; with the table's zero spacing set below, neighbouring
    // boxes touch and the grid reads as a ruled voucher.
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    label->setMargin(6);
    return label;
}

}  // namespace

// The payee line comes from PayeeText with the company name and the customer name. The staff field
// is tied to the CustomerPayment chooser opener. The voucher number is fetched last, by
// OpenPayment; if that throws, the error is shown, voucher_ stays empty and the dialog is still
// built, so callers must check voucherNo() before showing it.
Tdakuan_frm::Tdakuan_frm(const SalesEnv& env, const QString& customerCode,
                         const QString& customerName, QWidget* parent)
    : QDialog(parent),
      env_(env),
      customerCode_(customerCode),
      payee_(new QLabel(PayeeText(env.session.CompanyName, customerName))),
      amount_(new widgets::MoneyEdit),
      words_(new QLabel),
      summary_(new QPlainTextEdit),
      date_(new QDateEdit(QDate::currentDate())),
      voucherEdit_(ShownField({}, QStringLiteral("voucher"))),
      staff_(new StaffField(env, basedata::ChooserOpener::CustomerPayment)) {
    setWindowTitle(PaymentCaption);
    payee_->setObjectName(QStringLiteral("payee"));
    payee_->setFrameShape(QFrame::Box);
    payee_->setMargin(6);
    amount_->setObjectName(QStringLiteral("amount"));
    amount_->setText(QStringLiteral("0"));
    words_->setObjectName(QStringLiteral("words"));
    words_->setFrameShape(QFrame::Box);
    words_->setMargin(6);
    words_->setMinimumWidth(260);
    QFont big = words_->font();
    // Scales the current size by 1.2, so a 10-point font becomes 12-point.
    big.setPointSizeF(big.pointSizeF() * 1.2);
    words_->setFont(big);
    summary_->setObjectName(QStringLiteral("summary"));
    // Without this, Tab would insert a tab character into the summary instead of moving on to the
    // next field.
    summary_->setTabChangesFocus(true);
    // Room for four text lines plus 12 pixels of frame; with a 16-pixel line height the box is 76
    // pixels high.
    summary_->setFixedHeight(4 * summary_->fontMetrics().height() + 12);
    date_->setObjectName(QStringLiteral("date"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy年M月d日"));

    auto* voucher = new QFrame;
    voucher->setObjectName(QStringLiteral("voucherTable"));
    voucher->setFrameShape(QFrame::Box);
    auto* table = new QGridLayout(voucher);
    table->setSpacing(0);
    table->addWidget(cell(QStringLiteral("收款人")), 0, 0);
    table->addWidget(payee_, 0, 1, 1, 4);
    // The "金额" caption spans rows 1 and 2, so it sits beside both the figures row and the words
    // row. Column 0 holds captions, column 1 the sub-captions, and columns 2 to 4 the values.
    table->addWidget(cell(QStringLiteral("金额")), 1, 0, 2, 1);
    table->addWidget(cell(QStringLiteral("小写")), 1, 1);
    table->addWidget(amount_, 1, 2, 1, 3);
    table->addWidget(cell(QStringLiteral("大写")), 2, 1);
    table->addWidget(words_, 2, 2, 1, 3);
    table->addWidget(cell(QStringLiteral("摘\n要")), 3, 0);
    table->addWidget(summary_, 3, 1, 1, 4);
    // Only the value column grows when the dialog is widened, so the caption cells keep their
    // size.
    table->setColumnStretch(2, 1);
    auto* hint = new QLabel(PaymentSummaryHint);
    hint->setObjectName(QStringLiteral("hint"));

    auto* foot = new QGridLayout;
    foot->addWidget(new QLabel(QStringLiteral("日期：")), 0, 0);
    foot->addWidget(date_, 0, 1);
    foot->addWidget(new QLabel(QStringLiteral("收款凭证号：")), 0, 2);
    foot->addWidget(voucherEdit_, 0, 3);
    foot->addWidget(new QLabel(QStringLiteral("经办职员：")), 1, 0);
    foot->addWidget(staff_, 1, 1);
    foot->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(voucher);
    layout->addWidget(hint);
    layout->addLayout(foot);
    layout->addLayout(OkCancelRow(this, [this] { confirm(); }));
    resize(600, sizeHint().height());

    // The words follow the figures as they are typed.
    connect(amount_, &QLineEdit::textChanged, this,
            [this](const QString& text) { words_->setText(AmountInWordsText(text)); });
    widgets::EnterMovesFocus::install(this);

    // The amount was set to "0" before the connection above existed, so no signal filled the
    // words; this call fills them once by hand.
    words_->setText(AmountInWordsText(amount_->text()));
    widgets::RunShowingErrors(this, [&] { voucher_ = OpenPayment(env_.db, customerCode_); });
    // The read-only voucher field shows the number fetched above; it is empty if OpenPayment
    // failed.
    voucherEdit_->setText(voucher_);
    amount_->setFocus();
    amount_->selectAll();
}

QString Tdakuan_frm::payeeText() const {
    return payee_->text();
}

QString Tdakuan_frm::amountInWords() const {
    return words_->text();
}

// Gathers the customer, date, raw amount text, trimmed summary, staff code and voucher number,
// then runs MakePayment through RunFundsEntry. That call also gets the amount and staff widgets
// and the address of voucher_. The dialog closes only when RunFundsEntry returns true; otherwise
// it stays open with the entries intact.
void Tdakuan_frm::confirm() {
    const FundsInput input{customerCode_,   date_->date(),
                           amount_->text(), widgets::TrimmedText(summary_),
                           staff_->code(),  voucher_};
    if (RunFundsEntry(
            this, QStringLiteral("打款失败"), [&] { return MakePayment(env_.db, input); }, amount_,
            staff_, &voucher_))
        accept();
}

}  // namespace sales::ui
