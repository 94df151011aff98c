// Own password, first staff password and changed staff password: what is stored and shown.
#include <gtest/gtest.h>

#include "staff_fixture.h"
#include "users/login.h"
#include "users/password_changes.h"

using testsupport::StaffTest;
using users::LoginStatus;

namespace {

class PasswordChangeTest : public StaffTest {
  protected:
    // Uses its own Session and counter, so checking a password neither changes the test's state
    // nor runs into the attempt limit.
    bool canLogIn(const QString& name, const QString& pw) {
        app::Session s;
        return users::LoginAttempts().attempt(db, s, name, pw).status == LoginStatus::LoggedIn;
    }
    // Searches the staff who have a password first, then those without, so one lookup works before
    // and after a password is assigned. A miss records a failure and returns an empty StaffLogin.
    users::StaffLogin staff(const QString& code) {
        for (const auto& s : users::StaffWithPassword(db))
            if (s.code == code) return s;
        for (const auto& s : users::StaffWithoutPassword(db))
            if (s.code == code) return s;
        ADD_FAILURE() << "no staff " << code.toStdString();
        return {};
    }
};

}  // namespace

TEST_F(PasswordChangeTest, AssignRefusesEmptyPasswordAndStoresAHash) {
    const qint64 id = addStaff("ZY000001", "周宣");
    // The pinyin column is filled in so the listed StaffLogin can be checked to carry it.
    db.exec("update zyinfo set 姓名拼音间码='zx' where ID=:id", {{"id", id}});
    ASSERT_EQ(users::StaffWithoutPassword(db).size(), 1u);
    const users::StaffLogin s = users::StaffWithoutPassword(db).front();
    EXPECT_EQ(s.id, id);
    EXPECT_EQ(s.pinyin, "zx");

    // A password of only spaces counts as empty for a first assignment: nothing is written, and
    // the message names the staff member.
    users::PasswordChange r = users::AssignStaffPassword(db, s, "普通职员", "   ");
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, "职员： 周宣    的密码为空吗？");
    EXPECT_EQ(db.scalar("select count(*) from users").toInt(), 0);

    r = users::AssignStaffPassword(db, s, "管理人员", " Xuan ");
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.message, "本次分配密码成功");
    // The stored value differs from the typed text, so the password was hashed.
    EXPECT_NE(storedPassword("ZY000001"), "Xuan");
    EXPECT_TRUE(users::StaffWithoutPassword(db).empty());
    ASSERT_EQ(users::StaffWithPassword(db).size(), 1u);
    EXPECT_EQ(users::StaffWithPassword(db).front().category, "管理人员");
    EXPECT_TRUE(canLogIn("周宣", "Xuan"));

    // A second assignment (a stale list) does not add a second row.
    EXPECT_FALSE(users::AssignStaffPassword(db, s, "普通职员", "other").saved);
    // The out-of-date StaffLogin is refused, so there is still only one row.
    EXPECT_EQ(db.scalar("select count(*) from users").toInt(), 1);
}

// The administrator category is refused on all three paths, and each refused change leaves the old
// password working.
TEST_F(PasswordChangeTest, StaffCannotBeGivenTheAdministratorCategory) {
    addStaff("ZY000001", "吴纸");
    addPlainLogin("ZY000001", "普通职员", "a");
    app::Session session;
    session.CurrentUserName = "吴纸";
    session.CurrentUserCode = "ZY000001";
    session.CurrentUserCategory = "普通职员";
    const users::StaffLogin s = staff("ZY000001");

    EXPECT_FALSE(users::ChangeStaffPassword(db, s, "系统管理员", "b").saved);
    EXPECT_FALSE(users::ChangeOwnPassword(db, session, "系统管理员", "b").saved);
    addStaff("ZY000002", "郑墨");
    EXPECT_FALSE(users::AssignStaffPassword(db, staff("ZY000002"), "系统管理员", "c").saved);
    EXPECT_EQ(db.scalar("select count(*) from users where leibie='系统管理员'").toInt(), 0);
    EXPECT_TRUE(canLogIn("吴纸", "a"));
}

TEST_F(PasswordChangeTest, ChangeStaffPasswordStoresCategoryAndAllowsEmpty) {
    addStaff("ZY000001", "冯笔");
    addStaff("ZY000002", "陈砚");
    addPlainLogin("ZY000001", "普通职员", "old");
    addPlainLogin("ZY000002", "普通职员", "keep");

    const users::PasswordChange r =
        users::ChangeStaffPassword(db, staff("ZY000001"), "管理人员", "  ");
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.message, "本次修改密码成功");
    EXPECT_TRUE(canLogIn("冯笔", ""));
    EXPECT_FALSE(canLogIn("冯笔", "old"));
    EXPECT_EQ(staff("ZY000001").category, "管理人员");
    EXPECT_TRUE(canLogIn("陈砚", "keep"));  // the other row is untouched
}

TEST_F(PasswordChangeTest, OwnPasswordChangesOnlyTheLoggedInStaffMember) {
    addStaff("ZY000001", "褚墨");
    addStaff("ZY000002", "卫纸");
    addPlainLogin("ZY000001", "普通职员", "a");
    addPlainLogin("ZY000002", "普通职员", "b");
    app::Session session;
    // The login fills the session, and ChangeOwnPassword uses that session to pick the row.
    ASSERT_TRUE(users::LoginAttempts().attempt(db, session, "褚墨", "a").status ==
                LoginStatus::LoggedIn);

    // Only the session user's row changes; the other staff member's password still works.
    const users::PasswordChange r = users::ChangeOwnPassword(db, session, "管理人员", "c");
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.message, "修改成功。");
    EXPECT_EQ(session.CurrentUserCategory, "普通职员");  // takes effect at the next login
    EXPECT_TRUE(canLogIn("褚墨", "c"));
    EXPECT_TRUE(canLogIn("卫纸", "b"));
    EXPECT_EQ(staff("ZY000001").category, "管理人员");
}
