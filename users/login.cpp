// Login: staff by zyinfo name, the administrator by its users row; passwords checked as hashes,
// older stored forms converted on the first successful login.
#include "users/login.h"

#include "data/codes.h"
#include "users/passwords.h"

namespace users {

QStringList LoginNames(data::Database& db) {
    const data::ResultSet rs =
        db.query(QStringLiteral("select distinct zyinfo.姓名 from users,zyinfo "
                                "where zyinfo.编号=users.bianhao"));
    QStringList names;
    for (int r = 0; r < rs.rowCount(); ++r) names << rs.text(r, 0);
    return names;
}

bool ShowsLoginPicture(const QString& oemCompany) {
    return oemCompany == QStringLiteral("澄川软件公司") ||
           oemCompany == QStringLiteral("远岫科技公司");
}

bool EnsureAdministrator(data::Database& db) {
    const data::ResultSet rs = db.query(QStringLiteral("select * from users where mingc=:mingc"),
                                        {{"mingc", AdministratorName}});
    if (!rs.isEmpty()) return false;
    db.exec(QStringLiteral("insert into users (bianhao,mingc,pw,leibie) "
                           "values (:bianhao,:mingc,:pw,:leibie)"),
            {{"bianhao", data::NextCode(db, "bianhao", "users", QString())},
             {"mingc", AdministratorName},
             {"pw", HashPassword(QString())},
             {"leibie", QString()}});
    return true;
}

LoginResult LoginAttempts::attempt(data::Database& db, app::Session& session,
                                   const QString& nameText, const QString& passwordText) {
    ++count_;
    const QString name = nameText.trimmed();
    const QString password = passwordText.trimmed();
    // A row written with a plain password since the file was opened (an older program, a
    // hand-made row) is hashed first, so that it is checked like any other.
    HashPlainTextPasswords(db);

    if (name != AdministratorName) {
        const data::ResultSet rs = db.query(
            QStringLiteral("select zyinfo.ID, zyinfo.编号,zyinfo.姓名,users.leibie,users.pw "
                           "from users,zyinfo "
                           "where zyinfo.姓名=:mingc and users.bianhao=zyinfo.编号"),
            {{"mingc", name}});
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (!VerifyPassword(rs.text(r, u"pw"), password)) continue;
            ConvertPasswordAfterLogin(db, rs.text(r, u"pw"), password);
            session.CurrentUserName = rs.text(r, u"姓名");
            session.CurrentUserCategory = rs.text(r, u"leibie");
            session.CurrentUserCode = rs.text(r, u"编号");
            session.Permissions.LoadUserPermissions(db, rs.integer(r, u"ID"));
            return {LoginStatus::LoggedIn, {}};
        }
    } else {
        const data::ResultSet rs =
            db.query(QStringLiteral("select * from users where mingc=:mingc"),
                     {{"mingc", AdministratorName}});
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (!VerifyPassword(rs.text(r, u"pw"), password)) continue;
            ConvertPasswordAfterLogin(db, rs.text(r, u"pw"), password);
            session.CurrentUserName = rs.text(r, u"mingc");
            session.CurrentUserCategory = AdministratorCategory;
            // The previous user's code and items must not carry over to the administrator.
            session.CurrentUserCode = rs.text(r, u"bianhao");
            session.Permissions.clear();
            return {LoginStatus::LoggedIn, {}};
        }
    }
    return {count_ >= MaxLoginAttempts ? LoginStatus::Quit : LoginStatus::Refused,
            WrongPasswordText};
}

}  // namespace users
