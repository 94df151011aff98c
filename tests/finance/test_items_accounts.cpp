// Income/expense items and company accounts: the checks of the forms and the delete guards.
#include "basedata/choosers.h"
#include "finance_fixture.h"

using finance::MoneyKind;

namespace {

class ItemTest : public financetest::FinanceTest {
  protected:
    // The input starts from NewItemInput with no kind, and then the kind is set explicitly.
    finance::ItemInput item(const QString& name, const QString& pinyin, const QString& kind) {
        finance::ItemInput in = finance::NewItemInput(db);
        in.name = name;
        in.pinyin = pinyin;
        in.kind = kind;
        return in;
    }
    finance::ItemInput stored(const QString& code) { return finance::LoadItem(db, code); }
};

}  // namespace

// Name and pinyin are stored trimmed. Each refused case breaks a single field, and the final count
// of 4 is the three fixture items plus 运费, so no refused input was stored.
TEST_F(ItemTest, AddStoresTrimmedValuesAndRefusesMissingOrTakenNames) {
    const auto added = finance::AddItem(db, item(" 运费 ", " yf ", "支出"));
    ASSERT_TRUE(added.ok);
    EXPECT_EQ(added.message, "新增成功！");
    const finance::ItemInput s = stored(added.code);
    EXPECT_EQ(s.name, "运费");
    EXPECT_EQ(s.pinyin, "yf");
    EXPECT_EQ(s.kind, "支出");

    struct Case {
        finance::ItemInput in;
        QString message;
    };
    const Case cases[] = {
        {item(" ", "yf", "支出"), "收入支出项目名称不能为空"},
        {item("邮费", "", "支出"), "名称拼音简码不能为空"},
        {item("邮费", "yf", ""), "类别不能为空"},
        // Two items cannot share a name, whatever their kinds.
        {item("运费", "yf", "收入"), "此\"收入支出项目\"已经输入，请检查！"},
    };
    for (const Case& c : cases) {
        const auto r = finance::AddItem(db, c.in);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message) << c.in.name.toStdString();
    }
    EXPECT_EQ(db.scalar("select count(*) from item").toLongLong(), 4);
}

// An edit may keep its own name but not take another item's. Its empty-name message differs from
// the one given by AddItem. After the refused edits the stored name is still 房租.
TEST_F(ItemTest, EditKeepsItsOwnNameButNotAnothers) {
    finance::ItemInput in = stored(rent);
    in.pinyin = "fz";
    EXPECT_TRUE(finance::EditItem(db, in).ok);  // unchanged name
    EXPECT_EQ(stored(rent).pinyin, "fz");

    in.name = "打印复印服务";
    EXPECT_EQ(finance::EditItem(db, in).message, "此\"收入支出项目\"已经输入，请检查！");
    in.name = "";
    EXPECT_EQ(finance::EditItem(db, in).message, "收支项目名称不能为空");
    EXPECT_EQ(stored(rent).name, "房租");
}

// The transfer item may be edited but never deleted. An item used by any booked movement is
// refused, and an empty code gives the no-record message. The question text is the code, a line
// break, then the name. Deleting service leaves rent and the transfer item.
TEST_F(ItemTest, DeleteGuards_TransferItemAndItemsInUseStay) {
    finance::ItemInput transfer = stored(transferItem);
    transfer.pinyin = "gszhzjhz";
    transfer.kind = "支出";
    EXPECT_TRUE(finance::EditItem(db, transfer).ok);  // editable, not deletable
    EXPECT_EQ(finance::DeleteItem(db, transferItem).message, "公司帐号之间划转不能删除！");

    book(MoneyKind::Expense, cash, "30");
    EXPECT_EQ(finance::DeleteItem(db, rent).message,
              "此\"收支项目名称\"已经发生过操作，不能删除！");
    EXPECT_EQ(finance::DeleteItem(db, "").message, "没有记录可供删除！");

    const auto q = finance::DeleteItemQuestion(service, "打印复印服务");
    EXPECT_EQ(q.caption, "询问：要删除此\"收支项目名称\"吗？");
    EXPECT_EQ(q.text, service + "\n打印复印服务");
    EXPECT_TRUE(finance::DeleteItem(db, service).ok);
    EXPECT_EQ(db.scalar("select count(*) from item").toLongLong(), 2);
}

// The kinds are the distinct kinds of the items and are sorted here because their order is not
// fixed. LoadItems without a kind lists all three items, transfer included.
TEST_F(ItemTest, KindsAndListFollowTheItems) {
    // The transfer item has no kind and gives no node.
    QStringList kinds = finance::LoadItemKinds(db);
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{"支出", "收入"}));
    EXPECT_EQ(finance::LoadItems(db).rowCount(), 3);
    const data::ResultSet expenses = finance::LoadItems(db, "支出");
    ASSERT_EQ(expenses.rowCount(), 1);
    EXPECT_EQ(expenses.text(0, u"收支项目名称"), "房租");
    EXPECT_EQ(expenses.columnNames(),
              (QStringList{"编号", "收支项目名称", "名称拼音简码", "类别"}));
}

// A second call finds the existing transfer item by name and returns its code, without adding a
// row.
TEST_F(ItemTest, TransferItemIsMadeOnce) {
    EXPECT_EQ(finance::EnsureTransferItem(db), transferItem);
    EXPECT_EQ(db.scalar("select count(*) from item where itemname='公司帐号之间划转'").toLongLong(),
              1);
}

class AccountTest : public financetest::FinanceTest {};

// The name is trimmed before the duplicate check, so "现金 " collides with 现金.
TEST_F(AccountTest, AddAndEditCheckTheName) {
    finance::AccountInput in = finance::NewAccountInput(db);
    EXPECT_EQ(in.code, "ZH000003");
    in.name = " ";
    EXPECT_EQ(finance::AddAccount(db, in).message, "收入支出帐号名称不能为空");
    in.name = "现金 ";
    EXPECT_EQ(finance::AddAccount(db, in).message, "此\"收入支出帐号\"已经输入，请检查！");

    // Saving an account under its own name is allowed, and the blank-padded new name is stored
    // trimmed.
    finance::AccountInput edit{cash, "现金"};
    EXPECT_TRUE(finance::EditAccount(db, edit).ok);
    edit.name = "银行存款";
    EXPECT_EQ(finance::EditAccount(db, edit).message, "此\"收入支出帐号\"已经输入，请检查！");
    edit.name = "";
    EXPECT_EQ(finance::EditAccount(db, edit).message, "收支帐号名称不能为空");
    edit.name = " 备用金 ";
    EXPECT_EQ(finance::EditAccount(db, edit).message, "修改成功！");
    EXPECT_EQ(accountName(cash), "备用金");
}

// An account with a booked movement stays. The unused bank account goes, leaving one account.
TEST_F(AccountTest, AccountInUseStays_OthersGo) {
    book(MoneyKind::Income, cash, "10");
    EXPECT_EQ(finance::DeleteAccount(db, cash).message,
              "此\"收支帐号名称\"已经发生过操作，不能删除！");
    EXPECT_EQ(finance::DeleteAccountQuestion(bank, "银行存款").caption,
              "询问：要删除此\"收支帐号名称\"吗？");
    EXPECT_TRUE(finance::DeleteAccount(db, bank).ok);
    EXPECT_EQ(finance::LoadAccounts(db).rowCount(), 1);
}

// An income and an expense of the same amount leave the account listed with zero rather than
// missing, so the optional holds Money().
TEST_F(AccountTest, AccountWhoseMovementsSumToZero_IsListedWithZero) {
    book(MoneyKind::Income, cash, "25.5");
    book(MoneyKind::Expense, cash, "25.5");
    EXPECT_EQ(balance(cash), data::Money());
}

// The item chooser exists only for the money-entry form. The account chooser serves both the
// money-entry and the transfer forms with the same title and fields.
TEST(FinanceChoosers, ItemAndAccountChoosersHandBackCodeAndName) {
    const auto items = basedata::MakeChooserCall(basedata::ChooserList::CompanyItems,
                                                 basedata::ChooserOpener::CompanyMoneyEntry);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->title, "选择收入支出项目");
    EXPECT_EQ(items->statusText, "双击鼠标左键进行选择");
    EXPECT_FALSE(items->categoryPaneVisible);
    EXPECT_EQ(items->fields, (QStringList{"编号", "收支项目名称"}));
    EXPECT_FALSE(basedata::MakeChooserCall(basedata::ChooserList::CompanyItems,
                                           basedata::ChooserOpener::CompanyTransfer));
    for (auto opener :
         {basedata::ChooserOpener::CompanyMoneyEntry, basedata::ChooserOpener::CompanyTransfer}) {
        const auto accounts =
            basedata::MakeChooserCall(basedata::ChooserList::CompanyAccounts, opener);
        ASSERT_TRUE(accounts);
        EXPECT_EQ(accounts->title, "选择收入支出帐号");
        EXPECT_EQ(accounts->fields, (QStringList{"编号", "收支帐号名称"}));
    }
}
