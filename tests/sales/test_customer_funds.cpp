// Customer funds: payments with netting, their delete and its guards, cash refunds never above
// the balance, the refund list and its delete, the overview's debt, the statement, and a
// failure half-way through each writing operation.
#include <QDate>
#include <functional>

#include "data/pinyin/amount_in_words.h"
#include "data/sql_text.h"
#include "sales/customer_funds.h"
#include "sales/customer_return.h"
#include "sales_fixture.h"

using namespace salestest;

namespace {

// A third customer, inserted in SetUp with no account row and no movements.
const QString Shop = QStringLiteral("KH000003");

class CustomerFundsTest : public SalesTest {
  protected:
    void SetUp() override {
        SalesTest::SetUp();
        db.exec("insert into khinfo (编号, 客户名称) values ('KH000003', '文华书店')");
    }
    // The summary has spaces around it on purpose; the saved movement's summary shows it trimmed
    // and given a prefix.
    sales::FundsInput input(const char* amount, const QString& customer = School) {
        sales::FundsInput in;
        in.customerCode = customer;
        in.date = QDate(2026, 3, 14);
        in.amountText = amount;
        in.summary = "  预付 ";
        in.staffCode = "ZY000001";
        return in;
    }
    // Takes the voucher number from OpenPayment, as the payment screen does. A refusal is reported
    // as a test failure, but the result is still returned.
    sales::FundsResult pay(const char* amount, const QString& customer = School) {
        sales::FundsInput in = input(amount, customer);
        in.voucherNo = sales::OpenPayment(db, customer);
        const sales::FundsResult r = sales::MakePayment(db, in);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r;
    }
    // Unlike pay, the result is not checked here, so refusal tests can read its message.
    sales::FundsResult refund(const char* amount, const QString& customer = School) {
        sales::FundsInput in = input(amount, customer);
        in.voucherNo = sales::NextRefundVoucher(db);
        return sales::MakeRefund(db, in);
    }
    // Installs an SQLite trigger that aborts the statement with 'disk full' before the given event
    // on the table, making one write of an operation fail part way through. Table and event are
    // pasted in unquoted and come only from literals.
    void failOn(const char* table, const char* event) {
        db.execNative(QString("CREATE TRIGGER fail_%1 BEFORE %2 ON %1 BEGIN "
                              "SELECT RAISE(ABORT, 'disk full'); END")
                          .arg(table, event));
    }
    // Counts movements of all customers, not just the school's.
    qint64 movements() { return count("select count(*) from khjiaofei_m"); }
    qint64 refunds() { return count("select count(*) from tuixianjin"); }
    // nullopt leaves the customer with no row. Otherwise the Money values go back through text,
    // because setAccount takes text.
    void setAccountOf(const QString& customer, const std::optional<Account>& a) {
        db.exec("delete from zhuangwu where unitbianhao=:c", {{"c", customer}});
        if (a)
            setAccount(customer, a->balance.toPlainString().toUtf8(),
                       a->debt.toPlainString().toUtf8());
    }
};

struct AccountCase {
    const char* name;
    std::optional<Account> before;
    std::optional<Account> after;
};
void PrintTo(const AccountCase& c, std::ostream* os) {
    *os << c.name;
}

// Each pays 100 in.
const AccountCase kPayments[] = {
    {"NoAccountRow", std::nullopt, Account{yuan("100"), {}}},
    {"BalanceRaised", Account{yuan("20"), {}}, Account{yuan("120"), {}}},
    {"SmallDebtNetted", Account{{}, yuan("30")}, Account{yuan("70"), {}}},
    {"LargeDebtLowered", Account{{}, yuan("130")}, Account{{}, yuan("30")}},
    {"DebtPaidExactly", Account{{}, yuan("100")}, std::nullopt},
    {"NegativeBalance", Account{yuan("-60"), {}}, Account{yuan("40"), {}}},
};

class PaymentTest : public CustomerFundsTest, public ::testing::WithParamInterface<AccountCase> {};

TEST_P(PaymentTest, AddsToTheBalanceAndNets) {
    const AccountCase& c = GetParam();
    setAccountOf(School, c.before);
    // Spaces around the amount are accepted.
    const sales::FundsResult r = pay(" 100 ");
    EXPECT_EQ(r.message, "本次打款完成。");
    EXPECT_TRUE(r.voucherNo.startsWith("PZ"));
    EXPECT_EQ(account(), c.after);
    const auto m = db.query(
        "select kehubianhao,riqi,shijijine,zhaiyao,jingbanrenbianhao from khjiaofei_m "
        "where pingzhenghao=:v",
        {{"v", r.voucherNo}});
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.text(0, 0), School);
    EXPECT_EQ(m.date(0, 1), QDate(2026, 3, 14));
    EXPECT_EQ(m.money(0, 2), yuan("100"));
    // The summary was "  预付 " and is stored trimmed, after a prefix.
    EXPECT_EQ(m.text(0, 3), "销售外打款预付");
    EXPECT_EQ(m.text(0, 4), "ZY000001");
}

INSTANTIATE_TEST_SUITE_P(Accounts, PaymentTest, ::testing::ValuesIn(kPayments),
                         [](const auto& info) { return std::string(info.param.name); });

struct FundsRefusal {
    const char* name;
    std::function<void(sales::FundsInput&)> change;
    // Also drives the check below: *message is false only for the empty string.
    const char* message;  // empty: a number-conversion message
};

const FundsRefusal kRefusals[] = {
    {"NoCustomer", [](auto& in) { in.customerCode.clear(); },
     "请在表格内点选一个客户，再进行[打款]操作。"},
    {"NoStaff", [](auto& in) { in.staffCode = " "; }, "经办职员不能为空！"},
    {"NoNumber", [](auto& in) { in.amountText = "1o0"; }, ""},
    {"Negative", [](auto& in) { in.amountText = "-5"; }, "金额不能为负数，请重新输入！"},
};

class FundsRefusalTest : public CustomerFundsTest,
                         public ::testing::WithParamInterface<FundsRefusal> {};

TEST_P(FundsRefusalTest, PaymentAndRefundWriteNothing) {
    setAccount(School, "50", "0");
    // Both the payment and the refund path get the same broken input, and neither may write
    // anything; the account must stay at balance 50.
    for (const bool isRefund : {false, true}) {
        sales::FundsInput in = input("10");
        in.voucherNo = isRefund ? sales::NextRefundVoucher(db) : sales::OpenPayment(db, School);
        GetParam().change(in);
        const sales::FundsResult r =
            isRefund ? sales::MakeRefund(db, in) : sales::MakePayment(db, in);
        EXPECT_FALSE(r.ok);
        if (*GetParam().message)
            EXPECT_EQ(r.message, GetParam().message);
        else
            EXPECT_FALSE(r.message.isEmpty());
    }
    EXPECT_EQ(movements(), 0);
    EXPECT_EQ(refunds(), 0);
    EXPECT_EQ(account(), (Account{yuan("50"), {}}));
}

INSTANTIATE_TEST_SUITE_P(Checks, FundsRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomerFundsTest, VoucherTakenMeanwhileIsReplaced) {
    sales::FundsInput first = input("10");
    // OpenPayment gives both customers the same number, because neither payment has been saved
    // yet. The second save must pick a new number, and exactly one movement may carry it.
    first.voucherNo = sales::OpenPayment(db, School);
    sales::FundsInput second = input("20", Shop);
    second.voucherNo = sales::OpenPayment(db, Shop);
    ASSERT_EQ(first.voucherNo, second.voucherNo);
    EXPECT_EQ(sales::MakePayment(db, first).voucherNo, first.voucherNo);
    const sales::FundsResult r = sales::MakePayment(db, second);
    EXPECT_NE(r.voucherNo, first.voucherNo);
    EXPECT_EQ(count("select count(*) from khjiaofei_m where pingzhenghao=:v", {{"v", r.voucherNo}}),
              1);
}

TEST_F(CustomerFundsTest, CustomerWithoutMovementsCanPayIn) {
    // Looks a customer up by name. hasMovements stays false until the first payment is saved.
    EXPECT_EQ(sales::FindFundsCustomer(db, "无此客户"), std::nullopt);
    auto shop = sales::FindFundsCustomer(db, "文华书店");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->code, Shop);
    EXPECT_FALSE(shop->hasMovements);
    // The filters are tried by code, then by name, then by a date range of 15 to 31 March, which
    // excludes the payment dated 14 March.
    EXPECT_EQ(sales::LoadMoneyMovements(db, {false, {}, {}, {}, Shop}).rowCount(), 0);
    pay("100", shop->code);
    EXPECT_TRUE(sales::FindFundsCustomer(db, "文华书店")->hasMovements);
    EXPECT_EQ(account(Shop), (Account{yuan("100"), {}}));
    const auto moved = sales::LoadMoneyMovements(db, {false, {}, {}, "文华书店", {}});
    ASSERT_EQ(moved.rowCount(), 1);
    EXPECT_EQ(moved.text(0, u"经办人"), "王强");
    EXPECT_EQ(
        sales::LoadMoneyMovements(db, {true, QDate(2026, 3, 15), QDate(2026, 3, 31)}).rowCount(),
        0);
    EXPECT_TRUE(sales::AllCustomerNames(db).contains("文华书店"));
}

TEST_F(CustomerFundsTest, PayeeLineAndAmountInWords) {
    EXPECT_EQ(sales::PayeeText("墨石文具", "明德中学"),
              "墨石文具--->所属：\n                      明德中学的帐户");
    // The amount text is trimmed before conversion; text that is not a number gives an empty
    // result rather than an error.
    EXPECT_EQ(sales::AmountInWordsText(" 100 "), data::AmountInWords(yuan("100")));
    EXPECT_EQ(sales::AmountInWordsText("12a"), "");
}

TEST_F(CustomerFundsTest, PrintoutsNameThePeriodOrAllData) {
    const QDate today(2026, 3, 14);
    const auto join = [](const std::vector<sales::ReportValue>& values) {
        QStringList out;
        for (const auto& v : values) out << v.name + "=" + v.value;
        return out;
    };
    const QString day = "打印日期：" + data::TodayCN(today);
    EXPECT_EQ(join(sales::FundsOverviewPrintTexts("墨石文具", today)),
              (QStringList{"Memo4=墨石文具", "Memo9=" + day}));
    EXPECT_EQ(join(sales::FundsListPrintTexts("墨石文具", false, {}, {}, today)),
              (QStringList{"Memo16=墨石文具", "Memo3=(全部数据)", "Memo17=" + day}));
    const QDate from(2026, 3, 1);
    EXPECT_EQ(join(sales::FundsListPrintTexts("墨石文具", true, from, today, today)),
              (QStringList{"Memo16=墨石文具",
                           "Memo3=(从" + sales::ShortDateText(from) + "到" +
                               sales::ShortDateText(today) + ")",
                           "Memo17=" + day}));
}

// A payment of 100 deleted when the account has become `before`.
const AccountCase kPaymentDeletes[] = {
    {"BalanceBelowShowsAsDebt", Account{yuan("40"), {}}, Account{yuan("-60"), {}}},
    {"BalanceExactlyEmptiesAccount", Account{yuan("100"), {}}, std::nullopt},
    {"BalanceAbove", Account{yuan("150"), {}}, Account{yuan("50"), {}}},
    {"NoAccountRow", std::nullopt, Account{yuan("-100"), {}}},
};

class PaymentDeleteTest : public CustomerFundsTest,
                          public ::testing::WithParamInterface<AccountCase> {};

TEST_P(PaymentDeleteTest, TakesTheAmountOffTheBalance) {
    const AccountCase& c = GetParam();
    const QString voucher = pay("100").voucherNo;
    // Replaces the account after paying, to stand for changes made since the payment.
    setAccountOf(School, c.before);
    const sales::FundsResult r = sales::DeletePayment(db, voucher);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.message, "删除完毕。");
    EXPECT_EQ(r.customerCode, School);
    EXPECT_EQ(account(), c.after);
    EXPECT_EQ(movements(), 0);
}

INSTANTIATE_TEST_SUITE_P(Accounts, PaymentDeleteTest, ::testing::ValuesIn(kPaymentDeletes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomerFundsTest, OverviewShowsANegativeBalanceAsDebt) {
    setAccount(School, "-60", "5");
    setAccount(Shop, "30", "0");
    const auto all = sales::LoadFundsOverview(db);
    ASSERT_EQ(all.rowCount(), 2);
    const auto school = sales::LoadFundsOverview(db, {"明德中学", {}});
    ASSERT_EQ(school.rowCount(), 1);
    EXPECT_EQ(school.money(0, u"结余金额"), Money());
    // A negative balance of -60 is shown as a balance of 0, and its 60 is added to the stored debt
    // of 5, giving 65.
    EXPECT_EQ(school.money(0, u"欠款金额"), yuan("65"));
    // The overview can be filtered by name or by code.
    const auto shop = sales::LoadFundsOverview(db, {{}, Shop});
    ASSERT_EQ(shop.rowCount(), 1);
    EXPECT_EQ(shop.money(0, u"结余金额"), yuan("30"));
    EXPECT_EQ(shop.money(0, u"欠款金额"), Money());
    EXPECT_EQ(sales::FundsCustomers(db).size(), 2);
}

TEST_F(CustomerFundsTest, PaymentDeleteGuardsMovementsOfOtherScreens) {
    // A sale settled in full writes a movement whose summary starts with 单据号; the return and the
    // refund each write one as well.
    const sales::DocumentHeader sale = sell(sales::SettlementWay::Full, "55");
    pay("100");
    const QString settled =
        db.scalar("select pingzhenghao from khjiaofei_m where zhaiyao like '单据号%'").toString();
    sales::CustomerReturnInput ret{sales::ReserveCustomerReturnNumber(db),
                                   QDate(2026, 3, 14),
                                   School,
                                   "明德中学",
                                   "ZY000001",
                                   "王强",
                                   Pen,
                                   "2",
                                   "1"};
    ASSERT_TRUE(sales::SaveCustomerReturn(db, ret).ok);
    const QString refunded = refund("10").voucherNo;
    const auto before = account();

    const struct {
        QString voucher;
        const char* message;
    } guarded[] = {
        {refunded, "“从该客户帐户退现金”明细不能删除，请到“向客户退现金明细”窗体删除。"},
        {settled,
         "随单据第一次交费或客户退货往来资金不能在这里删除，请到“客户消费列表”或“客户退货列表”窗体"
         "删除。"},
        {ret.number,
         "随单据第一次交费或客户退货往来资金不能在这里删除，请到“客户消费列表”或“客户退货列表”窗体"
         "删除。"},
        {QString(), "没有记录可以删除。"},
    };
    // Every guarded voucher, and the empty one, is refused with the message of its own screen.
    for (const auto& g : guarded) {
        const sales::FundsResult r = sales::DeletePayment(db, g.voucher);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, g.message) << g.voucher.toStdString();
    }
    // The four movements are the sale, the payment, the return and the refund; none may be
    // removed, and the sale keeps its two lines.
    EXPECT_EQ(movements(), 4);
    EXPECT_EQ(account(), before);
    EXPECT_EQ(rowsOf(sale.number), 2);
}

TEST_F(CustomerFundsTest, RefundOfTheWholeBalanceClearsTheAccount) {
    pay("80");
    const sales::FundsResult r = refund(" 80 ");
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.message, "本次退现金操作完成。");
    EXPECT_TRUE(r.voucherNo.startsWith("TK"));
    // Refunding the whole balance of 80 leaves zero, and the account row is removed.
    EXPECT_EQ(account(), std::nullopt);
    const auto m = db.query("select shijijine,zhaiyao from khjiaofei_m where pingzhenghao=:v",
                            {{"v", r.voucherNo}});
    ASSERT_EQ(m.rowCount(), 1);
    // The movement stores the refund as negative, while the refund list shows it as a positive 80
    // with the trimmed summary.
    EXPECT_EQ(m.money(0, 0), yuan("-80"));
    EXPECT_EQ(m.text(0, 1), "从该客户帐户退现金预付");
    const auto list = sales::LoadRefundList(db, {false, {}, {}, School});
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.money(0, u"退现金金额"), yuan("80"));
    EXPECT_EQ(list.text(0, u"摘要"), "预付");
}

TEST_F(CustomerFundsTest, RefundNeverAboveTheBalanceAsItIsNow) {
    // Any balance of zero or less refuses a refund; even 0.01 allows one.
    EXPECT_EQ(sales::RefundRefusal(Money()),
              "该客户的帐户结余金额小于或等于0，无法向该客户退现金。");
    EXPECT_EQ(sales::RefundRefusal(yuan("-5")), sales::NoRefundBalanceText);
    EXPECT_EQ(sales::RefundRefusal(yuan("0.01")), std::nullopt);

    setAccount(School, "50", "0");
    EXPECT_EQ(refund("50.01").message, "请注意：退款金额已经超出该客户的结余金额了！");
    // The screen showed 50; a sale paid from the balance has taken 30 since.
    setAccount(School, "20", "0");
    // The check uses the balance stored now (20), not the 50 the screen showed earlier.
    EXPECT_EQ(refund("50").message, sales::RefundAboveBalanceText);
    setAccount(School, "-20", "0");
    // With a negative balance even 1 is refused. None of the three attempts writes anything, and
    // the account stays at -20.
    EXPECT_EQ(refund("1").message, sales::RefundAboveBalanceText);
    EXPECT_EQ(movements(), 0);
    EXPECT_EQ(refunds(), 0);
    EXPECT_EQ(account(), (Account{yuan("-20"), {}}));
}

TEST_F(CustomerFundsTest, RefundDeleteGivesBackToTheRefundsOwnCustomer) {
    pay("100", School);
    pay("100", Shop);
    const QString schoolRefund = refund("30", School).voucherNo;
    sales::FundsInput late = input("100", Shop);
    late.date = QDate(2026, 4, 2);
    late.voucherNo = sales::NextRefundVoucher(db);
    // Dated 2 April, so only this refund falls inside the April filter; the school has none in
    // April.
    const QString shopRefund = sales::MakeRefund(db, late).voucherNo;
    // The shop's refund took its whole balance: its account has gone.
    ASSERT_EQ(account(Shop), std::nullopt);

    EXPECT_EQ(sales::LoadRefundList(db).rowCount(), 2);
    EXPECT_EQ(
        sales::LoadRefundList(db, {true, QDate(2026, 4, 1), QDate(2026, 4, 30), {}}).rowCount(), 1);
    EXPECT_EQ(
        sales::LoadRefundList(db, {true, QDate(2026, 4, 1), QDate(2026, 4, 30), School}).rowCount(),
        0);

    // Listed after "全部" while the school is the overview's customer.
    const sales::FundsResult r = sales::DeleteRefund(db, shopRefund);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.message, "删除完毕。");
    EXPECT_EQ(r.customerCode, Shop);
    // The 100 goes back to the shop, whose row is written again, while the school keeps 100 - 30 =
    // 70.
    EXPECT_EQ(account(Shop), (Account{yuan("100"), {}}));
    EXPECT_EQ(account(School), (Account{yuan("70"), {}}));
    EXPECT_EQ(count("select count(*) from khjiaofei_m where pingzhenghao=:v", {{"v", shopRefund}}),
              0);
    EXPECT_EQ(refunds(), 1);

    // A second delete of the same voucher finds nothing.
    EXPECT_EQ(sales::DeleteRefund(db, shopRefund).message, "没有记录可以删除。");
    EXPECT_TRUE(sales::DeleteRefund(db, schoolRefund).ok);
    EXPECT_EQ(account(School), (Account{yuan("100"), {}}));
}

TEST_F(CustomerFundsTest, StatementListsDuesOncePerRepairAndPaymentsIn) {
    // A sale of 55 paid 40 on credit, two repairs of one day with the same fee of 20 each on
    // two lines, a return, a payment and a refund.
    sell(sales::SettlementWay::OnCredit, "40");
    for (int i = 0; i < 2; ++i) {
        sales::DocumentHeader h = open(true);
        // Each repair has lines of 2 × 1.50 + 2 × 2.50 = 8.00 plus a fee of 20, so 28.00 settles
        // it in full.
        h.labourFeeText = "20";
        add(h, Pen, "1.50", "2");
        add(h, Notebook, "2.50", "2");
        ASSERT_TRUE(settle(h, sales::SettlementWay::Full, "28").settled);
    }
    sales::CustomerReturnInput ret{sales::ReserveCustomerReturnNumber(db),
                                   QDate::currentDate(),
                                   School,
                                   "明德中学",
                                   "ZY000001",
                                   "王强",
                                   Pen,
                                   "2",
                                   "1"};
    ASSERT_TRUE(sales::SaveCustomerReturn(db, ret).ok);
    pay("100");
    ASSERT_TRUE(refund("10").ok);
    // Another customer's rows never show.
    pay("7", Shop);

    const auto st = sales::LoadCustomerStatement(db, School);
    Money due, paid;
    int fees = 0;
    for (int r = 0; r < st.rowCount(); ++r) {
        due += st.money(r, u"YiFu");
        paid += st.money(r, u"shishou");
        // A row of exactly 20 is taken as a repair fee; there must be one per repair, not one per
        // line.
        if (st.money(r, u"YiFu") == yuan("20")) ++fees;
    }
    EXPECT_EQ(fees, 2);
    // Due: 55 + (8 + 20) × 2 = 111. The return and the refund add nothing to it.
    EXPECT_EQ(due, yuan("55") + (yuan("8") + yuan("20")) * 2);
    // Paid: 40 + 28 × 2 + 100 = 196. The refund of 10 is not counted as paid.
    EXPECT_EQ(paid, yuan("40") + yuan("28") * 2 + yuan("100"));
    // Refilled for another customer; a quote in the code is only a value.
    EXPECT_EQ(sales::LoadCustomerStatement(db, Shop).rowCount(), 1);
    // A code containing quotes matches no customer, rather than every row.
    EXPECT_EQ(sales::LoadCustomerStatement(db, "KH' or ''='").rowCount(), 0);
    EXPECT_EQ(sales::StatementCustomers(db).rowCount(), 3);
}

// Declared ahead so FailureCase can hold a function that takes the fixture by reference.
class FundsFailureTest;

struct FailureCase {
    const char* name;
    const char* table;
    const char* event;
    std::function<sales::FundsResult(FundsFailureTest&)> run;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// The operations are public, so pointers to them can be taken in the case table; std::function
// calls them with the fixture passed as the object.
class FundsFailureTest : public CustomerFundsTest,
                         public ::testing::WithParamInterface<FailureCase> {
  public:
    sales::FundsResult payMore() { return pay("10"); }
    sales::FundsResult deletePayment() { return sales::DeletePayment(db, payment); }
    sales::FundsResult refundMore() { return refund("10"); }
    sales::FundsResult deleteRefund() { return sales::DeleteRefund(db, refunded); }

  protected:
    // Both are filled at the start of each test body, before run uses them.
    QString payment;
    QString refunded;
};

const FailureCase kFailures[] = {
    {"Payment", "zhuangwu", "UPDATE", &FundsFailureTest::payMore},
    {"PaymentDelete", "khjiaofei_m", "DELETE", &FundsFailureTest::deletePayment},
    {"Refund", "tuixianjin", "INSERT", &FundsFailureTest::refundMore},
    {"RefundDelete", "tuixianjin", "DELETE", &FundsFailureTest::deleteRefund},
};

TEST_P(FundsFailureTest, FailureHalfWayThroughChangesNothing) {
    payment = pay("100").voucherNo;
    refunded = refund("30").voucherNo;
    // After paying 100 and refunding 30 the account holds 70, with two movements and one refund
    // row.
    const auto before = account();
    failOn(GetParam().table, GetParam().event);
    // The SqlError must reach the caller. payMore's own check never runs, because pay is left by
    // the exception.
    EXPECT_THROW(GetParam().run(*this), data::SqlError);
    // The failed operation must not leave a transaction open; everything it wrote before the
    // failure is undone.
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(account(), before);
    EXPECT_EQ(movements(), 2);
    EXPECT_EQ(refunds(), 1);
}

INSTANTIATE_TEST_SUITE_P(Operations, FundsFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
