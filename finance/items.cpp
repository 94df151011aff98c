// Income/expense item operations over table item.
#include "finance/items.h"

#include "data/codes.h"
#include "data/sql_text.h"

namespace finance {

namespace {

const QString DuplicateText = QStringLiteral("此\"收入支出项目\"已经输入，请检查！");
const QString NameFocus = QStringLiteral("收支项目名称");

// Item codes are made by data::NextCode over item.bianhao with the prefix "SZ".
QString nextCode(data::Database& db) {
    return data::NextCode(db, QStringLiteral("bianhao"), QStringLiteral("item"),
                          QStringLiteral("SZ"));
}

// The code of the item with this name; an empty text when there is none.
QString codeOfName(data::Database& db, const QString& name) {
    // When no row matches, the scalar is null and toString gives an empty text, which callers read
    // as no item.
    return db
        .scalar(QStringLiteral("select top 1 bianhao from item where itemname=:itemname"),
                {{"itemname", name}})
        .toString();
}

// The checks both forms make, with the form's own wording of the missing name; an empty text
// when the input may be written.
QString checkInput(const ItemInput& in, const QString& nameMissing) {
    // The checks run in this order and the first failure is returned, so an input missing both
    // name and pinyin reports only the name.
    if (in.name.trimmed().isEmpty()) return nameMissing;
    if (in.pinyin.trimmed().isEmpty()) return QStringLiteral("名称拼音简码不能为空");
    if (in.kind.trimmed().isEmpty()) return QStringLiteral("类别不能为空");
    return {};
}

// The code's placeholder name differs per statement, "bianhao" for the insert and "bh" for the
// update; every text is written trimmed.
data::Params itemParams(const ItemInput& in, const QString& code, const QString& codeParam) {
    return {{codeParam, code},
            {"itemname", in.name.trimmed()},
            {"py", in.pinyin.trimmed()},
            {"leibie", in.kind.trimmed()}};
}

}  // namespace

// These are the fixed kinds the forms offer, whatever the table holds.
QStringList ItemKinds() {
    return {IncomeKind, ExpenseKind};
}

// These are the distinct leibie values found in the table; ColumnValueList drops empty ones.
QStringList LoadItemKinds(data::Database& db) {
    return data::ColumnValueList(db, QStringLiteral("leibie"), QStringLiteral("item"), {}, true);
}

data::ResultSet LoadItems(data::Database& db, const QString& kind) {
    const QString select = QStringLiteral(
        "select bianhao as 编号,itemname as 收支项目名称,py as 名称拼音简码,leibie as 类别 "
        "from item");
    // An empty kind lists every item; otherwise only items of that kind are listed, with the kind
    // passed as a parameter.
    if (kind.isEmpty()) return db.query(select);
    return db.query(select + QStringLiteral(" where leibie =:leibie "), {{"leibie", kind}});
}

ItemInput NewItemInput(data::Database& db, const QString& kind) {
    // The kind passed in is preset, so a form opened from a filtered list starts in that kind.
    return {nextCode(db), {}, {}, kind};
}

ItemInput LoadItem(data::Database& db, const QString& code) {
    const data::ResultSet rows =
        db.query(QStringLiteral("select bianhao,itemname,py,leibie from item where bianhao=:bh"),
                 {{"bh", code}});
    if (rows.isEmpty()) return {};
    return {rows.text(0, u"bianhao"), rows.text(0, u"itemname"), rows.text(0, u"py"),
            rows.text(0, u"leibie")};
}

basedata::EntryResult AddItem(data::Database& db, const ItemInput& in) {
    const QString refusal = checkInput(in, QStringLiteral("收入支出项目名称不能为空"));
    if (!refusal.isEmpty()) return basedata::EntryResult::refused(refusal, NameFocus);
    data::Transaction tx(db);
    // The duplicate test uses the trimmed name, the same text the insert writes.
    if (!codeOfName(db, in.name.trimmed()).isEmpty())
        return basedata::EntryResult::refused(DuplicateText);
    // A blank code, or one already in use, is replaced by the next generated code, and the result
    // returns that code.
    QString code = in.code.trimmed();
    if (code.isEmpty() ||
        !db.scalar(QStringLiteral("select top 1 bianhao from item where bianhao=:bh"),
                   {{"bh", code}})
             .isNull())
        code = nextCode(db);
    db.exec(QStringLiteral("insert into item (bianhao,itemname,py,leibie) values "
                           "(:bianhao,:itemname,:py,:leibie)"),
            itemParams(in, code, QStringLiteral("bianhao")));
    tx.commit();
    return basedata::EntryResult::done(basedata::AddedText, code);
}

basedata::EntryResult EditItem(data::Database& db, const ItemInput& in) {
    const QString refusal = checkInput(in, QStringLiteral("收支项目名称不能为空"));
    if (!refusal.isEmpty()) return basedata::EntryResult::refused(refusal, NameFocus);
    const QString code = in.code.trimmed();
    data::Transaction tx(db);
    // Excluding the item's own code lets it keep its name while its pinyin or kind change.
    if (!db.scalar(QStringLiteral("select top 1 bianhao from item where itemname=:itemname and "
                                  "bianhao<>:bh"),
                   {{"itemname", in.name.trimmed()}, {"bh", code}})
             .isNull())
        return basedata::EntryResult::refused(DuplicateText);
    db.exec(QStringLiteral(
                "update item set itemname=:itemname,py=:py,leibie=:leibie  where bianhao=:bh "),
            itemParams(in, code, QStringLiteral("bh")));
    tx.commit();
    return basedata::EntryResult::done(basedata::ChangedText, code);
}

QString CheckItemDeletion(data::Database& db, const QString& code) {
    const QString bh = code.trimmed();
    if (bh.isEmpty()) return basedata::NothingToDeleteText;
    // The name is read first, so the transfer item is protected even when no movement uses it; an
    // unknown code gives an empty name and falls through to the movement check.
    const QString name =
        db.scalar(QStringLiteral("select itemname from item where bianhao=:bh"), {{"bh", bh}})
            .toString();
    if (name == TransferItemName) return QStringLiteral("公司帐号之间划转不能删除！");
    // Any gongshizijin row that refers to the item through itemnamebianhao blocks the delete.
    if (!db.scalar(QStringLiteral("select top 1 bianhao from gongshizijin where "
                                  "itemnamebianhao=:itemnamebianhao"),
                   {{"itemnamebianhao", bh}})
             .isNull())
        return QStringLiteral("此\"收支项目名称\"已经发生过操作，不能删除！");
    return {};
}

basedata::Question DeleteItemQuestion(const QString& code, const QString& name) {
    return {QStringLiteral("询问：要删除此\"收支项目名称\"吗？"), code + u'\n' + name};
}

basedata::EntryResult DeleteItem(data::Database& db, const QString& code) {
    data::Transaction tx(db);
    // The check is repeated inside the transaction, so a refusal can still come after the question
    // was answered.
    const QString refusal = CheckItemDeletion(db, code);
    if (!refusal.isEmpty()) return basedata::EntryResult::refused(refusal);
    db.exec(QStringLiteral("delete from item where  bianhao=:bh"), {{"bh", code.trimmed()}});
    tx.commit();
    return basedata::EntryResult::done(basedata::DeletedText);
}

QString EnsureTransferItem(data::Database& db) {
    data::Transaction tx(db);
    // The item is looked up by name and created only when absent, so repeated calls return one
    // code; a created row gets only bianhao and itemname, and py and leibie are not written.
    QString code = codeOfName(db, TransferItemName);
    if (code.isEmpty()) {
        code = nextCode(db);
        db.exec(QStringLiteral("insert into item (bianhao,itemname) values (:bianhao,:itemname)"),
                {{"bianhao", code}, {"itemname", TransferItemName}});
    }
    tx.commit();
    return code;
}

}  // namespace finance
