// Supplier operations over ghsinfo.
#include "basedata/suppliers.h"

#include "data/codes.h"

namespace basedata {

namespace {

const QString NameMissingText = QStringLiteral("供货商名称不能为空");
// Used as the focus target of every name refusal.
const QString NameFocus = QStringLiteral("供货商名称");

QString nextCode(data::Database& db) {
    return data::NextCode(db, QStringLiteral("编号"), QStringLiteral("ghsinfo"),
                          QStringLiteral("GHS"));
}

}  // namespace

data::ResultSet LoadSupplierList(data::Database& db) {
    return db.query(QStringLiteral(
        "select 编号,供货商名称,名称拼音间码,联系电话,手机号码,其他联系方式,备注 from ghsinfo"));
}

SupplierInput NewSupplierInput(data::Database& db) {
    SupplierInput in;
    in.code = nextCode(db);
    return in;
}

SupplierInput LoadSupplier(data::Database& db, const QString& code) {
    // Takes row 0 of the result, so an unknown code gives the helper an empty result.
    return ContactFromRow(db.query(QStringLiteral("select 编号,供货商名称,名称拼音间码,联系电话,"
                                                  "手机号码,其他联系方式,备注 from ghsinfo "
                                                  "where 编号=:bh"),
                                   {{"bh", code}}),
                          0, u"供货商名称", u"名称拼音间码");
}

EntryResult AddSupplier(data::Database& db, const SupplierInput& in) {
    // Tested after trimming: a name of blanks would be stored as an empty name.
    const QString name = in.name.trimmed();
    if (name.isEmpty()) return EntryResult::refused(NameMissingText, NameFocus);
    // A blank or taken code is replaced by the next GHS code, inside the same transaction as the
    // insert. The supplier's name is not checked for duplicates here.
    data::Transaction tx(db);
    QString code = in.code.trimmed();
    if (code.isEmpty() ||
        !db.scalar(QStringLiteral("select 编号 from ghsinfo where 编号=:bh"), {{"bh", code}})
             .isNull())
        code = nextCode(db);
    db.exec(QStringLiteral("insert into ghsinfo (编号,供货商名称,名称拼音间码,联系电话,手机号码,"
                           "其他联系方式,备注) values (:bh,:ghsmc,:py,:lxdh,:sjhm,:qtlxfs,:bz)"),
            ContactParams(in, code, QStringLiteral("ghsmc")));
    tx.commit();
    return EntryResult::done(AddedText, code);
}

EntryResult EditSupplier(data::Database& db, const SupplierInput& in) {
    const QString name = in.name.trimmed();
    if (name.isEmpty()) return EntryResult::refused(NameMissingText, NameFocus);
    const QString code = in.code.trimmed();
    data::Transaction tx(db);
    // Every row with the same trimmed name is fetched. Any row whose code differs from this
    // supplier's, ignoring case, refuses the edit, so keeping one's own name (code "ghs000001"
    // against "GHS000001") passes.
    const data::ResultSet same = db.query(
        QStringLiteral("select * from ghsinfo where 供货商名称=:ghsmc"), {{"ghsmc", name}});
    for (int r = 0; r < same.rowCount(); ++r) {
        if (same.text(r, u"编号").compare(code, Qt::CaseInsensitive) != 0)
            return EntryResult::refused(QStringLiteral("此供货商已经输入，请检查！"), NameFocus);
    }
    db.exec(QStringLiteral("update ghsinfo set 供货商名称=:ghsmc,名称拼音间码=:py,联系电话=:lxdh,"
                           "手机号码=:sjhm,其他联系方式=:qtlxfs,备注=:bz  where 编号=:bh "),
            ContactParams(in, code, QStringLiteral("ghsmc")));
    tx.commit();
    return EntryResult::done(ChangedText, code);
}

QString CheckSupplierDeletion(data::Database& db, const QString& code) {
    const QString bh = code.trimmed();
    if (bh.isEmpty()) return NothingToDeleteText;
    // Any xf row naming this supplier blocks the deletion.
    if (!db.query(QStringLiteral("select * from xf where ghsbianhao=:ghsbh"), {{"ghsbh", bh}})
             .isEmpty())
        return QStringLiteral("此供货商已经发生消费，不能删除！");
    return {};
}

Question DeleteSupplierQuestion(const QString& code, const QString& name) {
    return {QStringLiteral("询问：要删除此供货商吗？"), code + u'\n' + name};
}

EntryResult DeleteSupplier(data::Database& db, const QString& code) {
    // The check and the delete share one transaction; a refusal returns before commit, so nothing
    // is deleted.
    data::Transaction tx(db);
    const QString refusal = CheckSupplierDeletion(db, code);
    if (!refusal.isEmpty()) return EntryResult::refused(refusal);
    db.exec(QStringLiteral("delete from ghsinfo where  编号=:bh"), {{"bh", code.trimmed()}});
    tx.commit();
    return EntryResult::done(DeletedText);
}

}  // namespace basedata
