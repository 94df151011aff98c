// Password changes: each stores a hash of the trimmed password and returns the text to show.
#include "users/password_changes.h"

#include "users/login.h"
#include "users/passwords.h"

namespace users {

namespace {

// Turns each result row into a StaffLogin. The leibie column is looked up once by name; when the
// query has none (StaffWithoutPassword selects no users column), the index is negative and every
// category stays empty.
std::vector<StaffLogin> staffRows(const data::ResultSet& rs) {
    std::vector<StaffLogin> rows;
    rows.reserve(rs.rowCount());
    // A negative index means the column is absent, so the category is never read from it.
    const int category = rs.columnIndex(u"leibie");
    for (int r = 0; r < rs.rowCount(); ++r) {
        rows.push_back({rs.integer(r, u"ID"), rs.text(r, u"编号"), rs.text(r, u"姓名"),
                        rs.text(r, u"姓名拼音间码"),
                        category >= 0 ? rs.text(r, category) : QString()});
    }
    return rows;
}

// Only the two staff categories may be stored for staff: "系统管理员" there would pass every
// permission check at the next login.
bool isStaffCategory(const QString& category) {
    // The match is exact, so callers trim the category first; any text other than the two staff
    // categories, "系统管理员" included, is refused.
    return StaffCategories().contains(category);
}

const QString BadCategoryText = QStringLiteral("类别只能是“管理人员”或“普通职员”。");
const QString NoPasswordRowText = QStringLiteral("找不到该用户的密码记录，密码没有修改。");

}  // namespace

// Manager comes first, then ordinary staff, and the drop-downs show them in this order.
QStringList StaffCategories() {
    return {ManagerCategory, StaffCategory};
}

// The not-exists subquery keeps only zyinfo rows whose 编号 matches no users.bianhao, so these are
// the staff who can be given a first password.
std::vector<StaffLogin> StaffWithoutPassword(data::Database& db) {
    return staffRows(db.query(
        QStringLiteral("select zyinfo.ID, zyinfo.编号,zyinfo.姓名,zyinfo.姓名拼音间码 from zyinfo "
                       "where not exists(select users.bianhao,users.mingc from users "
                       "where zyinfo.编号 = users.bianhao)")));
}

// A plain join on 编号 = bianhao gives one StaffLogin for each matching users row, with its leibie
// as the category.
std::vector<StaffLogin> StaffWithPassword(data::Database& db) {
    return staffRows(db.query(
        QStringLiteral("select zyinfo.ID, zyinfo.编号,zyinfo.姓名,zyinfo.姓名拼音间码,users.leibie "
                       "from zyinfo,users where  zyinfo.编号 = users.bianhao")));
}

PasswordChange ChangeOwnPassword(data::Database& db, const app::Session& session,
                                 const QString& category, const QString& newPassword) {
    // HashPassword trims and case-folds the password again itself, so the extra trim here does not
    // change the stored hash.
    const QString pw = HashPassword(newPassword.trimmed());
    int changed = 0;
    // The administrator is recognised by the session's user name. Its category is always set to
    // AdministratorCategory and the category argument is ignored.
    if (session.CurrentUserName == AdministratorName) {
        changed =
            db.exec(QStringLiteral("update users set pw=:pw,leibie=:leibie where mingc=:mingc"),
                    {{"pw", pw}, {"leibie", AdministratorCategory}, {"mingc", AdministratorName}});
    } else {
        // The category is checked before anything is written, so a refused category leaves the
        // stored password unchanged.
        if (!isStaffCategory(category.trimmed())) return {false, BadCategoryText};
        changed = db.exec(
            QStringLiteral("update users set pw=:pw,leibie=:leibie where bianhao=:bianhao"),
            {{"pw", pw}, {"leibie", category.trimmed()}, {"bianhao", session.CurrentUserCode}});
    }
    // A count of 0 means no users row matched, for example a session code with no login row.
    if (changed == 0) return {false, NoPasswordRowText};
    return {true, QStringLiteral("修改成功。")};
}

PasswordChange AssignStaffPassword(data::Database& db, const StaffLogin& staff,
                                   const QString& category, const QString& password) {
    // The check uses the trimmed text, so a password of only blanks is refused like an empty one.
    if (password.trimmed().isEmpty()) {
        return {false,
                QStringLiteral("职员： ") + staff.name + QStringLiteral("    的密码为空吗？")};
    }
    if (!isStaffCategory(category.trimmed())) return {false, BadCategoryText};
    // The existence check and the insert run in one transaction, so both see the same users table.
    data::Transaction tx(db);
    const QVariant existing =
        db.scalar(QStringLiteral("select bianhao from users where bianhao=:bianhao"),
                  {{"bianhao", staff.code}});
    // A non-null bianhao means the staff member already has a users row, and a second row is not
    // added.
    if (!existing.isNull()) {
        return {false, QStringLiteral("职员： ") + staff.name + QStringLiteral(" 已经有密码了。")};
    }
    // mingc stays empty for staff, because the login finds staff through the zyinfo join on
    // bianhao, not through mingc.
    db.exec(QStringLiteral("insert into users (bianhao,mingc,leibie,pw) "
                           "values (:bianhao,:mingc,:leibie,:pw)"),
            {{"bianhao", staff.code},
             {"mingc", QString()},
             {"leibie", category.trimmed()},
             {"pw", HashPassword(password.trimmed())}});
    tx.commit();
    return {true, QStringLiteral("本次分配密码成功")};
}

PasswordChange ChangeStaffPassword(data::Database& db, const StaffLogin& staff,
                                   const QString& category, const QString& newPassword) {
    // No empty check is made here: an empty new password is hashed and stored like any other.
    if (!isStaffCategory(category.trimmed())) return {false, BadCategoryText};
    const int changed =
        db.exec(QStringLiteral("update users set leibie=:leibie,pw=:pw where bianhao=:bianhao"),
                {{"leibie", category.trimmed()},
                 {"pw", HashPassword(newPassword.trimmed())},
                 {"bianhao", staff.code}});
    // Nothing was updated because the staff member has no users row; AssignStaffPassword is the
    // path that creates one.
    if (changed == 0) return {false, NoPasswordRowText};
    return {true, QStringLiteral("本次修改密码成功")};
}

}  // namespace users
