// Staff operations over zyinfo and the logins in users.
#include "users/staff.h"

#include "data/codes.h"

namespace users {

using basedata::EntryResult;

namespace {

// Passed with the refusals about a missing or duplicate name, together with NameFocus.
const QString NameMissingText = QStringLiteral("职员姓名不能为空");
const QString NameFocus = QStringLiteral("姓名");

// Asks data::NextCode for the next 编号 in zyinfo with the prefix "ZY".
QString nextCode(data::Database& db) {
    return data::NextCode(db, QStringLiteral("编号"), QStringLiteral("zyinfo"),
                          QStringLiteral("ZY"));
}

// The values the insert and update statements bind, all trimmed; :bh is the given code.
data::Params staffParams(const StaffInput& in, const QString& code) {
    // The same parameter set serves both the insert and the update. For the insert, the code is
    // the one AddStaff settled on, not in.code.
    return {{"bh", code},
            {"xm", in.name.trimmed()},
            {"py", in.pinyin.trimmed()},
            {"xb", in.sex.trimmed()},
            {"sfzhm", in.idCard.trimmed()},
            {"lxdh", in.phone.trimmed()},
            {"sjhm", in.mobile.trimmed()},
            {"qtlxfs", in.other.trimmed()},
            {"bz", in.remark.trimmed()}};
}

}  // namespace

QStringList StaffSexes() {
    return {QStringLiteral("男"), QStringLiteral("女")};
}

data::ResultSet LoadStaffList(data::Database& db) {
    return db.query(
        QStringLiteral("select 编号,姓名,姓名拼音间码,性别,身份证号码,联系电话,手机号码,"
                       "其他联系方式,备注 from zyinfo"));
}

// Only the code is filled. It is a proposal: AddStaff replaces it if another insert has taken it
// in the meantime.
StaffInput NewStaffInput(data::Database& db) {
    StaffInput in;
    in.code = nextCode(db);
    return in;
}

// Returns an empty StaffInput when no row has this code.
StaffInput LoadStaff(data::Database& db, const QString& code) {
    const data::ResultSet rows =
        db.query(QStringLiteral("select 编号,姓名,姓名拼音间码,性别,身份证号码,联系电话,手机号码,"
                                "其他联系方式,备注 from zyinfo where 编号=:bh"),
                 {{"bh", code}});
    if (rows.isEmpty()) return {};
    // The braced values follow the field order of StaffInput (code, name, pinyin, sex, idCard,
    // phone, mobile, other, remark), so a reordered struct would change which column fills which
    // field.
    return {rows.text(0, u"编号"),     rows.text(0, u"姓名"),         rows.text(0, u"姓名拼音间码"),
            rows.text(0, u"性别"),     rows.text(0, u"身份证号码"),   rows.text(0, u"联系电话"),
            rows.text(0, u"手机号码"), rows.text(0, u"其他联系方式"), rows.text(0, u"备注")};
}

EntryResult AddStaff(data::Database& db, const StaffInput& in) {
    const QString name = in.name.trimmed();
    if (name.isEmpty()) return EntryResult::refused(NameMissingText, NameFocus);
    // The name check, the code check and the insert share one transaction, so they see the same
    // zyinfo rows.
    data::Transaction tx(db);
    // The trimmed name is compared exactly with the stored 姓名. Any row with that name refuses the
    // add, because the name is the login name.
    if (!db.query(QStringLiteral("select * from zyinfo where 姓名=:xm"), {{"xm", name}}).isEmpty())
        return EntryResult::refused(QStringLiteral("此职员已经输入，请检查！"), NameFocus);
    // An empty code, or one already in zyinfo, is replaced. If "ZY000005" is taken, nextCode
    // supplies the next one, and that code is returned below.
    QString code = in.code.trimmed();
    if (code.isEmpty() ||
        !db.scalar(QStringLiteral("select 编号 from zyinfo where 编号=:bh"), {{"bh", code}})
             .isNull())
        code = nextCode(db);
    db.exec(QStringLiteral("insert into zyinfo (编号,姓名,姓名拼音间码,性别,身份证号码,联系电话,"
                           "手机号码,其他联系方式,备注) values (:bh,:xm,:py,:xb,:sfzhm,:lxdh,:sjhm,"
                           ":qtlxfs,:bz)"),
            staffParams(in, code));
    tx.commit();
    return EntryResult::done(basedata::AddedText, code);
}

// There is no transaction and no name-uniqueness check here; the update is keyed by the trimmed
// code, so the code itself cannot be changed through this function.
EntryResult EditStaff(data::Database& db, const StaffInput& in) {
    const QString name = in.name.trimmed();
    if (name.isEmpty()) return EntryResult::refused(NameMissingText, NameFocus);
    db.exec(QStringLiteral("update zyinfo set 姓名=:xm,姓名拼音间码=:py,性别=:xb,身份证号码=:sfzhm,"
                           "联系电话=:lxdh,手机号码=:sjhm,其他联系方式=:qtlxfs,备注=:bz  "
                           "where 编号=:bh "),
            staffParams(in, in.code.trimmed()));
    return EntryResult::done(basedata::ChangedText, in.code.trimmed());
}

// An empty return means the deletion may go ahead; a non-empty text is the refusal to show.
QString CheckStaffDeletion(data::Database& db, const QString& code) {
    const QString bh = code.trimmed();
    if (bh.isEmpty()) return basedata::NothingToDeleteText;
    // Any xf row with this code in zhiyuanbianhao blocks the deletion.
    if (!db.query(QStringLiteral("select * from xf where zhiyuanbianhao=:zybh"), {{"zybh", bh}})
             .isEmpty())
        return QStringLiteral("此职员已经经办过客户的消费业务，不能删除！");
    return {};
}

// The detail puts the code and the name on two separate lines under the question.
basedata::Question DeleteStaffQuestion(const QString& code, const QString& name) {
    return {QStringLiteral("询问：要删除此职员吗？"), code + u'\n' + name};
}

EntryResult DeleteStaff(data::Database& db, const QString& code) {
    data::Transaction tx(db);
    // The check runs inside the transaction, so the xf rows it looked at are the ones present when
    // the deletes run.
    const QString refusal = CheckStaffDeletion(db, code);
    if (!refusal.isEmpty()) return EntryResult::refused(refusal);
    const QString bh = code.trimmed();
    db.exec(QStringLiteral("delete from zyinfo where  编号=:bh"), {{"bh", bh}});
    // The login row goes with the staff member. Grant rows in UserPromis, which are keyed by
    // zyinfo.ID, are not deleted here.
    db.exec(QStringLiteral("delete * from users where bianhao=:bianhao"), {{"bianhao", bh}});
    tx.commit();
    return EntryResult::done(basedata::DeletedText);
}

}  // namespace users
