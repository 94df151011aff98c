// Customer operations over khinfo.
#include "basedata/customers.h"

#include "data/codes.h"
#include "data/customer_accounts.h"

namespace basedata {

namespace {

const QString NameMissingText = QStringLiteral("客户名称不能为空");
const QString DuplicateText = QStringLiteral("此客户已经输入，请检查！");
const QString DefaultNotDeletableText = QStringLiteral("系统自定义的“普通客户”不能删除。");
const QString DefaultNotRenamableText = QStringLiteral("系统自定义的“普通客户”不能改名。");
const QString NameFocus = QStringLiteral("客户名称");

// The next free code with prefix KH over khinfo's 编号 column, in whatever form data::NextCode
// produces.
QString nextCode(data::Database& db) {
    return data::NextCode(db, QStringLiteral("编号"), QStringLiteral("khinfo"),
                          QStringLiteral("KH"));
}

// The stored name of a customer; a null variant when there is no such customer.
QVariant storedName(data::Database& db, const QString& code) {
    return db.scalar(QStringLiteral("select 客户名称 from khinfo where 编号=:bh"), {{"bh", code}});
}

}  // namespace

// The walk-in customer is left out by its name, while the chooser's rows below keep it. It can be
// picked on a document but never appears in the list for editing or deleting.
data::ResultSet LoadCustomerList(data::Database& db) {
    return db.query(QStringLiteral(
        "select 编号,客户名称,客户名称拼音间码,联系电话,手机号码,其他联系方式,备注 from khinfo "
        "where 客户名称 <> \"普通客户\""));
}

data::ResultSet LoadCustomerChooser(data::Database& db) {
    return db.query(QStringLiteral(
        "select 编号,客户名称,客户名称拼音间码,联系电话,手机号码,其他联系方式,备注 from khinfo"));
}

// The walk-in customer is made sure of before any new customer is written. The code is only a
// proposal that AddCustomer may replace.
CustomerInput NewCustomerInput(data::Database& db) {
    data::EnsureDefaultCustomer(db);
    CustomerInput in;
    in.code = nextCode(db);
    return in;
}

// The query gives at most one row per code; with none, row 0 lies outside and ContactFromRow
// returns a blank record.
CustomerInput LoadCustomer(data::Database& db, const QString& code) {
    return ContactFromRow(db.query(QStringLiteral("select 编号,客户名称,客户名称拼音间码,联系电话,"
                                                  "手机号码,其他联系方式,备注 from khinfo "
                                                  "where 编号=:bh"),
                                   {{"bh", code}}),
                          0, u"客户名称", u"客户名称拼音间码");
}

EntryResult AddCustomer(data::Database& db, const CustomerInput& in) {
    const QString name = in.name.trimmed();
    if (name.isEmpty()) return EntryResult::refused(NameMissingText, NameFocus);
    // The name check, the code check and the insert run in one transaction, committed only after
    // the insert.
    data::Transaction tx(db);
    // The trimmed name must match no stored 客户名称 exactly. This also refuses the walk-in name once
    // that customer exists, and NewCustomerInput makes sure it does.
    if (!db.query(QStringLiteral("select * from khinfo where 客户名称=:khmc"), {{"khmc", name}})
             .isEmpty())
        return EntryResult::refused(DuplicateText, NameFocus);
    QString code = in.code.trimmed();
    // An empty code, or one already held by a stored customer, is replaced by nextCode. Example:
    // the form proposed a code that another add took meanwhile, so the insert uses the next free
    // code, which is returned in the result.
    if (code.isEmpty() || !storedName(db, code).isNull()) code = nextCode(db);
    db.exec(QStringLiteral("insert into khinfo (编号,客户名称,客户名称拼音间码,联系电话,手机号码,"
                           "其他联系方式,备注) values (:bh,:khmc,:py,:lxdh,:sjhm,:qtlxfs,:bz)"),
            ContactParams(in, code, QStringLiteral("khmc")));
    tx.commit();
    return EntryResult::done(AddedText, code);
}

EntryResult EditCustomer(data::Database& db, const CustomerInput& in) {
    const QString name = in.name.trimmed();
    if (name.isEmpty()) return EntryResult::refused(NameMissingText, NameFocus);
    const QString code = in.code.trimmed();
    data::Transaction tx(db);
    // The walk-in customer is found by its name: renaming it would make the next new customer
    // form create another, and a customer renamed to it would vanish from the list.
    const bool isDefault = storedName(db, code).toString() == data::DefaultCustomerName;
    // Refuses when exactly one side is the walk-in name. The walk-in record given another name
    // gets DefaultNotRenamableText, and another customer given that name gets DuplicateText.
    // Editing the walk-in customer's phone keeps its name on both sides and passes.
    if (isDefault != (name == data::DefaultCustomerName))
        return EntryResult::refused(isDefault ? DefaultNotRenamableText : DuplicateText, NameFocus);
    db.exec(QStringLiteral("update khinfo set 客户名称=:khmc,客户名称拼音间码=:py,联系电话=:lxdh,"
                           "手机号码=:sjhm,其他联系方式=:qtlxfs,备注=:bz  where 编号=:bh "),
            ContactParams(in, code, QStringLiteral("khmc")));
    tx.commit();
    return EntryResult::done(ChangedText, code);
}

// The checks run in order (empty code, walk-in customer, any xf row with this kehubianhao), and
// the first refusal found is returned.
QString CheckCustomerDeletion(data::Database& db, const QString& code) {
    const QString bh = code.trimmed();
    if (bh.isEmpty()) return NothingToDeleteText;
    if (storedName(db, bh).toString() == data::DefaultCustomerName) return DefaultNotDeletableText;
    if (!db.query(QStringLiteral("select * from xf where kehubianhao=:khbh"), {{"khbh", bh}})
             .isEmpty())
        return QStringLiteral("此客户已经发生消费，不能删除！");
    return {};
}

Question DeleteCustomerQuestion(const QString& code, const QString& name) {
    return {QStringLiteral("询问：要删除此客户吗？"), code + u'\n' + name};
}

EntryResult DeleteCustomer(data::Database& db, const QString& code) {
    // The checks are repeated inside the transaction that deletes, so the rules hold when the row
    // is removed, not only when the question was asked.
    data::Transaction tx(db);
    const QString refusal = CheckCustomerDeletion(db, code);
    if (!refusal.isEmpty()) return EntryResult::refused(refusal);
    db.exec(QStringLiteral("delete from khinfo where  编号=:bh"), {{"bh", code.trimmed()}});
    tx.commit();
    return EntryResult::done(DeletedText);
}

}  // namespace basedata
