// Customers: checks and messages, the walk-in customer's rules and the deletion guards.
#include "basedata/customers.h"
#include "basedata_fixture.h"
#include "data/customer_accounts.h"

using basedata::CustomerInput;

namespace {

// Fixture for the customer checks. Its helpers go through the same entry points as the customer
// form, so every customer they create passes the name checks first.
class CustomerTest : public basedatatest::BaseDataTest {
  protected:
    // Only name and phone are set on a fresh form, so the code comes from NewCustomerInput. The
    // add must succeed, and the returned code is the key for later lookups.
    QString add(const QString& name, const QString& phone = "") {
        CustomerInput in = basedata::NewCustomerInput(db);
        in.name = name;
        in.phone = phone;
        const auto r = basedata::AddCustomer(db, in);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.code;
    }
    // Reads the customer back through LoadCustomer, so assertions see what was written rather than
    // the form that was sent.
    CustomerInput stored(const QString& code) { return basedata::LoadCustomer(db, code); }
};

}  // namespace

// Name, pinyin, phone and other contact are stored trimmed. For example, "  文华书店 " becomes "文华书店".
TEST_F(CustomerTest, AddStoresTrimmedFieldsAndRefusesEmptyOrTakenNames) {
    CustomerInput in = basedata::NewCustomerInput(db);
    in.name = "  文华书店 ";
    in.pinyin = " whsd ";
    in.phone = " 0571-1234 ";
    in.mobile = "139";
    in.other = " 张经理 ";
    in.remark = "月结";
    const auto r = basedata::AddCustomer(db, in);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.message, "新增成功！");
    const CustomerInput s = stored(r.code);
    EXPECT_EQ(s.name, "文华书店");
    EXPECT_EQ(s.pinyin, "whsd");
    EXPECT_EQ(s.phone, "0571-1234");
    EXPECT_EQ(s.other, "张经理");

    struct Case {
        QString name;
        QString message;
    };
    // Names are trimmed before both checks. So "   " counts as empty, and " 文华书店" collides with
    // the customer stored above. "普通客户" collides with the walk-in customer, which already exists.
    // Every refusal puts the focus on the name field.
    const Case cases[] = {
        {"", "客户名称不能为空"},
        {"   ", "客户名称不能为空"},
        {" 文华书店", "此客户已经输入，请检查！"},
        {"普通客户", "此客户已经输入，请检查！"},
    };
    for (const Case& c : cases) {
        CustomerInput again = basedata::NewCustomerInput(db);
        again.name = c.name;
        const auto refused = basedata::AddCustomer(db, again);
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.message, c.message) << c.name.toStdString();
        EXPECT_EQ(refused.focus, "客户名称");
    }
    EXPECT_EQ(count("select count(*) from khinfo"), 2);  // the walk-in customer and one
}

// Unlike adding, editing lets customer b take customer a's name, and both then keep it. Only a
// blank name or the walk-in customer's name is refused.
TEST_F(CustomerTest, EditMayReuseAnotherNameButNotTheWalkInCustomers) {
    const QString a = add("文华书店");
    const QString b = add("新华书店");
    CustomerInput in = stored(b);
    in.name = "文华书店";
    in.phone = "88";
    auto r = basedata::EditCustomer(db, in);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, "修改成功！");
    EXPECT_EQ(stored(b).name, "文华书店");
    EXPECT_EQ(stored(b).phone, "88");
    EXPECT_EQ(stored(a).name, "文华书店");

    in.name = "  ";
    r = basedata::EditCustomer(db, in);
    EXPECT_EQ(r.message, "客户名称不能为空");
    EXPECT_EQ(r.focus, "客户名称");

    // A customer renamed to the walk-in customer would vanish from the list.
    in.name = "普通客户";
    EXPECT_EQ(basedata::EditCustomer(db, in).message, "此客户已经输入，请检查！");
    // The walk-in customer keeps its name, though its other fields may change.
    const QString walkIn = data::EnsureDefaultCustomer(db);
    CustomerInput d = stored(walkIn);
    d.name = "散客";
    // The rename is refused as a whole. Once the name is put back, the phone change on the same
    // record goes through.
    EXPECT_EQ(basedata::EditCustomer(db, d).message, "系统自定义的“普通客户”不能改名。");
    d.name = "普通客户";
    d.phone = "110";
    EXPECT_TRUE(basedata::EditCustomer(db, d).ok);
    EXPECT_EQ(stored(walkIn).phone, "110");
    EXPECT_EQ(stored(walkIn).name, "普通客户");
}

// The list and the chooser differ only in the walk-in row: one added customer gives one list row
// and two chooser rows.
TEST_F(CustomerTest, ListHidesTheWalkInCustomerTheChooserShowsIt) {
    add("文华书店");
    const auto list = basedata::LoadCustomerList(db);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.text(0, u"客户名称"), "文华书店");
    EXPECT_EQ(list.columnNames(), QStringList({"编号", "客户名称", "客户名称拼音间码", "联系电话",
                                               "手机号码", "其他联系方式", "备注"}));
    EXPECT_EQ(basedata::LoadCustomerChooser(db).rowCount(), 2);
}

// NewCustomerInput restores a missing walk-in customer. The restored row gets a fresh code rather
// than its old one, so the form's own code comes after it.
TEST_F(CustomerTest, NewFormRecreatesAMissingWalkInCustomer) {
    add("文华书店");
    db.exec("delete from khinfo where 客户名称='普通客户'");
    const CustomerInput in = basedata::NewCustomerInput(db);
    EXPECT_EQ(count("select count(*) from khinfo where 客户名称='普通客户'"), 1);
    EXPECT_EQ(in.code, "KH000004");  // after the walk-in customer's new code KH000003
}

// Each case runs both the check and the deletion. An empty expected message means both accept, and
// the deletion reports "删除成功！".
TEST_F(CustomerTest, DeletionGuards) {
    const QString walkIn = data::EnsureDefaultCustomer(db);
    const QString buyer = add("文华书店");
    const QString payer = add("新华书店");
    const QString idle = add("三味书屋");
    addSale("CP000001", buyer);
    // Payments and an account do not keep a customer.
    db.exec("insert into khjiaofei_m (pingzhenghao, kehubianhao, shijijine) values ('PZ1', :k, 5)",
            {{"k", payer}});
    db.exec("insert into zhuangwu (unitbianhao, jieyujine) values (:k, 5)", {{"k", payer}});

    struct Case {
        QString code;
        QString message;
    };
    const Case cases[] = {
        {"", "没有记录可供删除！"},
        {walkIn, "系统自定义的“普通客户”不能删除。"},
        {buyer, "此客户已经发生消费，不能删除！"},
        {payer, ""},
        {idle, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(basedata::CheckCustomerDeletion(db, c.code), c.message) << c.code.toStdString();
        const auto r = basedata::DeleteCustomer(db, c.code);
        EXPECT_EQ(r.ok, c.message.isEmpty());
        EXPECT_EQ(r.message, c.message.isEmpty() ? QString("删除成功！") : c.message);
    }
    // Only payer and idle are gone: the walk-in customer and buyer remain, and payer's payment and
    // account rows stay behind.
    EXPECT_EQ(count("select count(*) from khinfo"), 2);
    EXPECT_EQ(count("select count(*) from khjiaofei_m"), 1);
    EXPECT_EQ(count("select count(*) from zhuangwu"), 1);
    // DeleteCustomerQuestion needs no database. It joins the given code and name with a line break
    // under a fixed caption.
    const auto q = basedata::DeleteCustomerQuestion("KH000009", "三味书屋");
    EXPECT_EQ(q.caption, "询问：要删除此客户吗？");
    EXPECT_EQ(q.text, "KH000009\n三味书屋");
}
