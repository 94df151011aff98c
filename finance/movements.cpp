// Saving and deleting company money movements.
#include "finance/movements.h"

#include "data/codes.h"
#include "finance/items.h"
#include "users/login.h"

namespace finance {

namespace {

const QString HandlerMissingText = QStringLiteral("请选择经办职员！");
const QString AmountText = QStringLiteral("金额必须是大于0的数字！");

const QString InsertMovement = QStringLiteral(
    "insert into gongshizijin "
    "(bianhao,itemnamebianhao,riqi,jine,jingbanrenbianhao,zhaiyao,leibie,zhanghaobianhao) "
    "values (:bianhao,:itemnamebianhao,:riqi,:jine,:jingbanrenbianhao,:zhaiyao,:leibie,"
    ":zhanghaobianhao)");

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

// Counts the trimmed memo, so surrounding spaces don't count toward MemoLimit; 101 characters give
// the refusal with the limit filled in.
QString memoRefusal(const QString& memo) {
    if (memo.trimmed().size() <= MemoLimit) return {};
    return QStringLiteral("[摘要]栏不能超过%1字！").arg(MemoLimit);
}

// The number as given, or the next free one when it is empty or already used.
QString freeNumber(data::Database& db, const QString& given) {
    const QString number = given.trimmed();
    if (!number.isEmpty() &&
        db.scalar(QStringLiteral("select top 1 bianhao from gongshizijin where bianhao=:bianhao"),
                  {{"bianhao", number}})
            .isNull())
        return number;
    return NextMovementNumber(db);
}

// One gongshizijin row, its members in the order of InsertMovement's columns.
struct Row {
    QString itemCode;
    QDate date;
    data::Money amount;  // signed
    QString handlerCode;
    QString memo;
    QString kind;
    QString accountCode;
};

void insertRow(data::Database& db, const QString& number, const Row& r) {
    db.exec(InsertMovement, {{"bianhao", number},
                             {"itemnamebianhao", r.itemCode},
                             {"riqi", r.date},
                             {"jine", r.amount},
                             {"jingbanrenbianhao", r.handlerCode},
                             {"zhaiyao", r.memo},
                             {"leibie", r.kind},
                             {"zhanghaobianhao", r.accountCode}});
}

}  // namespace

QString KindText(MoneyKind kind) {
    return kind == MoneyKind::Income ? IncomeKind : ExpenseKind;
}

QString EntryCaption(MoneyKind kind) {
    return kind == MoneyKind::Income ? QStringLiteral("公司收入") : QStringLiteral("公司支出");
}

QString ItemLabel(MoneyKind kind) {
    return kind == MoneyKind::Income ? QStringLiteral("收入项目") : QStringLiteral("支出项目");
}

// The administrator gets an empty handler, so SaveMovement and SaveTransfer refuse until a staff
// member is chosen.
Handler DefaultHandler(const QString& userCode, const QString& userName) {
    if (userName == users::AdministratorName) return {};
    return {userCode, userName};
}

QString NextMovementNumber(data::Database& db, const QDate& today) {
    return data::NextDocNo(db, QStringLiteral("bianhao"), QStringLiteral("gongshizijin"),
                           QStringLiteral("sz"), today);
}

// Text that fails to parse, or parses to a value not above data::Money(), gives the refusal and a
// default amount; "0", "-5" and "abc" are all refused.
AmountCheck CheckAmount(const QString& text) {
    const std::optional<data::Money> amount = data::Money::parse(text);
    if (!amount || *amount <= data::Money()) return {{}, AmountText};
    return {*amount, {}};
}

basedata::EntryResult SaveMovement(data::Database& db, const MovementInput& in) {
    using basedata::EntryResult;
    // Checks run in screen order, and the first failure returns with the field to focus. A blank
    // name or a blank code alone is enough to refuse.
    if (isBlank(in.accountName) || isBlank(in.accountCode))
        return EntryResult::refused(QStringLiteral("请选择收入或者支出的帐号！"), AccountField);
    if (isBlank(in.handlerName) || isBlank(in.handlerCode))
        return EntryResult::refused(HandlerMissingText, HandlerField);
    if (isBlank(in.itemCode))
        return EntryResult::refused(QStringLiteral("请收入或支出项目！"), ItemField);
    const AmountCheck amount = CheckAmount(in.amountText);
    if (!amount.refusal.isEmpty()) return EntryResult::refused(amount.refusal, AmountField);
    if (const QString refusal = memoRefusal(in.memo); !refusal.isEmpty())
        return EntryResult::refused(refusal, MemoField);

    // The free-number lookup and the insert are committed together.
    data::Transaction tx(db);
    const QString number = freeNumber(db, in.number);
    // The amount is stored signed by kind: an expense typed as 50 is written as -50, an income as
    // 50.
    insertRow(
        db, number,
        {in.itemCode.trimmed(), in.date,
         in.kind == MoneyKind::Income ? amount.amount : -amount.amount, in.handlerCode.trimmed(),
         in.memo.trimmed(), KindText(in.kind), in.accountCode.trimmed()});
    tx.commit();
    // Returns the number actually used, which can differ from the one on the form.
    return EntryResult::done(QStringLiteral("保存成功！"), number);
}

basedata::EntryResult SaveTransfer(data::Database& db, const TransferInput& in) {
    using basedata::EntryResult;
    if (isBlank(in.fromName) || isBlank(in.fromCode))
        return EntryResult::refused(QStringLiteral("请选择转出帐号！"), FromAccountField);
    if (isBlank(in.handlerName) || isBlank(in.handlerCode))
        return EntryResult::refused(HandlerMissingText, HandlerField);
    if (isBlank(in.toName) || isBlank(in.toCode))
        return EntryResult::refused(QStringLiteral("请选择转入帐号！"), ToAccountField);
    // Codes are compared trimmed and case-insensitively, so "a01" and " A01" count as the same
    // account.
    if (in.fromCode.trimmed().compare(in.toCode.trimmed(), Qt::CaseInsensitive) == 0)
        return EntryResult::refused(QStringLiteral("转出帐号和转入帐号不能是同一个帐号！"),
                                    ToAccountField);
    const AmountCheck amount = CheckAmount(in.amountText);
    if (!amount.refusal.isEmpty()) return EntryResult::refused(amount.refusal, AmountField);
    if (const QString refusal = memoRefusal(in.memo); !refusal.isEmpty())
        return EntryResult::refused(refusal, MemoField);

    data::Transaction tx(db);
    // The transfer item is found or created inside the same transaction as the two rows.
    const QString item = EnsureTransferItem(db);
    const QString number = freeNumber(db, in.number);
    const QString memo = in.memo.trimmed();
    const QString handler = in.handlerCode.trimmed();
    // The transfer-out row: moving 200 from A to B writes -200 on A as an expense, its memo
    // prefixed with B's name.
    insertRow(db, number,
              {item, in.date, -amount.amount, handler,
               QStringLiteral("收款帐号：") + in.toName.trimmed() + memo, ExpenseKind,
               in.fromCode.trimmed()});
    // The transfer-in row under the same number: +200 on B as an income, memo prefixed with A's
    // name. The pair sums to zero across the two accounts.
    insertRow(db, number,
              {item, in.date, amount.amount, handler,
               QStringLiteral("付款帐号：") + in.fromName.trimmed() + memo, IncomeKind,
               in.toCode.trimmed()});
    tx.commit();
    return EntryResult::done(QStringLiteral("保存成功！"), number);
}

basedata::Question DeleteMovementQuestion() {
    return {QStringLiteral("询问：要删除此条收支明细吗？"),
            QStringLiteral("真的要删除这条条收支明细吗？")};
}

basedata::EntryResult DeleteMovement(data::Database& db, const QString& number) {
    // A blank number is refused before any statement runs. Otherwise every row with the number
    // goes, so a transfer loses both its rows.
    const QString bianhao = number.trimmed();
    if (bianhao.isEmpty()) return basedata::EntryResult::refused(basedata::NothingToDeleteText);
    data::Transaction tx(db);
    db.exec(QStringLiteral("delete * from gongshizijin where bianhao=:bianhao"),
            {{"bianhao", bianhao}});
    tx.commit();
    return basedata::EntryResult::done(basedata::DeletedText);
}

}  // namespace finance
