// Company money movements (table gongshizijin): one income or expense, a transfer between two
// company accounts, and deleting a movement. Income rows hold positive amounts, expense rows
// negative ones; an account's balance is the sum of its rows.
#pragma once

#include <QDate>

#include "basedata/entry_result.h"
#include "data/database.h"

namespace finance {

enum class MoneyKind { Income, Expense };

// "收入" / "支出", as stored in gongshizijin.leibie.
QString KindText(MoneyKind kind);
// The entry screen's caption: "公司收入" / "公司支出".
QString EntryCaption(MoneyKind kind);
// The entry screen's item label: "收入项目" / "支出项目".
QString ItemLabel(MoneyKind kind);

// The longest memo the entry and transfer screens take.
inline constexpr int MemoLimit = 100;
inline const QString MemoHint = QStringLiteral("提示：[摘要]栏请不要超过100字。");

// Field names a refusal focuses.
inline const QString ItemField = QStringLiteral("item");
inline const QString AccountField = QStringLiteral("account");
inline const QString FromAccountField = QStringLiteral("from");
inline const QString ToAccountField = QStringLiteral("to");
inline const QString HandlerField = QStringLiteral("handler");
inline const QString AmountField = QStringLiteral("amount");
inline const QString MemoField = QStringLiteral("memo");

// The handling staff member a new movement starts with: the logged-in staff member, or no one
// for the administrator, who must choose one.
struct Handler {
    QString code;
    QString name;
};
Handler DefaultHandler(const QString& userCode, const QString& userName);

// The next movement number of the day: "sz" + yymmdd + six digits.
QString NextMovementNumber(data::Database& db, const QDate& today = QDate::currentDate());

// One income or expense as the entry screen holds it. Names are what the screen shows; the
// checks read them as the old screen did, the row stores the codes.
struct MovementInput {
    MoneyKind kind = MoneyKind::Income;
    QString number;
    QDate date;
    QString itemCode;
    QString accountCode;
    QString accountName;
    QString handlerCode;
    QString handlerName;
    QString amountText;  // as typed
    QString memo;
};

// Writes the movement after its checks (account, handler, item, an amount above 0, the memo's
// length). A number taken meanwhile is replaced by the next free one (returned as `code`).
basedata::EntryResult SaveMovement(data::Database& db, const MovementInput& input);

struct TransferInput {
    QString number;
    QDate date;
    QString fromCode;
    QString fromName;
    QString toCode;
    QString toName;
    QString handlerCode;
    QString handlerName;
    QString amountText;
    QString memo;
};

// Writes a transfer as two rows with one number under the transfer item, in one transaction: an
// expense of the transfer-out account and an income of the transfer-in account. Refused when an
// account or the handler is missing, both accounts are the same or the amount is not above 0.
basedata::EntryResult SaveTransfer(data::Database& db, const TransferInput& input);

// The amount typed into an entry or transfer screen: a refusal when it is no number above 0.
struct AmountCheck {
    data::Money amount;
    QString refusal;
};
AmountCheck CheckAmount(const QString& text);

basedata::Question DeleteMovementQuestion();
// Deletes every row with this number (both rows of a transfer) in one transaction.
basedata::EntryResult DeleteMovement(data::Database& db, const QString& number);

}  // namespace finance
