// Income, expense and transfers: balances, the rows written, the refusals that write nothing,
// and deleting a movement.
#include <functional>

#include "finance/movement_list.h"
#include "finance_fixture.h"

using finance::MoneyKind;
using financetest::yuan;

namespace {

// Empty subclass of FinanceTest, so these TEST_F cases get their own suite name while using the
// fixture's db, book, balance, transfer, cash, bank, service and transferItem.
class MovementTest : public financetest::FinanceTest {};

}  // namespace

// The balance is the sum of the account's signed rows: the income is stored as +100 and the
// expense as -30, so cash ends at 100 + (-30) = 70.
TEST_F(MovementTest, IncomeThenExpense_LeaveTheDifferenceAsTheBalance) {
    book(MoneyKind::Income, cash, "100");
    book(MoneyKind::Expense, cash, "30");
    EXPECT_EQ(balance(cash), yuan("70"));
    EXPECT_EQ(balance(bank), std::nullopt);  // no movements, not listed

    // Ordering by bianhao expects the second booking to get a later number than the first, so row
    // 0 is the income and row 1 the expense.
    const data::ResultSet rows =
        db.query("select jine, leibie, itemnamebianhao from gongshizijin order by bianhao");
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.money(0, u"jine"), yuan("100"));
    EXPECT_EQ(rows.text(0, u"leibie"), "收入");
    // The income row is booked under the fixture's service item code.
    EXPECT_EQ(rows.text(0, u"itemnamebianhao"), service);
    EXPECT_EQ(rows.money(1, u"jine"), yuan("-30"));
    EXPECT_EQ(rows.text(1, u"leibie"), "支出");
}

// After 200 in and 50 moved, cash holds 200 - 50 = 150 and bank 50. Both rows share the number
// transfer() returns, and ordering by jine puts the -50 outgoing row on cash first and the +50
// incoming row on bank second.
TEST_F(MovementTest, Transfer_MovesBothBalancesAndWritesTwoRowsUnderOneNumber) {
    book(MoneyKind::Income, cash, "200");
    const QString number = transfer(cash, bank, "50");
    EXPECT_EQ(balance(cash), yuan("150"));
    EXPECT_EQ(balance(bank), yuan("50"));

    const data::ResultSet rows = db.query(
        "select bianhao, itemnamebianhao, jine, leibie, zhaiyao, zhanghaobianhao from "
        "gongshizijin where bianhao=:b order by jine",
        {{"b", number}});
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.text(0, u"leibie"), "支出");
    EXPECT_EQ(rows.text(0, u"zhanghaobianhao"), cash);
    EXPECT_EQ(rows.text(0, u"zhaiyao"), "收款帐号：银行存款月中存现");
    EXPECT_EQ(rows.text(1, u"leibie"), "收入");
    EXPECT_EQ(rows.text(1, u"zhanghaobianhao"), bank);
    EXPECT_EQ(rows.text(1, u"zhaiyao"), "付款帐号：现金月中存现");
    // Both halves are booked under the transfer item, whichever account they sit on.
    for (int r = 0; r < 2; ++r) EXPECT_EQ(rows.text(r, u"itemnamebianhao"), transferItem);
}

// With the item row deleted, SaveTransfer must create the item again before booking. The new item
// is looked up by its name because its code need not equal transferItem; both rows must carry that
// new code.
TEST_F(MovementTest, TransferWithoutTheTransferItem_MakesTheItemFirst) {
    db.exec("delete from item where bianhao=:b", {{"b", transferItem}});
    const QString number = transfer(cash, bank, "10");
    const QString item =
        db.scalar("select bianhao from item where itemname='公司帐号之间划转'").toString();
    ASSERT_FALSE(item.isEmpty());
    EXPECT_EQ(db.scalar("select count(*) from gongshizijin where itemnamebianhao=:i", {{"i", item}})
                  .toLongLong(),
              2);
}

// Deleting from the income list or from the expense list: either row of a transfer takes
// the other with it.
class DeleteTransferRowTest : public financetest::FinanceTest,
                              public ::testing::WithParamInterface<const char*> {};

// The parameter picks the list kind passed to LoadMovements. Trace: 80 in, then 50 moved, gives
// cash 30 and bank 50. Deleting the transfer row shown in that list must leave only the 80 income
// row, so cash returns to 80 and bank has no rows and is not listed.
TEST_P(DeleteTransferRowTest, DeletingEitherRow_RemovesBoth) {
    book(MoneyKind::Income, cash, "80");
    transfer(cash, bank, "50");
    const data::ResultSet shown = finance::LoadMovements(
        db, {finance::MovementScope::Mode::Kind, QString::fromUtf8(GetParam())});
    // Stays -1 when no shown row carries the transfer item name, which the ASSERT below turns into
    // a fatal failure. If several rows match, the loop keeps the last one.
    int transferRow = -1;
    for (int r = 0; r < shown.rowCount(); ++r)
        if (shown.text(r, u"收支项目名称") == finance::TransferItemName) transferRow = r;
    ASSERT_GE(transferRow, 0);
    const auto done = finance::DeleteMovement(db, shown.text(transferRow, u"收支编号"));
    EXPECT_TRUE(done.ok);
    EXPECT_EQ(done.message, "删除成功！");
    EXPECT_EQ(movementRows(), 1);
    EXPECT_EQ(balance(cash), yuan("80"));
    EXPECT_EQ(balance(bank), std::nullopt);
}

// Runs the deletion test once from each list.
INSTANTIATE_TEST_SUITE_P(Lists, DeleteTransferRowTest, ::testing::Values("收入", "支出"));

// One refusal case. what names the generated test, change breaks the fixture's transfer in one
// way, and message and focus are what SaveTransfer must return: the text shown and the field to
// put the cursor in.
struct Refusal {
    const char* what;
    std::function<void(finance::TransferInput&)> change;
    QString message;
    QString focus;
};

class TransferRefusalTest : public financetest::FinanceTest,
                            public ::testing::WithParamInterface<Refusal> {};

// Starts from the fixture's 50 transfer from cash to bank, applies one change, and expects a
// refusal with the case's message and focus and no movement rows at all.
TEST_P(TransferRefusalTest, RefusedTransfer_WritesNothing) {
    finance::TransferInput in = transferInput(cash, bank, "50");
    GetParam().change(in);
    const auto r = finance::SaveTransfer(db, in);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, GetParam().message);
    EXPECT_EQ(r.focus, GetParam().focus);
    EXPECT_EQ(movementRows(), 0);
}

// A from-name of one space counts as missing. The amount cases 0, -5, "1.2.3" and "" all give the
// same message. A 101-character memo is refused, matching the 100-character limit in the message.
// The generator names each test by its what field.
INSTANTIATE_TEST_SUITE_P(
    Checks, TransferRefusalTest,
    ::testing::Values(
        Refusal{"NoFromAccount", [](auto& in) { in.fromName = " "; }, "请选择转出帐号！", "from"},
        Refusal{"NoHandler", [](auto& in) { in.handlerName.clear(); }, "请选择经办职员！",
                "handler"},
        Refusal{"NoToAccount", [](auto& in) { in.toCode.clear(); }, "请选择转入帐号！", "to"},
        Refusal{"SameAccount",
                [](auto& in) {
                    // Copying both the code and the name makes the two sides equal; the refusal
                    // focuses the "to" field.
                    in.toCode = in.fromCode;
                    in.toName = in.fromName;
                },
                "转出帐号和转入帐号不能是同一个帐号！", "to"},
        Refusal{"ZeroAmount", [](auto& in) { in.amountText = "0"; }, "金额必须是大于0的数字！",
                "amount"},
        Refusal{"NegativeAmount", [](auto& in) { in.amountText = "-5"; }, "金额必须是大于0的数字！",
                "amount"},
        Refusal{"AmountNotANumber", [](auto& in) { in.amountText = "1.2.3"; },
                "金额必须是大于0的数字！", "amount"},
        Refusal{"EmptyAmount", [](auto& in) { in.amountText = ""; }, "金额必须是大于0的数字！",
                "amount"},
        Refusal{"MemoTooLong", [](auto& in) { in.memo = QString(101, u'字'); },
                "[摘要]栏不能超过100字！", "memo"}),
    [](const auto& info) { return std::string(info.param.what); });

// Same shape as Refusal, except that SaveMovement's result is checked only by message, so there is
// no focus.
struct EntryRefusal {
    const char* what;
    std::function<void(finance::MovementInput&)> change;
    QString message;
};

class EntryRefusalTest : public financetest::FinanceTest,
                         public ::testing::WithParamInterface<EntryRefusal> {};

// Starts from a 30 expense on cash, applies one change, and expects no rows to be written.
TEST_P(EntryRefusalTest, RefusedEntry_WritesNothing) {
    finance::MovementInput in = movement(MoneyKind::Expense, cash, "30");
    GetParam().change(in);
    const auto r = finance::SaveMovement(db, in);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, GetParam().message);
    EXPECT_EQ(movementRows(), 0);
}

// The checks run in the screen's order: account, handler, item, amount.
INSTANTIATE_TEST_SUITE_P(
    Checks, EntryRefusalTest,
    ::testing::Values(EntryRefusal{"NothingChosen",
                                   [](auto& in) {
                                       // All three fields are empty at once, yet only the account
                                       // message is expected, so the account check must run before
                                       // the handler and item checks.
                                       in.accountName.clear();
                                       in.handlerName.clear();
                                       in.itemCode.clear();
                                   },
                                   "请选择收入或者支出的帐号！"},
                      EntryRefusal{"NoHandler",
                                   [](auto& in) {
                                       // A handler of blanks counts as missing and wins over the
                                       // cleared item, so the handler check precedes the item
                                       // check.
                                       in.handlerName = "  ";
                                       in.itemCode.clear();
                                   },
                                   "请选择经办职员！"},
                      EntryRefusal{"NoItem", [](auto& in) { in.itemCode.clear(); },
                                   "请收入或支出项目！"},
                      EntryRefusal{"ZeroAmount", [](auto& in) { in.amountText = "0.00"; },
                                   "金额必须是大于0的数字！"},
                      EntryRefusal{"Letters", [](auto& in) { in.amountText = "abc"; },
                                   "金额必须是大于0的数字！"}),
    [](const auto& info) { return std::string(info.param.what); });

// Both inputs carry the same prefilled number. The first save keeps it (a.code == first.number).
// The second finds it taken and must get a different number that still has the "sz" prefix, rather
// than fail.
TEST_F(MovementTest, NumberTakenMeanwhile_IsReplacedByTheNextFreeOne) {
    finance::MovementInput first = movement(MoneyKind::Income, cash, "10");
    finance::MovementInput second = first;  // both screens opened before either saved
    const auto a = finance::SaveMovement(db, first);
    const auto b = finance::SaveMovement(db, second);
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(a.code, first.number);
    EXPECT_NE(b.code, a.code);
    EXPECT_TRUE(b.code.startsWith("sz"));
}

// With an empty code and the name 系统管理员, the result is an empty handler, so that user must pick
// one. Any other code and name pair becomes the handler unchanged.
TEST(DefaultHandler, AdministratorChoosesAHandlerAndStaffHandleTheirOwn) {
    const finance::Handler admin = finance::DefaultHandler("", "系统管理员");
    EXPECT_TRUE(admin.code.isEmpty() && admin.name.isEmpty());
    const finance::Handler staff = finance::DefaultHandler("ZY000002", "李娜");
    EXPECT_EQ(staff.code, "ZY000002");
    EXPECT_EQ(staff.name, "李娜");
}
