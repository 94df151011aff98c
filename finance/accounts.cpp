// Company account operations over table zhanghao, and the balances over gongshizijin.
#include "finance/accounts.h"

#include "data/codes.h"

namespace finance {

namespace {

const QString DuplicateText = QStringLiteral("此\"收入支出帐号\"已经输入，请检查！");
const QString NameFocus = QStringLiteral("收支帐号名称");

// Account codes are made by data::NextCode over zhanghao.bianhao with the prefix "ZH".
QString nextCode(data::Database& db) {
    return data::NextCode(db, QStringLiteral("bianhao"), QStringLiteral("zhanghao"),
                          QStringLiteral("ZH"));
}

// A lookup that finds no row gives a null scalar, so a non-null result means a matching row
// exists.
bool exists(data::Database& db, const QString& sql, const data::Params& params) {
    return !db.scalar(sql, params).isNull();
}

}  // namespace

// The column aliases are the headings the account list shows.
data::ResultSet LoadAccounts(data::Database& db) {
    return db.query(
        QStringLiteral("select bianhao as 编号,itemname as 收支帐号名称 from zhanghao "));
}

AccountInput NewAccountInput(data::Database& db) {
    return {nextCode(db), {}};
}

AccountInput LoadAccount(data::Database& db, const QString& code) {
    const data::ResultSet rows = db.query(
        QStringLiteral("select bianhao,itemname from zhanghao where bianhao=:bh"), {{"bh", code}});
    // An unknown code gives an input with both fields empty.
    if (rows.isEmpty()) return {};
    return {rows.text(0, u"bianhao"), rows.text(0, u"itemname")};
}

basedata::EntryResult AddAccount(data::Database& db, const AccountInput& in) {
    const QString name = in.name.trimmed();
    if (name.isEmpty())
        return basedata::EntryResult::refused(QStringLiteral("收入支出帐号名称不能为空"),
                                              NameFocus);
    // The duplicate check, the choice of code and the insert all run inside this transaction,
    // which is committed only after the insert.
    data::Transaction tx(db);
    if (exists(db, QStringLiteral("select top 1 bianhao from zhanghao where itemname=:itemname"),
               {{"itemname", name}}))
        return basedata::EntryResult::refused(DuplicateText);
    // A blank code, or one another account has taken since the form was opened, is replaced by the
    // next generated code, and the result returns that code.
    QString code = in.code.trimmed();
    if (code.isEmpty() ||
        exists(db, QStringLiteral("select top 1 bianhao from zhanghao where bianhao=:bh"),
               {{"bh", code}}))
        code = nextCode(db);
    db.exec(QStringLiteral("insert into zhanghao (bianhao,itemname) values (:bianhao,:itemname)"),
            {{"bianhao", code}, {"itemname", name}});
    tx.commit();
    return basedata::EntryResult::done(basedata::AddedText, code);
}

basedata::EntryResult EditAccount(data::Database& db, const AccountInput& in) {
    const QString name = in.name.trimmed();
    if (name.isEmpty())
        return basedata::EntryResult::refused(QStringLiteral("收支帐号名称不能为空"), NameFocus);
    const QString code = in.code.trimmed();
    data::Transaction tx(db);
    // The account's own row is excluded by bianhao<>:bh, so saving with an unchanged name passes
    // the check.
    if (exists(db,
               QStringLiteral("select top 1 bianhao from zhanghao where itemname=:itemname and "
                              "bianhao<>:bh"),
               {{"itemname", name}, {"bh", code}}))
        return basedata::EntryResult::refused(DuplicateText);
    db.exec(QStringLiteral("update zhanghao set itemname=:itemname  where bianhao=:bh "),
            {{"itemname", name}, {"bh", code}});
    tx.commit();
    return basedata::EntryResult::done(basedata::ChangedText, code);
}

QString CheckAccountDeletion(data::Database& db, const QString& code) {
    const QString bh = code.trimmed();
    // A blank code is refused with the general nothing-to-delete text before any lookup.
    if (bh.isEmpty()) return basedata::NothingToDeleteText;
    if (exists(db,
               QStringLiteral("select top 1 bianhao from gongshizijin where "
                              "zhanghaobianhao=:zhanghaobianhao"),
               {{"zhanghaobianhao", bh}}))
        return QStringLiteral("此\"收支帐号名称\"已经发生过操作，不能删除！");
    return {};
}

basedata::Question DeleteAccountQuestion(const QString& code, const QString& name) {
    return {QStringLiteral("询问：要删除此\"收支帐号名称\"吗？"), code + u'\n' + name};
}

basedata::EntryResult DeleteAccount(data::Database& db, const QString& code) {
    data::Transaction tx(db);
    // The check runs again inside the transaction, so a movement recorded after the question was
    // asked still blocks the delete.
    const QString refusal = CheckAccountDeletion(db, code);
    if (!refusal.isEmpty()) return basedata::EntryResult::refused(refusal);
    db.exec(QStringLiteral("delete from zhanghao where  bianhao=:bh"), {{"bh", code.trimmed()}});
    tx.commit();
    return basedata::EntryResult::done(basedata::DeletedText);
}

data::ResultSet LoadAccountBalances(data::Database& db) {
    // The plain join drops accounts without movements, and jine is summed as stored, signs
    // included, grouped per account code and name.
    return db.query(QStringLiteral(
        "select zhanghao.bianhao,zhanghao.itemname as 收支帐号名称,sum(gongshizijin.jine) as "
        "剩余金额 from gongshizijin,zhanghao  where   "
        "zhanghao.bianhao=gongshizijin.zhanghaobianhao group by "
        "zhanghao.bianhao,zhanghao.itemname"));
}

}  // namespace finance
