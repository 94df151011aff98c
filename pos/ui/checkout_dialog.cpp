// The checkout dialog: the figures come from the checkout logic, the booking from the till.
#include "pos/ui/checkout_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/messages.h"
#include "widgets/title_panel.h"

namespace pos::ui {

// figures_ is built once from the till's lines at this point, so the amount due and the captions
// stay fixed for the dialog's lifetime.
Tpos_hj_frm::Tpos_hj_frm(Till& till, InvoicePrinter printInvoice, QWidget* parent)
    : QDialog(parent), till_(till), printInvoice_(std::move(printInvoice)), figures_(till.lines()) {
    setObjectName(QStringLiteral("Tpos_hj_frm"));
    setWindowTitle(QStringLiteral("结帐"));

    QFont big = font();
    big.setPointSize(big.pointSize() + 10);
    big.setBold(true);
    // Every field installs this dialog as its event filter, so F5 to F7 and Enter reach
    // eventFilter whichever field has focus. Only charged and tendered can be typed into.
    const auto field = [&](const char* name, const QString& text, bool editable) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(QString::fromUtf8(name));
        edit->setFont(big);
        edit->setAlignment(Qt::AlignRight);
        edit->setReadOnly(!editable);
        edit->installEventFilter(this);
        return edit;
    };
    // Charged and tendered both start at the amount due, and change starts at "0".
    due_ = field("due", figures_.dueText(), false);
    charged_ = field("charged", figures_.dueText(), true);
    tendered_ = field("tendered", figures_.dueText(), true);
    change_ = field("change", QStringLiteral("0"), false);
    // Spaces typed around the amount charged go as they are typed.
    connect(charged_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // setText fires textChanged again, but the second time the text already equals its trimmed
        // form, so the handler stops after one round.
        if (text != text.trimmed()) charged_->setText(text.trimmed());
    });

    auto* form = new QGridLayout;
    const QString captions[] = {figures_.dueCaption(), figures_.chargedCaption(),
                                QStringLiteral("付款："), QStringLiteral("找零：")};
    QLineEdit* edits[] = {due_, charged_, tendered_, change_};
    for (int row = 0; row < 4; ++row) {
        auto* caption = new QLabel(captions[row], this);
        caption->setFont(big);
        auto* unit = new QLabel(QStringLiteral("元"), this);
        unit->setFont(big);
        form->addWidget(caption, row, 0);
        form->addWidget(edits[row], row, 1);
        form->addWidget(unit, row, 2);
    }

    auto* legend = new QHBoxLayout;
    for (const char* text : {"抹  零 [F5]", "改实付 [F6]", "改付款 [F7]"}) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setFrameShape(QFrame::StyledPanel);
        label->setAlignment(Qt::AlignCenter);
        legend->addWidget(label);
    }

    ok_ = new QPushButton(QStringLiteral("确定 [Enter]"), this);
    cancel_ = new QPushButton(QStringLiteral("放弃[Esc]"), this);
    // With autoDefault off, Enter does not fall through to a default button. Each button's Enter
    // is routed by eventFilter instead.
    for (QPushButton* b : {ok_, cancel_}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    connect(ok_, &QPushButton::clicked, this, &Tpos_hj_frm::confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(new widgets::TitlePanel(QStringLiteral("结 帐"), this));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 0);
    body->addLayout(form);
    body->addLayout(legend);
    body->addLayout(buttons);
    layout->addLayout(body);

    // Focus starts on the amount tendered, with its text selected so that typing replaces it.
    tendered_->setFocus();
    tendered_->selectAll();
}

// Only key presses are handled here. F5 rounds off, F6 jumps to the charged field and F7 to the
// tendered field, wherever focus is. Enter steps through the form: on tendered it computes the
// change, on charged or due it moves to tendered, on change it moves to OK, on OK it confirms and
// on Cancel it rejects. Enter is consumed in every case, and other keys, Esc among them, go to
// QDialog.
bool Tpos_hj_frm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    switch (key) {
        case Qt::Key_F5:
            roundOff();
            return true;
        case Qt::Key_F6:
            charged_->setFocus();
            charged_->selectAll();
            return true;
        case Qt::Key_F7:
            tendered_->setFocus();
            tendered_->selectAll();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (watched == tendered_) {
                computeChange();
            } else if (watched == charged_ || watched == due_) {
                tendered_->setFocus();
                tendered_->selectAll();
            } else if (watched == change_) {
                ok_->setFocus();
            } else if (watched == ok_) {
                confirm();
            } else if (watched == cancel_) {
                reject();
            }
            return true;
        default:
            return QDialog::eventFilter(watched, event);
    }
}

// On an error the message is shown and focus stays where it was. If the figures return no change
// text, the change field keeps its previous value. Focus then moves to OK, so a second Enter
// confirms.
void Tpos_hj_frm::computeChange() {
    const CheckoutFigures::Change change = figures_.change(tendered_->text(), charged_->text());
    if (!change.ok) {
        widgets::ShowError(this, change.message);
        return;
    }
    if (change.change) change_->setText(*change.change);
    ok_->setFocus();
}

// roundOff is static and works only on the two texts passed in. When it returns nothing, focus
// goes to the charged field so the cashier can correct it, and both fields stay unchanged.
void Tpos_hj_frm::roundOff() {
    const auto rounded = CheckoutFigures::roundOff(charged_->text(), tendered_->text());
    if (!rounded) {
        charged_->setFocus();
        return;
    }
    charged_->setText(rounded->charged);
    if (rounded->change) change_->setText(*rounded->change);
}

void Tpos_hj_frm::confirm() {
    const CheckoutResult result =
        till_.confirmCheckout({due_->text(), charged_->text(), tendered_->text(), change_->text()});
    if (!result.error.isEmpty()) {
        // Nothing was booked: the lines stay and the cashier can try again.
        widgets::ShowError(this, result.error);
        return;
    }
    // The sale is booked; a drawer or printer failure is told, and the sale can be reprinted.
    for (const QString& notice : result.notices) widgets::ShowError(this, notice);
    // The invoice printer runs only when the result asks for it and one was supplied, so a null
    // InvoicePrinter simply skips that step.
    if (result.printInvoice && printInvoice_) printInvoice_(this, result);
    accept();
}

}  // namespace pos::ui
