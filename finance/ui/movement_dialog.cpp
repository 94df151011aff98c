// The shared frame of the income/expense and transfer screens.
#include "finance/ui/movement_dialog.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "finance/movements.h"
#include "widgets/entry_helpers.h"
#include "widgets/messages.h"
#include "widgets/title_panel.h"

namespace finance::ui {

// Every widget is created here with this dialog as parent, but they are placed only when a
// subclass calls layOut with its own rows. The date starts at today.
MovementDialog::MovementDialog(data::Database& db, app::Session& session, const QString& home,
                               basedata::ChooserOpener opener, QWidget* parent)
    : QDialog(parent),
      host_{db, session, home},
      number_(new QLineEdit(this)),
      company_(new QLineEdit(this)),
      date_(new QDateEdit(QDate::currentDate(), this)),
      handler_(MakeChosenField(this, QStringLiteral("handler"))),
      amount_(MakeAmountFields(this)),
      memo_(MakeMemo(this)),
      ok_(new QPushButton(QStringLiteral("确定"), this)),
      cancel_(new QPushButton(QStringLiteral("取消"), this)) {
    number_->setObjectName(QStringLiteral("number"));
    company_->setObjectName(QStringLiteral("company"));
    date_->setObjectName(QStringLiteral("date"));
    ok_->setObjectName(QStringLiteral("ok"));
    cancel_->setObjectName(QStringLiteral("cancel"));
    // Number and company are shown but not edited, and focus skips them.
    for (QLineEdit* shown : {number_, company_}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));

    // Proposes the next movement number. If that read fails, the error is shown and the field
    // stays empty.
    widgets::RunShowingErrors(this, [&] { number_->setText(NextMovementNumber(db)); });
    company_->setText(session.CompanyName);
    // DefaultHandler derives the initial handler from the logged-in user's code and name.
    const Handler handler = DefaultHandler(session.CurrentUserCode, session.CurrentUserName);
    handler_.set(handler.code, handler.name);

    // opener is captured by value and passed on to the staff chooser, which fills handler_.
    connect(handler_.find, &QPushButton::clicked, this, [this, opener] {
        widgets::RunShowingErrors(this, [&] { ChooseHandler(host_, this, opener, handler_); });
    });
    // The lambda calls save() at click time, when the object is complete, so the subclass's
    // override runs.
    connect(ok_, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves the focus on. Because layOut takes auto-default off both buttons, Enter does not
    // press "确定".
    widgets::EnterMovesFocus::install(this);
}

// The subclass constructor calls this once. From top to bottom it stacks the title band, the
// number, company and date, the subclass's rows, the amount box, the memo and the buttons.
void MovementDialog::layOut(const QString& caption, const QString& numberLabel, QGridLayout* rows) {
    setWindowTitle(caption);
    auto* head = new QGridLayout;
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    head->addWidget(new QLabel(numberLabel, this), 0, 0, Qt::AlignRight);
    head->addWidget(number_, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("公司名称"), this), 0, 2, Qt::AlignRight);
    head->addWidget(company_, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("日期："), this), 1, 0, Qt::AlignRight);
    head->addWidget(date_, 1, 1);

    // The amount gets stretch 1 and the words get stretch 2, so the words field is about twice as
    // wide.
    auto* money = new QGroupBox(QStringLiteral("金额"), this);
    auto* moneyRow = new QHBoxLayout(money);
    moneyRow->addWidget(new QLabel(QStringLiteral("小写"), money));
    moneyRow->addWidget(amount_.amount, 1);
    moneyRow->addWidget(new QLabel(QStringLiteral("大写"), money));
    moneyRow->addWidget(amount_.words, 2);

    auto* memo = new QGridLayout;
    memo->setColumnStretch(1, 1);
    // The newline stacks the two characters of the label one above the other beside the memo.
    auto* memoLabel = new QLabel(QStringLiteral("摘\n要"), this);
    memoLabel->setAlignment(Qt::AlignCenter);
    memo->addWidget(memoLabel, 0, 0);
    memo->addWidget(memo_, 0, 1);
    memo->addWidget(new QLabel(MemoHint, this), 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {ok_, cancel_}) {
        // Neither button becomes the default, so Enter keeps moving the focus instead of
        // confirming.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new widgets::TitlePanel(caption, this));
    layout->addLayout(head);
    layout->addLayout(rows);
    layout->addWidget(money);
    layout->addLayout(memo);
    layout->addLayout(buttons);
    setMinimumWidth(640);
    // Focus starts at the date, the first field that can be edited.
    date_->setFocus();
}

bool MovementDialog::refused(const basedata::EntryResult& result) {
    if (result.ok) return false;
    widgets::ShowMessage(this, result.message);
    if (QWidget* w = fieldFor(result.focus)) w->setFocus();
    return true;
}

// The mapping for the shared fields. Subclasses check their own names first and fall back here.
QWidget* MovementDialog::fieldFor(const QString& name) const {
    if (name == HandlerField) return handler_.find;
    if (name == AmountField) return amount_.amount;
    if (name == MemoField) return memo_;
    return nullptr;
}

}  // namespace finance::ui
