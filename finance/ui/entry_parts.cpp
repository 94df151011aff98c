// The shared parts of the income/expense and transfer screens.
#include "finance/ui/entry_parts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "data/pinyin/amount_in_words.h"
#include "finance/movements.h"
#include "finance/ui/account_screens.h"
#include "users/ui/staff_screens.h"
#include "widgets/entry_helpers.h"

namespace finance::ui {

namespace {

// Builds a read-only line edit for a value that is picked through a chooser rather than typed.
// MakeChosenField and MakeAmountFields both use it, so every shown value has the same look and
// focus behaviour.
QLineEdit* readOnlyEdit(QWidget* parent, const QString& objectName) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    // Shown values are chosen, not typed: the focus passes them by.
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

}  // namespace

// Writes the code and the name together, so the code and the visible name describe the same
// record. The method can be const because it changes only the pointed-to widgets, which lets
// by-value copies captured in receivers call it.
void ChosenField::set(const QString& codeText, const QString& nameText) const {
    code->setText(codeText);
    name->setText(nameText);
}

QString ChosenField::codeText() const {
    return code->text();
}

QString ChosenField::nameText() const {
    return name->text();
}

// Object names are built from objectName: "item" gives itemCode, itemName and itemFind. The struct
// holds plain pointers to widgets owned by parent, so copies of it can be captured by value.
ChosenField MakeChosenField(QWidget* parent, const QString& objectName) {
    ChosenField f;
    f.code = readOnlyEdit(parent, objectName + QStringLiteral("Code"));
    f.name = readOnlyEdit(parent, objectName + QStringLiteral("Name"));
    f.find = new QPushButton(QStringLiteral("查找"), parent);
    f.find->setObjectName(objectName + QStringLiteral("Find"));
    // Keeps the find button from becoming the dialog's default button, so Enter in the dialog does
    // not open a chooser.
    f.find->setAutoDefault(false);
    return f;
}

AmountFields MakeAmountFields(QWidget* parent) {
    AmountFields f;
    f.amount = new widgets::MoneyEdit(parent);
    f.amount->setObjectName(QStringLiteral("amount"));
    f.amount->setText(QStringLiteral("0"));
    f.words = readOnlyEdit(parent, QStringLiteral("amountInWords"));
    // Enter moves the focus on, so leaving the field covers both.
    QObject::connect(f.amount, &QLineEdit::editingFinished, f.words, [f] {
        const std::optional<data::Money> amount = f.amount->money();
        // When money() yields no value, the words field is cleared rather than left showing an
        // older amount.
        f.words->setText(amount ? data::AmountInWords(*amount) : QString());
    });
    return f;
}

QPlainTextEdit* MakeMemo(QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("memo"));
    // Tab leaves the memo instead of inserting a tab character.
    memo->setTabChangesFocus(true);
    // Four lines of text plus 12 pixels: with a line spacing of 17 the memo is 17 * 4 + 12 = 80
    // pixels high.
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 4 + 12);
    return memo;
}

void ChooseHandler(ChooserHost& host, QWidget* parent, basedata::ChooserOpener opener,
                   ChosenField field) {
    // The staff chooser runs with the host's database, session and home, parented to the calling
    // screen.
    app::ActionContext ctx{host.db, host.session, host.home, parent};
    users::ui::chooseStaff(ctx, *basedata::MakeChooserCall(basedata::ChooserList::Staff, opener),
                           [field](const basedata::Handover& h) {
                               field.set(h.value(QStringLiteral("编号")),
                                         h.value(QStringLiteral("姓名")));
                           });
}

void ChooseAccount(ChooserHost& host, QWidget* parent, basedata::ChooserOpener opener,
                   ChosenField field) {
    // A local list window in choose mode. exec() blocks until it closes, and the receiver fills
    // field with "编号" and the account name before then.
    Tzhanghao_list_frm list(host.db, parent);
    list.chooseAccount(opener, [field](const basedata::Handover& h) {
        field.set(h.value(QStringLiteral("编号")), h.value(QStringLiteral("收支帐号名称")));
    });
    list.exec();
}

}  // namespace finance::ui
