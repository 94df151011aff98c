// The settlement dialogs: the three ways with their amounts, the owed amount, and the choice
// between cash and the prepaid balance. Settling itself is one call into the logic.
#include "sales/ui/settlement_dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "sales/ui/funds_parts.h"
#include "widgets/entry_helpers.h"
#include "widgets/messages.h"
#include "widgets/title_panel.h"

namespace sales::ui {

namespace {

// Settles and keeps what was received for the document view; false with the refusal shown.
bool settle(const SalesEnv& env, QWidget* parent, const DocumentHeader& header,
            const SettlementAmounts& amounts, PaymentMethod method, bool* needsMethod = nullptr) {
    // When the call throws, the error is already shown and false is returned, leaving needsMethod
    // and the session untouched.
    SettlementResult r;
    if (!widgets::RunShowingErrors(parent, [&] { r = Settle(env.db, header, amounts, method); }))
        return false;
    // The received-amount text reaches the session from every result that returns, settled or not.
    env.session.ReceivedAmountText = r.receivedAmountText;
    if (needsMethod) *needsMethod = r.needsMethod;
    // A refusal message is shown only when the document neither settled nor needs a payment
    // method. A needed method is left for the caller to ask.
    if (!r.settled && !r.needsMethod && !r.message.isEmpty())
        widgets::ShowMessage(parent, r.message);
    return r.settled;
}

}  // namespace

Thjje_frm::Thjje_frm(const SalesEnv& env, const DocumentHeader& header,
                     const SettlementOpening& opening, QWidget* parent)
    : QDialog(parent),
      env_(env),
      header_(header),
      opening_(opening),
      due_(new QLabel),
      fullWay_(new QRadioButton(QStringLiteral("全款结算"))),
      reducedWay_(new QRadioButton(QStringLiteral("优惠结算"))),
      creditWay_(new QRadioButton(QStringLiteral("欠款结算"))),
      full_(new widgets::MoneyEdit),
      reduced_(new widgets::MoneyEdit),
      paidNow_(new widgets::MoneyEdit),
      owed_(ShownField(QString(), QStringLiteral("owed"))),
      owedRow_(new QWidget) {
    setWindowTitle(SettlementCaption);
    full_->setObjectName(QStringLiteral("full"));
    reduced_->setObjectName(QStringLiteral("reduced"));
    paidNow_->setObjectName(QStringLiteral("paidNow"));
    due_->setObjectName(QStringLiteral("amountDue"));
    // The full-payment field starts at the amount due. The reduced and paid-now fields start at
    // zero.
    const QString dueText = opening_.amountDue.toPlainString();
    full_->setText(dueText);
    reduced_->setText(QStringLiteral("0"));
    paidNow_->setText(QStringLiteral("0"));

    auto* title = new widgets::TitlePanel(QStringLiteral("应收金额："));
    due_->setText(dueText);
    QFont big = due_->font();
    // The amount due is shown bold at 2.4 times the label's point size.
    big.setPointSizeF(big.pointSizeF() * 2.4);
    big.setBold(true);
    due_->setFont(big);
    auto* head = new QHBoxLayout;
    head->addWidget(title, 1);
    head->addWidget(due_);

    auto* group = new QGroupBox(QStringLiteral("实收："));
    auto* grid = new QGridLayout(group);
    int row = 0;
    // Each way's radio button shows and hides its own edit and unit label. All of them start
    // hidden, and only the checked way's field becomes visible.
    for (auto [button, edit] : {std::pair{fullWay_, full_}, std::pair{reducedWay_, reduced_},
                                std::pair{creditWay_, paidNow_}}) {
        grid->addWidget(button, row, 0);
        grid->addWidget(edit, row, 1);
        auto* unit = new QLabel(QStringLiteral("（元）"));
        grid->addWidget(unit, row, 2);
        connect(button, &QRadioButton::toggled, edit, &QWidget::setVisible);
        connect(button, &QRadioButton::toggled, unit, &QWidget::setVisible);
        connect(button, &QRadioButton::toggled, this, &Thjje_frm::showChosenField);
        // The filter turns Enter in these fields into a recompute or a settlement.
        edit->installEventFilter(this);
        edit->hide();
        unit->hide();
        ++row;
    }
    auto* owedLayout = new QHBoxLayout(owedRow_);
    owedLayout->setContentsMargins(0, 0, 0, 0);
    owedLayout->addWidget(new QLabel(QStringLiteral("欠款金额：")));
    owedLayout->addWidget(owed_);
    owedLayout->addWidget(new QLabel(QStringLiteral("（元）")));
    // The owed row sits below the credit row, spanning the edit and unit columns.
    grid->addWidget(owedRow_, row, 1, 1, 2);
    owed_->installEventFilter(this);
    owedRow_->hide();
    // The credit way is hidden unless the opening offers credit.
    creditWay_->setVisible(opening_.creditOffered);
    // The owed amount follows the paid-now field on every keystroke as well as when editing
    // finishes.
    connect(paidNow_, &QLineEdit::editingFinished, this, &Thjje_frm::recomputeOwed);
    connect(paidNow_, &QLineEdit::textChanged, this, &Thjje_frm::recomputeOwed);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(group);
    layout->addLayout(OkCancelRow(
        this, [this] { confirm(); }, OkDefault::No));
    // This is checked after the connections are made, so its toggled signal shows full_ and its
    // unit.
    fullWay_->setChecked(true);
    recomputeOwed();
    full_->setFocus();
    full_->selectAll();
}

QRadioButton* Thjje_frm::wayButton(SettlementWay way) const {
    switch (way) {
        case SettlementWay::Full:
            return fullWay_;
        case SettlementWay::Reduced:
            return reducedWay_;
        case SettlementWay::OnCredit:
            return creditWay_;
    }
    // This is reached only for a value outside the three ways, and falls back to the full way.
    return fullWay_;
}

QString Thjje_frm::amountDueText() const {
    return due_->text();
}

// Connected to all three buttons, this runs for the button turned off as well as the one turned
// on. The owed row shows only while credit is checked.
void Thjje_frm::showChosenField() {
    owedRow_->setVisible(creditWay_->isChecked());
    if (creditWay_->isChecked()) recomputeOwed();
}

void Thjje_frm::recomputeOwed() {
    const std::optional<data::Money> owed = OwedAmount(opening_.amountDue, paidNow_->text());
    // When OwedAmount gives no value, for example for text it cannot read as money, the owed field
    // is cleared.
    owed_->setText(owed ? owed->toPlainString() : QString());
}

// Only the four fields given this filter reach here: full, reduced, paid now and owed.
bool Thjje_frm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the paid-now field works out the rest owed; elsewhere it settles.
            if (watched == paidNow_)
                recomputeOwed();
            else
                confirm();
            // Returning true keeps Enter from also reaching the edit or the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

SettlementAmounts Thjje_frm::amounts() const {
    SettlementAmounts a;
    // The way comes from the checked button, with full as the fallback. All three texts are sent
    // regardless, and the logic picks the one that applies.
    a.way = reducedWay_->isChecked()  ? SettlementWay::Reduced
            : creditWay_->isChecked() ? SettlementWay::OnCredit
                                      : SettlementWay::Full;
    a.fullText = full_->text();
    a.reducedText = reduced_->text();
    a.paidNowText = paidNow_->text();
    return a;
}

void Thjje_frm::confirm() {
    const SettlementAmounts a = amounts();
    bool needsMethod = false;
    // The first attempt uses the direct method. If the logic reports that a method is needed, the
    // same amounts go to the method dialog.
    if (settle(env_, this, header_, a, PaymentMethod::Direct, &needsMethod)) {
        accept();
        return;
    }
    if (!needsMethod) return;
    Tjisuanfangshi_frm method(env_, header_, a, this);
    // Accepting the method dialog closes this dialog too. Cancelling it leaves this one open with
    // its amounts.
    if (method.exec() == QDialog::Accepted) accept();
}

Tjisuanfangshi_frm::Tjisuanfangshi_frm(const SalesEnv& env, const DocumentHeader& header,
                                       const SettlementAmounts& amounts, QWidget* parent)
    : QDialog(parent),
      env_(env),
      header_(header),
      amounts_(amounts),
      cash_(new QRadioButton(QStringLiteral("现金结算"))),
      balance_(new QRadioButton(QStringLiteral("冲减结余金额"))),
      balanceText_(ShownField(QString(), QStringLiteral("balance"))),
      debtText_(ShownField(QString(), QStringLiteral("debt"))) {
    setWindowTitle(MethodCaption);
    // If loading the account throws, the error is shown and the dialog still opens with the
    // balance and debt fields empty.
    widgets::RunShowingErrors(this, [&] {
        const CustomerAccount account = LoadCustomerAccount(env_.db, header_.customerCode);
        balanceText_->setText(account.balance.toPlainString());
        debtText_->setText(account.debt.toPlainString());
    });
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("客户名称：")), 0, 0);
    form->addWidget(ShownField(header_.customerName, QStringLiteral("customer")), 0, 1);
    form->addWidget(new QLabel(QStringLiteral("结余金额：")), 1, 0);
    form->addWidget(balanceText_, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("欠款金额：")), 2, 0);
    form->addWidget(debtText_, 2, 1);
    auto* group = new QGroupBox(QStringLiteral("本次货款结算方式："));
    auto* ways = new QVBoxLayout(group);
    ways->addWidget(cash_);
    ways->addWidget(balance_);
    // Cash is the preselected method.
    cash_->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(group);
    layout->addLayout(OkCancelRow(
        this, [this] { confirm(); }, OkDefault::No));
}

void Tjisuanfangshi_frm::confirm() {
    const PaymentMethod method =
        balance_->isChecked() ? PaymentMethod::Balance : PaymentMethod::Cash;
    // A refusal keeps the dialog open for another choice.
    if (settle(env_, this, header_, amounts_, method)) accept();
}

}  // namespace sales::ui
