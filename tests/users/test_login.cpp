// Login: staff and administrator, the attempt counter, and who is offered in the name list.
#include <gtest/gtest.h>

#include "staff_fixture.h"
#include "users/login.h"
#include "users/password_changes.h"
#include "users/passwords.h"

using testsupport::StaffTest;
using users::LoginStatus;

namespace {

// Sends every login through a new LoginAttempts and one shared session, so a later login
// overwrites what an earlier one wrote.
class LoginTest : public StaffTest {
  protected:
    LoginStatus login(const QString& name, const QString& pw) {
        // A new counter on each call means repeated wrong passwords here stay Refused and never
        // reach Quit. Only the counter test checks that limit.
        return users::LoginAttempts().attempt(db, session, name, pw).status;
    }
    app::Session session;
};

}  // namespace

TEST_F(LoginTest, NewShopAdministratorLogsInWithEmptyPassword) {
    // Returns true only when it inserts the administrator row. The second call finds the row and
    // returns false, and the count stays at one.
    EXPECT_TRUE(users::EnsureAdministrator(db));
    EXPECT_FALSE(users::EnsureAdministrator(db));  // the second start finds it
    EXPECT_EQ(db.scalar("select count(*) from users").toInt(), 1);
    EXPECT_EQ(db.scalar("select bianhao from users").toString(), "000001");

    // The new administrator's password is empty, so any other text is refused.
    EXPECT_EQ(login("系统管理员", "x"), LoginStatus::Refused);
    EXPECT_EQ(login("系统管理员", ""), LoginStatus::LoggedIn);
    EXPECT_EQ(session.CurrentUserName, "系统管理员");
    EXPECT_TRUE(session.isAdministrator());
    EXPECT_TRUE(session.HasPermission("保质期"));
}

TEST_F(LoginTest, AdministratorRowWrittenWithPlainEmptyPasswordStillLogsIn) {
    // A start-up that writes the row the old way (plain empty text) after the file was opened.
    db.exec("insert into users (bianhao,mingc,pw,leibie) values ('000001','系统管理员','','')");
    EXPECT_EQ(login("系统管理员", ""), LoginStatus::LoggedIn);
    // The plain empty value stored in the row is replaced by a hash during the login that accepts
    // it.
    EXPECT_TRUE(users::IsPasswordHash(db.scalar("select pw from users").toString()));
}

TEST_F(LoginTest, AdministratorPasswordChangeSetsCategoryAndAnyCaseLogsIn) {
    users::EnsureAdministrator(db);
    ASSERT_EQ(login("系统管理员", ""), LoginStatus::LoggedIn);
    // Until a password change, the administrator row keeps an empty category.
    EXPECT_EQ(db.scalar("select leibie from users where mingc='系统管理员'").toString(), "");

    // The category passed in is not stored for the administrator: the row gets the administrator
    // category anyway. The padded password is trimmed before hashing, so the unpadded text logs
    // in.
    const users::PasswordChange change =
        users::ChangeOwnPassword(db, session, "普通职员", "  Yan2024 ");
    EXPECT_TRUE(change.saved);
    EXPECT_EQ(change.message, "修改成功。");
    EXPECT_EQ(db.scalar("select leibie from users where mingc='系统管理员'").toString(),
              "系统管理员");
    // After the change, neither the old empty password nor a different password logs in.
    EXPECT_EQ(login("系统管理员", ""), LoginStatus::Refused);
    EXPECT_EQ(login("系统管理员", "Yan2025"), LoginStatus::Refused);
    // The password check ignores letter case, so the same text with the case flipped is accepted.
    EXPECT_EQ(login("系统管理员", "yAN2024"), LoginStatus::LoggedIn);  // Caps Lock on
    EXPECT_EQ(login("系统管理员", "Yan2024"), LoginStatus::LoggedIn);
}

TEST_F(LoginTest, StaffLoginFillsSessionAndLoadsGrants) {
    const qint64 id = addStaff("ZY000003", "王墨");
    addPlainLogin("ZY000003", "管理人员", "Ink");
    // This is the only grant row, item 8 set to -1. It is what HasPermission reports as granted
    // below, while the other item has no row and stays refused.
    db.exec("insert into UserPromis (UserID, PromiseID, Enabled) values (:u, 8, -1)", {{"u", id}});

    // Plain text as an older file holds it, then the same after the file has been converted.
    EXPECT_EQ(login(" 王墨 ", " Ink "), LoginStatus::LoggedIn);
    // The padded name and password logged in before conversion, so both are trimmed. After
    // conversion the hash still accepts the original text.
    users::HashPlainTextPasswords(db);
    EXPECT_EQ(login("王墨", "ink2"), LoginStatus::Refused);
    // The session is cleared so the checks below see only what the next login wrote.
    session = {};
    EXPECT_EQ(login("王墨", "Ink"), LoginStatus::LoggedIn);

    EXPECT_EQ(session.CurrentUserName, "王墨");
    EXPECT_EQ(session.CurrentUserCode, "ZY000003");
    EXPECT_EQ(session.CurrentUserCategory, "管理人员");
    EXPECT_TRUE(session.HasPermission("产品资料"));
    EXPECT_FALSE(session.HasPermission("职员资料"));

    // The administrator who takes over does not inherit the staff member's code or grants.
    users::EnsureAdministrator(db);
    // The same session object is reused, so the administrator's login must replace the staff code
    // and drop the grants loaded before.
    ASSERT_EQ(login("系统管理员", ""), LoginStatus::LoggedIn);
    EXPECT_EQ(session.CurrentUserCode,
              db.scalar("select bianhao from users where mingc='系统管理员'").toString());
    // HasPermission answers yes for the administrator, as the first test shows, so the grant list
    // itself is checked here.
    EXPECT_FALSE(session.Permissions.isEnabled("产品资料"));
}

// Two staff members share one name. Login picks the row whose password matches, and the name list
// shows that name once.
TEST_F(LoginTest, StaffOfTheSameNameEachLogInWithTheirOwnPassword) {
    addStaff("ZY000001", "李纸");
    addStaff("ZY000002", "李纸");
    addPlainLogin("ZY000001", "普通职员", "one");
    addPlainLogin("ZY000002", "普通职员", "two");
    ASSERT_EQ(login("李纸", "two"), LoginStatus::LoggedIn);
    EXPECT_EQ(session.CurrentUserCode, "ZY000002");
    ASSERT_EQ(login("李纸", "one"), LoginStatus::LoggedIn);
    EXPECT_EQ(session.CurrentUserCode, "ZY000001");
    EXPECT_EQ(users::LoginNames(db), QStringList{"李纸"});
}

// Only staff with a users row are offered, and the administrator does not appear in LoginNames.
TEST_F(LoginTest, StaffWithoutUsersRowIsNotOfferedAndCannotLogIn) {
    addStaff("ZY000001", "赵砚");
    addStaff("ZY000002", "钱笔");
    addPlainLogin("ZY000002", "普通职员", "");
    users::EnsureAdministrator(db);

    EXPECT_EQ(users::LoginNames(db), QStringList{"钱笔"});
    EXPECT_EQ(login("赵砚", ""), LoginStatus::Refused);
    EXPECT_EQ(login("钱笔", ""), LoginStatus::LoggedIn);
}

// One LoginAttempts counts every try: the third failure returns Quit instead of Refused, with the
// same message each time.
TEST_F(LoginTest, ThirdFailureQuitsButACorrectThirdTryLogsIn) {
    addStaff("ZY000001", "孙墨");
    addPlainLogin("ZY000001", "普通职员", "pw");

    users::LoginAttempts failing;
    for (LoginStatus expected : {LoginStatus::Refused, LoginStatus::Refused, LoginStatus::Quit}) {
        const users::LoginResult r = failing.attempt(db, session, "孙墨", "bad");
        EXPECT_EQ(r.status, expected);
        EXPECT_EQ(r.message, "对不起，密码输入错误！");
    }
    // Failed attempts write nothing into the session.
    EXPECT_TRUE(session.CurrentUserName.isEmpty());

    // Attempts with an unknown name count too, yet a correct third try still logs in, leaving the
    // count at 3.
    users::LoginAttempts lastChance;
    lastChance.attempt(db, session, "孙墨", "bad");
    lastChance.attempt(db, session, "nobody", "pw");
    EXPECT_EQ(lastChance.attempt(db, session, "孙墨", "pw").status, LoginStatus::LoggedIn);
    EXPECT_EQ(lastChance.count(), 3);
}

// Only the two names given show the picture; the empty name and any other name do not.
TEST(LoginPicture, ShownOnlyForTheTwoBrandingCompanies) {
    EXPECT_TRUE(users::ShowsLoginPicture("澄川软件公司"));
    EXPECT_TRUE(users::ShowsLoginPicture("远岫科技公司"));
    EXPECT_FALSE(users::ShowsLoginPicture(""));
    EXPECT_FALSE(users::ShowsLoginPicture("砚台文具店"));
}
