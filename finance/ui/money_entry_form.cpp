// The income/expense screen: item and account, saving and the voucher.
#include "finance/ui/money_entry_form.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "finance/ui/item_screens.h"
#include "finance/ui/voucher_print.h"
#include "widgets/entry_helpers.h"
#include "widgets/messages.h"

namespace finance::ui {

// The base class builds the shared fields, including handler_; the item and account fields are
// built here.
Tgongshi_in_frm::Tgongshi_in_frm(data::Database& db, app::Session& session, const QString& home,
                                 MoneyKind kind, QWidget* parent)
    : MovementDialog(db, session, home, basedata::ChooserOpener::CompanyMoneyEntry, parent),
      kind_(kind),
      itemLabel_(new QLabel(ItemLabel(kind), this)),
      item_(MakeChosenField(this, QStringLiteral("item"))),
      account_(MakeChosenField(this, QStringLiteral("account"))) {
    const QString caption = EntryCaption(kind);
    // The codes stay out of sight; the names say what was chosen.
    for (QLineEdit* code : {item_.code, account_.code, handler_.code}) code->hide();
    auto* rows = new QGridLayout;
    rows->setColumnStretch(1, 1);
    // Each chosen row puts its label in column 0, the name across columns 1 and 2, and the find
    // button in column 3. The code widgets are not placed in the grid.
    const auto chosenRow = [&](int row, QWidget* label, const ChosenField& f) {
        rows->addWidget(label, row, 0, Qt::AlignRight);
        rows->addWidget(f.name, row, 1, 1, 2);
        rows->addWidget(f.find, row, 3);
    };
    chosenRow(0, itemLabel_, item_);
    chosenRow(1, new QLabel(caption + QStringLiteral("帐号："), this), account_);
    chosenRow(2, new QLabel(QStringLiteral("经办职员："), this), handler_);
    // Called after the rows are filled, since layOut inserts this grid into the dialog's layout.
    layOut(caption, QStringLiteral("收支编号："), rows);

    connect(item_.find, &QPushButton::clicked, this, &Tgongshi_in_frm::chooseItem);
    // Errors raised while choosing an account are shown by RunShowingErrors.
    connect(account_.find, &QPushButton::clicked, this, [this] {
        widgets::RunShowingErrors(this, [&] {
            ChooseAccount(host_, this, basedata::ChooserOpener::CompanyMoneyEntry, account_);
        });
    });
}

void Tgongshi_in_frm::chooseItem() {
    widgets::RunShowingErrors(this, [&] {
        Tgongshi_inout_set_frm list(host_.db, this);
        // KindText(kind_) limits the chooser to this screen's kind. The receiver's copy of item_
        // takes "编号" and "收支项目名称".
        list.chooseItemOfKind(KindText(kind_), [item = item_](const basedata::Handover& h) {
            item.set(h.value(QStringLiteral("编号")), h.value(QStringLiteral("收支项目名称")));
        });
        list.exec();
    });
}

// Maps the field name reported by a save result to the widget that should get focus. The item and
// account go to their find buttons, because the name fields take no focus; other names go to the
// base.
QWidget* Tgongshi_in_frm::fieldFor(const QString& name) const {
    if (name == ItemField) return item_.find;
    if (name == AccountField) return account_.find;
    return MovementDialog::fieldFor(name);
}

void Tgongshi_in_frm::save() {
    // The values follow MovementInput's member order. The amount is passed as text and checked by
    // SaveMovement.
    const MovementInput in{kind_,
                           number_->text(),
                           date_->date(),
                           item_.codeText(),
                           account_.codeText(),
                           account_.nameText(),
                           handler_.codeText(),
                           handler_.nameText(),
                           amount_.amount->text(),
                           memo_->toPlainText()};
    basedata::EntryResult result;
    // A failure raised while saving is shown, and the dialog stays open.
    if (!widgets::RunShowingErrors(this, [&] { result = SaveMovement(host_.db, in); })) return;
    // A refused save shows its message and focuses the named field; the dialog stays open for a
    // correction.
    if (refused(result)) return;
    // The number returned by the save replaces the proposed one, and the voucher prints this
    // number.
    savedNumber_ = result.code;
    number_->setText(savedNumber_);
    // The question defaults to No. When printing is chosen, it happens before the save message and
    // before the dialog closes.
    if (QMessageBox::question(
            this, QStringLiteral("「询问」"), QStringLiteral("单据成功保存，现在就打印 ？"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
        printVoucher(in);
    widgets::ShowMessage(this, result.message);
    accept();
}

bool Tgongshi_in_frm::askToPrint() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("「询问」"),
                    QStringLiteral("单据成功保存，现在就打印 ？"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    return box.exec() == QMessageBox::Yes;
}

// The voucher takes savedNumber_ rather than in.number, the company name from the session, and the
// item's shown name. The amount text is parsed again through CheckAmount.
void Tgongshi_in_frm::printVoucher(const MovementInput& saved) {
    Tpri_in_out_frm voucher(host_.home,
                            MakeVoucher(EntryCaption(kind_), host_.session.CompanyName, saved.date,
                                        savedNumber_, saved.handlerName.trimmed(), item_.nameText(),
                                        CheckAmount(saved.amountText).amount, saved.memo),
                            this);
    voucher.preview();
}

}  // namespace finance::ui
