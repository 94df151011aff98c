// Staff records: checks and messages, the sales guard, and the login that goes with a deletion.
#include "basedata_fixture.h"
#include "users/login.h"
#include "users/password_changes.h"
#include "users/staff.h"

using users::StaffInput;

namespace {

// Fixture for staff records. Staff are added through the form's entry points, and logins through
// the password-assignment path.
class StaffRecordTest : public basedatatest::BaseDataTest {
  protected:
    // Only the name is set; NewStaffInput supplies the code.
    QString add(const QString& name) {
        StaffInput in = users::NewStaffInput(db);
        in.name = name;
        const auto r = users::AddStaff(db, in);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.code;
    }
    StaffInput stored(const QString& code) { return users::LoadStaff(db, code); }
    // Finds the staff member among those without a password and assigns one with role 普通职员. A code
    // not in that list gets no login, and nothing reports the failure.
    void giveLogin(const QString& code, const QString& password) {
        for (const auto& s : users::StaffWithoutPassword(db)) {
            if (s.code == code) {
                ASSERT_TRUE(users::AssignStaffPassword(db, s, "普通职员", password).saved);
            }
        }
    }
};

}  // namespace

// The first code is ZY000001, and texts are stored trimmed. Refusals cover an empty or blank name
// and "周宣 ", which matches the stored name after trimming. Each refusal focuses 姓名, and no row
// beyond the first is written.
TEST_F(StaffRecordTest, AddStoresTrimmedFieldsAndRefusesEmptyOrTakenNames) {
    StaffInput in = users::NewStaffInput(db);
    EXPECT_EQ(in.code, "ZY000001");
    in.name = " 周宣 ";
    in.pinyin = "zx";
    in.sex = " 男 ";
    in.idCard = " 330102 ";
    in.remark = " 店长 ";
    const auto r = users::AddStaff(db, in);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.message, "新增成功！");
    const StaffInput s = stored("ZY000001");
    EXPECT_EQ(s.name, "周宣");
    EXPECT_EQ(s.sex, "男");
    EXPECT_EQ(s.idCard, "330102");
    EXPECT_EQ(s.remark, "店长");

    struct Case {
        QString name;
        QString message;
    };
    const Case cases[] = {
        {"", "职员姓名不能为空"}, {" ", "职员姓名不能为空"}, {"周宣 ", "此职员已经输入，请检查！"}};
    for (const Case& c : cases) {
        StaffInput again = users::NewStaffInput(db);
        again.name = c.name;
        const auto refused = users::AddStaff(db, again);
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.message, c.message);
        EXPECT_EQ(refused.focus, "姓名");
    }
    EXPECT_EQ(count("select count(*) from zyinfo"), 1);
}

// Editing may reuse another staff member's name. A blank name is refused, and the stored name is
// kept.
TEST_F(StaffRecordTest, EditMayReuseAnotherNameButNeedsOne) {
    add("周宣");
    const QString b = add("吴纸");
    StaffInput in = stored(b);
    in.name = "周宣";
    in.mobile = "139";
    const auto r = users::EditStaff(db, in);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, "修改成功！");
    EXPECT_EQ(stored(b).name, "周宣");
    EXPECT_EQ(stored(b).mobile, "139");
    in.name = "";
    EXPECT_EQ(users::EditStaff(db, in).message, "职员姓名不能为空");
    EXPECT_EQ(stored(b).name, "周宣");
}

// A staff member who handled a sale stays. One who only handled a payment can be deleted, and the
// deletion takes their users login row with it.
TEST_F(StaffRecordTest, StaffWithSalesStaysOthersGoWithTheirLogin) {
    const QString seller = add("周宣");
    const QString cashier = add("吴纸");
    const QString clerk = add("郑墨");
    giveLogin(seller, "a");
    giveLogin(cashier, "b");
    giveLogin(clerk, "c");
    addSale("CP000001", "KH000001", seller);
    // A payment handled does not keep a staff member.
    db.exec("insert into khjiaofei_m (pingzhenghao, jingbanrenbianhao) values ('PZ1', :z)",
            {{"z", cashier}});

    EXPECT_EQ(users::CheckStaffDeletion(db, seller), "此职员已经经办过客户的消费业务，不能删除！");
    auto r = users::DeleteStaff(db, seller);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "此职员已经经办过客户的消费业务，不能删除！");
    EXPECT_EQ(users::CheckStaffDeletion(db, ""), "没有记录可供删除！");

    EXPECT_EQ(users::CheckStaffDeletion(db, cashier), "");
    r = users::DeleteStaff(db, cashier);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, "删除成功！");
    EXPECT_EQ(count("select count(*) from zyinfo where 编号=:b", {{"b", cashier}}), 0);
    EXPECT_EQ(count("select count(*) from users where bianhao=:b", {{"b", cashier}}), 0);
    // With the cashier's login gone, the remaining login names are the other two.
    EXPECT_EQ(users::LoginNames(db), QStringList({"周宣", "郑墨"}));
    EXPECT_EQ(
        count("select count(*) from khjiaofei_m where jingbanrenbianhao=:b", {{"b", cashier}}), 1);

    // DeleteStaffQuestion only formats the code and name under a fixed caption.
    const auto q = users::DeleteStaffQuestion(clerk, "郑墨");
    EXPECT_EQ(q.caption, "询问：要删除此职员吗？");
    EXPECT_EQ(q.text, clerk + "\n郑墨");
}

// Checks the staff grid's column headings in order, and the two choices offered for sex.
TEST_F(StaffRecordTest, ListShowsTheGridColumns) {
    add("周宣");
    EXPECT_EQ(users::LoadStaffList(db).columnNames(),
              QStringList({"编号", "姓名", "姓名拼音间码", "性别", "身份证号码", "联系电话",
                           "手机号码", "其他联系方式", "备注"}));
    EXPECT_EQ(users::StaffSexes(), QStringList({"男", "女"}));
}
