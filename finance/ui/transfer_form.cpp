// The transfer screen: the account each side and saving the two rows.
#include "finance/ui/transfer_form.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "finance/items.h"
#include "finance/movements.h"
#include "widgets/entry_helpers.h"
#include "widgets/messages.h"

namespace finance::ui {

namespace {

// A label, the code, the name and "查找" in one row.
QHBoxLayout* chosenRow(QWidget* parent, const QString& codeLabel, const ChosenField& f) {
    // The name field takes the row's spare width (stretch 1), while the label, code and "查找" keep
    // their size. The widgets get their parent when the layout is installed on a widget.
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(codeLabel, parent));
    row->addWidget(f.code);
    row->addWidget(f.name, 1);
    row->addWidget(f.find);
    return row;
}

// Each side of the transfer gets its own titled box holding one account code row.
QGroupBox* accountBox(QWidget* parent, const QString& title, const ChosenField& f) {
    auto* box = new QGroupBox(title, parent);
    box->setLayout(chosenRow(box, QStringLiteral("帐号编号："), f));
    return box;
}

}  // namespace

// The handler chooser and both account choosers open as CompanyTransfer. Column 1 of the grid
// stretches. The two boxes span both columns; the handler's label sits right-aligned in column 0,
// with its chooser row in column 1.
Thuazhuan_frm::Thuazhuan_frm(data::Database& db, app::Session& session, const QString& home,
                             QWidget* parent)
    : MovementDialog(db, session, home, basedata::ChooserOpener::CompanyTransfer, parent),
      from_(MakeChosenField(this, QStringLiteral("from"))),
      to_(MakeChosenField(this, QStringLiteral("to"))) {
    auto* rows = new QGridLayout;
    rows->setColumnStretch(1, 1);
    rows->addWidget(accountBox(this, QStringLiteral("转出帐号"), from_), 0, 0, 1, 2);
    rows->addWidget(accountBox(this, QStringLiteral("转入帐号"), to_), 1, 0, 1, 2);
    rows->addWidget(new QLabel(QStringLiteral("经办职员："), this), 2, 0, Qt::AlignRight);
    rows->addLayout(chosenRow(this, QStringLiteral("职员编号："), handler_), 2, 1);
    layOut(TransferItemName, QStringLiteral("划转编号："), rows);

    // `side` is taken by reference, so the chosen account lands in from_ or to_ itself. Chooser
    // errors are shown, not thrown out of the click.
    const auto pick = [this](const ChosenField& side) {
        widgets::RunShowingErrors(this, [&] {
            ChooseAccount(host_, this, basedata::ChooserOpener::CompanyTransfer, side);
        });
    };
    connect(from_.find, &QPushButton::clicked, this, [this, pick] { pick(from_); });
    connect(to_.find, &QPushButton::clicked, this, [this, pick] { pick(to_); });
}

// A refusal naming either account puts the focus on that side's "查找" button; any other name goes
// to the shared fields.
QWidget* Thuazhuan_frm::fieldFor(const QString& name) const {
    if (name == FromAccountField) return from_.find;
    if (name == ToAccountField) return to_.find;
    return MovementDialog::fieldFor(name);
}

// The screen passes every field on as raw text and does no checking of its own. If saving throws
// or is refused, the screen stays open. Only a success stores the number, shows the message and
// accepts, which is what makes run() return true.
void Thuazhuan_frm::save() {
    const TransferInput in{number_->text(),     date_->date(),       from_.codeText(),
                           from_.nameText(),    to_.codeText(),      to_.nameText(),
                           handler_.codeText(), handler_.nameText(), amount_.amount->text(),
                           memo_->toPlainText()};
    basedata::EntryResult result;
    if (!widgets::RunShowingErrors(this, [&] { result = SaveTransfer(host_.db, in); })) return;
    if (refused(result)) return;
    savedNumber_ = result.code;
    widgets::ShowMessage(this, result.message);
    accept();
}

}  // namespace finance::ui
