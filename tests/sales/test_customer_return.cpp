// Customer returns: the number and its placeholder, the barcode lookup, the checks, the save with
// its stock and account effects, the list, and the delete that undoes it all.
#include <QDate>

#include "basedata/stock_product.h"
#include "sales/customer_return.h"
#include "sales_fixture.h"

using namespace salestest;

namespace {

class CustomerReturnTest : public SalesTest {
  protected:
    // Builds a valid return of 3 pens at 10 from the school, dated 2026-03-14. Each call reserves
    // a fresh number, so each call adds one placeholder row to xf. Price and quantity stay as text
    // so that tests can pass blanks, signs, padding or non-numbers to the checks in
    // SaveCustomerReturn.
    sales::CustomerReturnInput input(const char* price = "10", const char* quantity = "3") {
        sales::CustomerReturnInput in;
        in.number = sales::ReserveCustomerReturnNumber(db);
        in.date = QDate(2026, 3, 14);
        in.customerCode = School;
        in.customerName = "明德中学";
        in.staffCode = "ZY000001";
        in.staffName = "王强";
        in.productCode = Pen;
        in.priceText = price;
        in.quantityText = quantity;
        return in;
    }
    // Returns 3 pens at 10.00 (30.00) from the school.
    QString giveBack(const char* price = "10", const char* quantity = "3") {
        const sales::CustomerReturnInput in = input(price, quantity);
        const sales::CustomerReturnResult r = sales::SaveCustomerReturn(db, in);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return in.number;
    }
    // Installs a SQLite trigger, named fail_ plus the table name, that aborts every statement of
    // the given event on that table with 'disk full'. The failure tests use it to break a save or
    // a delete part way through and then check that nothing stayed.
    void failOn(const char* table, const char* event) {
        db.execNative(QString("CREATE TRIGGER fail_%1 BEFORE %2 ON %1 BEGIN "
                              "SELECT RAISE(ABORT, 'disk full'); END")
                          .arg(table, event));
    }
    // Counts every row in khjiaofei_m. A successful save writes exactly one row there.
    qint64 payments() { return count("select count(*) from khjiaofei_m"); }
};

// Two reservations on the same day get consecutive sequence numbers after the KHTH prefix and the
// yymmdd date: 260314000001 and then 260314000002. Each reservation holds a row in xf whose
// chanpinbianhao is the literal text '产品编号', which the count below relies on.
TEST_F(CustomerReturnTest, NumbersAreHeldByPlaceholdersUntilReleased) {
    const QDate day(2026, 3, 14);
    const QString first = sales::ReserveCustomerReturnNumber(db, day);
    const QString second = sales::ReserveCustomerReturnNumber(db, day);
    EXPECT_EQ(first, "KHTH260314000001");
    EXPECT_EQ(second, "KHTH260314000002");
    EXPECT_EQ(count("select count(*) from xf where chanpinbianhao='产品编号'"), 2);
    // Releasing removes only the row of the given number; the other placeholder stays.
    sales::ReleaseCustomerReturnNumber(db, first);
    EXPECT_EQ(rowsOf(first), 0);
    EXPECT_EQ(rowsOf(second), 1);
}

// giveBack reserves a number and saves on it, so that row is a confirmed return. The second
// reservation is left open as a placeholder.
TEST_F(CustomerReturnTest, ReleaseAndStartUpCleanupKeepConfirmedReturns) {
    const QString saved = giveBack();
    const QString left = sales::ReserveCustomerReturnNumber(db);  // a screen that never closed
    // Releasing a saved number leaves its row, so release touches only placeholders.
    sales::ReleaseCustomerReturnNumber(db, saved);
    EXPECT_EQ(rowsOf(saved), 1);
    // An unfinished sales document is not a return placeholder.
    const sales::DocumentHeader doc = open();
    // Returns the number of rows removed: one, the open placeholder. The saved return and the open
    // sales document, which also sits in xf, both keep their rows.
    EXPECT_EQ(sales::RemoveReturnPlaceholders(db), 1);
    EXPECT_EQ(rowsOf(left), 0);
    EXPECT_EQ(rowsOf(saved), 1);
    EXPECT_EQ(rowsOf(doc.number), 1);
}

// The lookup trims spaces around the barcode. It only finds stock-counted products: Service has a
// barcode but is not found, and an unknown barcode yields nothing.
TEST_F(CustomerReturnTest, BarcodeFindsOnlyStockCountedProducts) {
    db.exec(
        "update spinfo set tiaoxingma='690001', xinghao='0.5mm', guige='黑', miaoshu='中性' "
        "where bianhao=:b",
        {{"b", Pen}});
    db.exec("update spinfo set tiaoxingma='690003' where bianhao=:b", {{"b", Service}});
    const auto pen = basedata::StockProductByBarcode(db, " 690001 ");
    ASSERT_TRUE(pen);
    EXPECT_EQ(pen->code, Pen);
    // blockText gives the product's name line first, then the xinghao, guige and miaoshu fields,
    // each on its own line.
    EXPECT_EQ(pen->blockText(), "中性笔 0.5mm 黑色\n0.5mm\n黑\n中性");
    EXPECT_FALSE(basedata::StockProductByBarcode(db, "690003"));
    EXPECT_FALSE(basedata::StockProductByBarcode(db, "699999"));
}

// before is the school's account before the save, and after is the account expected afterwards.
// nullopt means the customer has no account row.
struct SaveCase {
    const char* name;
    std::optional<Account> before;
    std::optional<Account> after;
};
// Lets gtest print the case name instead of a byte dump of the struct.
void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

// Each returns 3 pens at 10.00: 30.00 credited.
const SaveCase kSaveCases[] = {
    {"NoAccountRow", std::nullopt, Account{yuan("30"), {}}},
    {"BalanceRaised", Account{yuan("10"), {}}, Account{yuan("40"), {}}},
    {"DebtAbove", Account{{}, yuan("50")}, Account{{}, yuan("20")}},
    {"DebtBelow", Account{{}, yuan("20")}, Account{yuan("10"), {}}},
    {"NegativeBalance", Account{yuan("-50"), {}}, Account{yuan("-20"), {}}},
};

// The 30 credited first pays off debt, and any rest goes to the balance. With debt 50, 20 stays
// owed. With debt 20, 10 becomes balance. A balance of -50 only rises to -20 and is not turned
// into debt.
class ReturnSaveTest : public CustomerReturnTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ReturnSaveTest, CreditsTheAccountAndTakesTheGoodsBack) {
    const SaveCase& c = GetParam();
    // setAccount takes text, so the money values are passed as plain strings. A missing optional
    // creates no account row at all.
    if (c.before)
        setAccount(School, c.before->balance.toPlainString().toUtf8(),
                   c.before->debt.toPlainString().toUtf8());
    // The padding checks that the save trims the price and quantity texts.
    const sales::CustomerReturnInput in = input(" 10 ", " 3 ");
    const sales::CustomerReturnResult r = sales::SaveCustomerReturn(db, in);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.message, "退货完成！");
    EXPECT_EQ(r.amount, yuan("30"));
    EXPECT_EQ(account(), c.after);
    // Pen stock starts at 100 in the fixture and rises by the 3 returned.
    EXPECT_EQ(stock(Pen), 103);

    // The return fills the row of its reserved number in xf. The remark is '客户退货' and the quantity
    // is stored as -3. AvgPrice is written too, and is checked against 0.85.
    const auto row = db.query(
        "select riqi,chanpinbianhao,kehubianhao,zhiyuanbianhao,beizhu,xiaoshoudanjia,"
        "xiaoshoushuliang,AvgPrice from xf where luishuihao=:n",
        {{"n", in.number}});
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.date(0, 0), in.date);
    EXPECT_EQ(row.text(0, 1), Pen);
    EXPECT_EQ(row.text(0, 2), School);
    EXPECT_EQ(row.text(0, 3), "ZY000001");
    EXPECT_EQ(row.text(0, 4), "客户退货");
    EXPECT_EQ(row.money(0, 5), yuan("10"));
    EXPECT_EQ(row.integer(0, 6), -3);
    EXPECT_EQ(row.money(0, 7), yuan("0.85"));

    // The save also writes a single payment row of -30 for the customer. It carries the same date
    // and staff, and uses the return number as pingzhenghao.
    const auto pay = db.query(
        "select kehubianhao,riqi,shijijine,zhaiyao,jingbanrenbianhao,pingzhenghao from "
        "khjiaofei_m");
    ASSERT_EQ(pay.rowCount(), 1);
    EXPECT_EQ(pay.text(0, 0), School);
    EXPECT_EQ(pay.date(0, 1), in.date);
    EXPECT_EQ(pay.money(0, 2), yuan("-30"));
    EXPECT_EQ(pay.text(0, 3), "客户退货");
    EXPECT_EQ(pay.text(0, 4), "ZY000001");
    EXPECT_EQ(pay.text(0, 5), in.number);
}

// Uses each case's name as its test name suffix.
INSTANTIATE_TEST_SUITE_P(Accounts, ReturnSaveTest, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// change breaks one field of an otherwise valid input. focus names the field the refusal points
// back to.
struct RefusalCase {
    const char* name;
    void (*change)(sales::CustomerReturnInput&);
    const char* message;  // empty: a number-conversion message naming the text
    const char* focus;
};

// Several cases show rules of the checks. The placeholder text used as a product code is refused
// like an unknown code. "00" counts as a zero quantity. "2.5" is not accepted as a quantity
// number. 10 times 900000000000000 is refused as too large an amount.
const RefusalCase kRefusals[] = {
    {"NoCustomer", [](auto& in) { in.customerName = " "; }, "客户名称不能为空！", "customer"},
    {"NoStaff", [](auto& in) { in.staffName.clear(); }, "经办职员不能为空！", "staff"},
    {"NoProduct", [](auto& in) { in.productCode = "产品编号"; }, "请选择要退货的产品！", "product"},
    {"UnknownProduct", [](auto& in) { in.productCode = "CP999999"; }, "请选择要退货的产品！",
     "product"},
    {"PriceZero", [](auto& in) { in.priceText = " 0 "; }, "请输入退货的单价！", "price"},
    {"QuantityZero", [](auto& in) { in.quantityText = "0"; }, "请输入退货的数量！", "quantity"},
    {"QuantityZeroes", [](auto& in) { in.quantityText = "00"; }, "请输入退货的数量！", "quantity"},
    {"CustomerBeforePrice",
     [](auto& in) {
         // With both customer and price broken, the expected customer message shows that the
         // customer check runs before the price check.
         in.customerName.clear();
         in.priceText = "0";
     },
     "客户名称不能为空！", "customer"},
    {"PriceNoNumber", [](auto& in) { in.priceText = "1o"; }, "", "price"},
    {"QuantityNoNumber", [](auto& in) { in.quantityText = "2.5"; }, "", "quantity"},
    {"QuantityNegative", [](auto& in) { in.quantityText = "-3"; },
     "退货数量请不要输入-（负）号，请重新输入！", "quantity"},
    {"PriceNegative", [](auto& in) { in.priceText = "-1"; }, "退货单价不能为负数，请重新输入！",
     "price"},
    {"AmountTooLarge", [](auto& in) { in.quantityText = "900000000000000"; },
     "金额太大，请检查单价和数量！", "quantity"},
};

class ReturnRefusalTest : public CustomerReturnTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

// After any refusal, the test's own placeholder is still the only one, there is no payment, stock
// is still 100 and no account row exists.
TEST_P(ReturnRefusalTest, WritesNothing) {
    const RefusalCase& c = GetParam();
    sales::CustomerReturnInput in = input();
    c.change(in);
    const sales::CustomerReturnResult r = sales::SaveCustomerReturn(db, in);
    EXPECT_FALSE(r.ok);
    // An empty expected message means only that some message is given, because conversion messages
    // embed the entered text.
    if (*c.message)
        EXPECT_EQ(r.message, c.message);
    else
        EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(r.focus, c.focus);
    EXPECT_EQ(count("select count(*) from xf where chanpinbianhao='产品编号'"), 1);
    EXPECT_EQ(payments(), 0);
    EXPECT_EQ(stock(Pen), 100);
    EXPECT_EQ(account(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Checks, ReturnRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The zero-price check refuses " 0 " but lets "0.0" through. The return is still saved, raising
// stock by 2 and writing one payment row.
TEST_F(CustomerReturnTest, PriceWrittenAsZeroPointZeroPassesTheCheck) {
    const QString number = giveBack("0.0", "2");
    EXPECT_EQ(stock(Pen), 102);
    EXPECT_EQ(count("select count(*) from khjiaofei_m where pingzhenghao=:n", {{"n", number}}), 1);
}

// A second save of the same input is refused and has no second effect: stock stays 103 and the
// balance stays 30.
TEST_F(CustomerReturnTest, SavedOnceOnlyAndAgainWhenThePlaceholderWent) {
    sales::CustomerReturnInput in = input();
    ASSERT_TRUE(sales::SaveCustomerReturn(db, in).ok);
    EXPECT_EQ(sales::SaveCustomerReturn(db, in).message, "该退货单据已经保存过了！");
    EXPECT_EQ(stock(Pen), 103);
    EXPECT_EQ(account(), (Account{yuan("30"), {}}));

    in = input("2.50", "1");
    sales::RemoveReturnPlaceholders(db);
    in.productCode = Notebook;
    ASSERT_TRUE(sales::SaveCustomerReturn(db, in).ok);
    EXPECT_EQ(rowsOf(in.number), 1);
    EXPECT_EQ(stock(Notebook), 51);
}

// The earlier sale belongs to the school but must not appear. The second return uses the default
// customer, the notebook and an April date, so each filter below picks out one row.
TEST_F(CustomerReturnTest, ListShowsReturnsWithSignsTurnedAndFilters) {
    sell(sales::SettlementWay::Full, "55");  // a sale of the school never shows
    const QString first = giveBack("10", "3");
    sales::CustomerReturnInput other = input("2.50", "4");
    other.customerCode = session.DefaultCustomerCode;
    other.customerName = session.DefaultCustomerName;
    other.productCode = Notebook;
    other.date = QDate(2026, 4, 1);
    ASSERT_TRUE(sales::SaveCustomerReturn(db, other).ok);

    // The filter fields are, in order: a date-range flag, the from and to dates, the customer name
    // and the customer code. Quantity and amount come back positive although xf stores the
    // quantity as -3.
    const auto all = sales::LoadCustomerReturnList(db);
    ASSERT_EQ(all.rowCount(), 2);
    const auto school = sales::LoadCustomerReturnList(db, {false, {}, {}, "明德中学", {}});
    ASSERT_EQ(school.rowCount(), 1);
    EXPECT_EQ(school.text(0, u"流水号"), first);
    EXPECT_EQ(school.text(0, u"产品编号"), Pen);
    EXPECT_EQ(school.text(0, u"经办职员"), "王强");
    EXPECT_EQ(school.integer(0, u"退货数量"), 3);
    EXPECT_EQ(school.money(0, u"退货金额"), yuan("30"));
    const auto april =
        sales::LoadCustomerReturnList(db, {true, QDate(2026, 4, 1), QDate(2026, 4, 30), {}, {}});
    ASSERT_EQ(april.rowCount(), 1);
    EXPECT_EQ(april.text(0, u"流水号"), other.number);
    EXPECT_EQ(sales::LoadCustomerReturnList(db, {false, {}, {}, {}, School}).rowCount(), 1);
    // Two entries, matching the two customers that have returns.
    EXPECT_EQ(sales::ReturnListCustomers(db).size(), 2);
}

// ReturnPrintTexts turns one list row into named report memos, with the company name passed in.
// Memo24 and Memo21 are both 5, which is 1.25 times 4.
TEST_F(CustomerReturnTest, PrintoutOfOneReturnTakesTheListRow) {
    db.exec("update spinfo set xinghao='0.5mm', guige='黑', miaoshu='中性' where bianhao=:b",
            {{"b", Pen}});
    const QString number = giveBack("1.25", "4");
    const auto list = sales::LoadCustomerReturnList(db);
    ASSERT_EQ(list.rowCount(), 1);
    QStringList texts;
    for (const sales::ReportValue& v : sales::ReturnPrintTexts("墨石文具", list, 0))
        texts << v.name + "=" + v.value;
    EXPECT_EQ(texts, (QStringList{"Memo30=墨石文具", "Memo13=明德中学", "Memo15=" + number,
                                  "Memo26=王强", "Memo28=客户退货", "Memo24=5", "Memo14=2026-03-14",
                                  "Memo12=中性笔 0.5mm 黑色", "Memo16=0.5mm", "Memo17=黑",
                                  "Memo18=中性", "Memo19=1.25", "Memo20=4", "Memo21=5"}));
}

// atDelete is set just before the delete and replaces whatever the save left.
struct DeleteCase {
    const char* name;
    std::optional<Account> atDelete;  // the account when the return of 30 is deleted
    std::optional<Account> after;
};
void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.name;
}

// Deleting takes the 30 back, first from the balance, and the shortfall becomes debt. A balance of
// 10 with debt 5 becomes debt 25, and a balance of -10 becomes debt 40. A balance of exactly 30
// leaves no row at all.
const DeleteCase kDeleteCases[] = {
    {"BalanceCoversIt", Account{yuan("50"), {}}, Account{yuan("20"), {}}},
    {"BalanceExactlyEmptiesAccount", Account{yuan("30"), {}}, std::nullopt},
    {"BalanceAndDebtBecomeDebt", Account{yuan("10"), yuan("5")}, Account{{}, yuan("25")}},
    {"NegativeBalanceBecomesDebt", Account{yuan("-10"), {}}, Account{{}, yuan("40")}},
    // The credit was spent or paid out: the customer owes it again.
    {"NoAccountRow", std::nullopt, Account{{}, yuan("30")}},
};

class ReturnDeleteTest : public CustomerReturnTest,
                         public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(ReturnDeleteTest, UndoesStockPaymentAndCredit) {
    const DeleteCase& c = GetParam();
    const QString number = giveBack();
    // Emptying zhuangwu and then calling setAccount lets each case start from only the account
    // state it lists.
    db.exec("delete from zhuangwu");
    if (c.atDelete)
        setAccount(School, c.atDelete->balance.toPlainString().toUtf8(),
                   c.atDelete->debt.toPlainString().toUtf8());
    const sales::DeletedReturn d = sales::DeleteCustomerReturn(db, number);
    ASSERT_TRUE(d.ok) << d.message.toStdString();
    EXPECT_EQ(d.message, "删除成功！");
    EXPECT_EQ(d.customerCode, School);
    EXPECT_EQ(d.amount, yuan("30"));
    EXPECT_EQ(account(), c.after);
    EXPECT_EQ(stock(Pen), 100);
    EXPECT_EQ(rowsOf(number), 0);
    EXPECT_EQ(payments(), 0);
}

INSTANTIATE_TEST_SUITE_P(Accounts, ReturnDeleteTest, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A sale number, an open placeholder and an unknown number are each refused with the same message.
// The sale keeps its two rows and its payment, and the placeholder keeps its row.
TEST_F(CustomerReturnTest, DeleteRefusesWhatIsNoReturn) {
    const sales::DocumentHeader sale = sell(sales::SettlementWay::Full, "55");
    const QString placeholder = sales::ReserveCustomerReturnNumber(db);
    for (const QString& number : {sale.number, placeholder, QStringLiteral("KHTH000000000000")}) {
        const sales::DeletedReturn d = sales::DeleteCustomerReturn(db, number);
        EXPECT_FALSE(d.ok);
        EXPECT_EQ(d.message, "没有单据可供退货！");
    }
    EXPECT_EQ(rowsOf(sale.number), 2);
    EXPECT_EQ(rowsOf(placeholder), 1);
    EXPECT_EQ(payments(), 1);
}

// The school owes 50, and the trigger aborts the update on zhuangwu. The save throws SqlError,
// leaves no transaction open, and undoes its earlier writes: the test's own placeholder stays the
// only one, there is no payment, stock is 100 and the debt is 50.
TEST_F(CustomerReturnTest, FailureHalfWayThroughSaveChangesNothing) {
    setAccount(School, "0", "50");
    const sales::CustomerReturnInput in = input();
    failOn("zhuangwu", "UPDATE");
    EXPECT_THROW(sales::SaveCustomerReturn(db, in), data::SqlError);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count("select count(*) from xf where chanpinbianhao='产品编号'"), 1);
    EXPECT_EQ(payments(), 0);
    EXPECT_EQ(stock(Pen), 100);
    EXPECT_EQ(account(), (Account{{}, yuan("50")}));
}

// The trigger makes the xf delete throw. The whole delete rolls back: the return row, its payment,
// stock of 103 and balance of 30 all remain.
TEST_F(CustomerReturnTest, FailureHalfWayThroughDeleteChangesNothing) {
    const QString number = giveBack();
    failOn("xf", "DELETE");
    EXPECT_THROW(sales::DeleteCustomerReturn(db, number), data::SqlError);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rowsOf(number), 1);
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(stock(Pen), 103);
    EXPECT_EQ(account(), (Account{yuan("30"), {}}));
}

}  // namespace
