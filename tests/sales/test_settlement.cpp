// Settlement: every way of settling with its remark, payment summary, amount received, payment
// record and the customer's account before and after; the refusals that write nothing.
#include <QDate>

#include "sales_fixture.h"

using namespace salestest;
using sales::PaymentMethod;
using sales::SettlementWay;

namespace {

// One row of the settlement table: how the document is settled, the account before it, and what
// the remark, summary, amount received and account must be after it.
struct SettlementCase {
    const char* name;
    SettlementWay way;
    PaymentMethod method;
    const char* amount;  // the chosen way's field
    std::optional<Account> before;
    const char* remark;   // xf.beizhu, followed by the document's remark
    const char* summary;  // khjiaofei_m.zhaiyao after "单据号" + number
    // The text expected as the amount received. It is also stored as each line's bdss and as the
    // payment record's shijijine.
    const char* received;
    std::optional<Account> after;
};

// Lets GoogleTest print a case as its name alone.
void PrintTo(const SettlementCase& c, std::ostream* os) {
    *os << c.name;
}

// The document: 20 pens at 1.50 and 10 notebooks at 2.50, 55.00 due, remark "送到教务处".
const SettlementCase kCases[] = {
    {"FullNoAccount", SettlementWay::Full, PaymentMethod::Direct, "55", std::nullopt,
     "全款结算::", "第一次交费::全款结算方式", "55", std::nullopt},
    {"FullAboveDue", SettlementWay::Full, PaymentMethod::Direct, "60", Account{{}, yuan("8")},
     "全款结算::", "第一次交费::全款结算方式", "60", Account{{}, yuan("8")}},
    {"ReducedNoAccount", SettlementWay::Reduced, PaymentMethod::Direct, "50", std::nullopt,
     "优惠结算::", "第一次交费::优惠结算方式", "50", std::nullopt},
    {"ReducedLeftAtZero", SettlementWay::Reduced, PaymentMethod::Direct, "0", std::nullopt,
     "优惠结算::", "第一次交费::优惠结算方式", "0", std::nullopt},
    {"CreditCreatesAccount", SettlementWay::OnCredit, PaymentMethod::Direct, "15", std::nullopt,
     "欠款结算::", "第一次交费::欠款结算方式", "15", Account{{}, yuan("40")}},
    {"CreditNothingPaid", SettlementWay::OnCredit, PaymentMethod::Direct, "0",
     Account{{}, yuan("5")}, "欠款结算::", "第一次交费::欠款结算方式", "0",
     Account{{}, yuan("60")}},
    {"CreditOverpaidLowersDebt", SettlementWay::OnCredit, PaymentMethod::Direct, "65",
     Account{{}, yuan("50")}, "欠款结算::", "第一次交费::欠款结算方式", "65",
     Account{{}, yuan("40")}},
    {"FullCash", SettlementWay::Full, PaymentMethod::Cash, "55", Account{yuan("100"), {}},
     "全款结算::现金结算", "第一次交费::全款结算方式", "55", Account{yuan("100"), {}}},
    {"ReducedCash", SettlementWay::Reduced, PaymentMethod::Cash, " 50.5 ", Account{yuan("100"), {}},
     "优惠结算::现金结算  实收：50.5,", "第一次交费::优惠结算方式", "50.5",
     Account{yuan("100"), {}}},
    {"FullFromBalance", SettlementWay::Full, PaymentMethod::Balance, "55", Account{yuan("100"), {}},
     "全款结算;;冲减结余金额", "第一次交费,全款结算方式;;冲减结余金额", "55",
     Account{yuan("45"), {}}},
    {"ReducedFromBalance", SettlementWay::Reduced, PaymentMethod::Balance, "50",
     Account{yuan("100"), {}}, "优惠结算;;冲减结余金额  实收：50,",
     "第一次交费,优惠结算方式;;冲减结余金额", "50", Account{yuan("50"), {}}},
    {"FromBalanceExactly", SettlementWay::Full, PaymentMethod::Balance, "55",
     Account{yuan("55"), {}}, "全款结算;;冲减结余金额", "第一次交费,全款结算方式;;冲减结余金额",
     "55", Account{{}, {}}},
};

class SettlementTableTest : public SalesTest,
                            public ::testing::WithParamInterface<SettlementCase> {};

}  // namespace

// Each case settles the same 55.00 document for the school. It then checks every line, the single
// payment record and the account against the case.
TEST_P(SettlementTableTest, WritesRemarkSummaryPaymentAndAccount) {
    const SettlementCase& c = GetParam();
    // Without a starting state, the school has no account row when settlement begins.
    if (c.before)
        setAccount(School, c.before->balance.toPlainString().toUtf8(),
                   c.before->debt.toPlainString().toUtf8());
    sales::DocumentHeader h = open();
    h.remark = "送到教务处";
    add(h, Pen, "1.50", "20");
    add(h, Notebook, "2.50", "10");

    // In the ReducedCash case the typed " 50.5 " comes back trimmed to "50.5".
    const sales::SettlementResult r = settle(h, c.way, c.amount, c.method);
    ASSERT_TRUE(r.settled) << r.message.toStdString();
    EXPECT_EQ(r.receivedAmountText, c.received);

    // Every line carries the header; the number-holding row is gone.
    const auto lines = db.query(
        "select riqi, kehubianhao, zhiyuanbianhao, beizhu, bdss, chanpinbianhao from xf "
        "where luishuihao=:n",
        {{"n", h.number}});
    // Only the two product lines remain: settling removes the number-holding row.
    ASSERT_EQ(lines.rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_FALSE(lines.isNull(row, u"chanpinbianhao"));
        EXPECT_EQ(lines.date(row, u"riqi"), QDate::currentDate());
        EXPECT_EQ(lines.text(row, u"kehubianhao"), School);
        EXPECT_EQ(lines.text(row, u"zhiyuanbianhao"), "ZY000001");
        EXPECT_EQ(lines.text(row, u"beizhu"), QString::fromUtf8(c.remark) + "送到教务处");
        EXPECT_EQ(lines.money(row, u"bdss"), yuan(c.received));
    }

    const auto pay = db.query("select * from khjiaofei_m");
    ASSERT_EQ(pay.rowCount(), 1);
    // The voucher number has the same day-plus-sequence form as the document number; this is the
    // day's first.
    const QString voucher = "PZ" + QDate::currentDate().toString("yyMMdd") + "000001";
    EXPECT_EQ(r.voucherNo, voucher);
    EXPECT_EQ(pay.text(0, u"pingzhenghao"), voucher);
    EXPECT_EQ(pay.text(0, u"zhaiyao"), "单据号" + h.number + QString::fromUtf8(c.summary));
    EXPECT_EQ(pay.money(0, u"shijijine"), yuan(c.received));
    EXPECT_EQ(pay.text(0, u"kehubianhao"), School);
    EXPECT_EQ(pay.text(0, u"jingbanrenbianhao"), "ZY000001");
    EXPECT_EQ(pay.date(0, u"riqi"), QDate::currentDate());

    // Worked examples: credit paying 15 of 55 leaves a debt of 40; an existing debt of 5 plus
    // nothing paid gives 60; paying 65 against a debt of 50 gives 50 − 10 = 40. Full from a
    // balance of 100 leaves 45, and from exactly 55 leaves an account of zero, not none.
    EXPECT_EQ(account(), c.after);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, SettlementTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SalesTest, SettlementDialog_HidesCreditForABalanceAndNetsTheAccountWhenItOpens) {
    setAccount(School, "50", "20");
    sales::DocumentHeader h = open();
    add(h, Pen, "1.50", "2");
    const auto opening = sales::OpenSettlement(db, h);
    ASSERT_TRUE(opening.ok);
    EXPECT_FALSE(opening.creditOffered);
    // 2 pens at 1.50 make 3.
    EXPECT_EQ(opening.amountDue, yuan("3"));
    // Opening the dialog nets the account: a balance of 50 and a debt of 20 become a balance of
    // 30. Because a balance remains, credit is not offered.
    EXPECT_EQ(account(), (Account{yuan("30"), {}}));

    setAccount(School, "0", "20");
    EXPECT_TRUE(sales::OpenSettlement(db, h).creditOffered);
    // The owed amount is due minus typed: 3 − 1.2 = 1.8. Overpaying gives a negative owed amount,
    // and non-numeric text gives an empty result.
    EXPECT_EQ(sales::OwedAmount(yuan("3"), "1.2"), yuan("1.8"));
    EXPECT_EQ(sales::OwedAmount(yuan("3"), "5"), yuan("-2"));
    EXPECT_FALSE(sales::OwedAmount(yuan("3"), "一元"));
}

TEST_F(SalesTest, SettlementDialog_AmountDueOfARepairIncludesTheLabourFeeAsTyped) {
    sales::DocumentHeader h = open(true);
    add(h, Pen, "1.50", "2");
    h.labourFeeText = "12.5";
    // The labour fee text is parsed and added to the lines: 3 + 12.5 = 15.5.
    EXPECT_EQ(sales::OpenSettlement(db, h).amountDue, yuan("15.5"));
    h.labourFeeText = "十元";
    const auto refused = sales::OpenSettlement(db, h);
    EXPECT_FALSE(refused.ok);
    // An unparsable fee refuses the dialog with the same invalid-number message as the line
    // fields.
    EXPECT_EQ(refused.message, "'十元' 不是有效的数字");
}

TEST_F(SalesTest, CustomerWithBalance_SettlingDirectlyAsksForTheMethodAndWritesNothing) {
    setAccount(School, "100", "0");
    sales::DocumentHeader h = open();
    add(h, Pen, "1.50", "2");
    const auto r = settle(h, SettlementWay::Full, "3");
    // For a customer with a balance, a direct full settlement stops and asks for a payment method.
    // The amount typed is still reported back.
    EXPECT_TRUE(r.needsMethod);
    EXPECT_FALSE(r.settled);
    EXPECT_EQ(r.receivedAmountText, "3");
    EXPECT_EQ(count("select count(*) from khjiaofei_m"), 0);
    EXPECT_EQ(count("select count(*) from xf where riqi is not null"), 0);
    // On credit it is settled straight away and netted against the balance.
    ASSERT_TRUE(settle(h, SettlementWay::OnCredit, "1").settled);
    // On credit, paying 1 of 3 leaves 2 owed, netted against the balance of 100 to give 98.
    EXPECT_EQ(account(), (Account{yuan("98"), {}}));
}

TEST_F(SalesTest, PaymentFromBalance_AboveTheBalanceIsRefusedAndWritesNothing) {
    setAccount(School, "50", "0");
    sales::DocumentHeader h = open();
    add(h, Pen, "1.50", "20");
    add(h, Notebook, "2.50", "10");
    // The reduced amount fits the balance, but the full way was chosen.
    sales::SettlementAmounts a;
    a.fullText = "55";
    a.reducedText = "40";
    // No way is set, so the way used is the struct's default. The full text of 55 is the amount
    // checked against the balance of 50.
    const auto r = sales::Settle(db, h, a, PaymentMethod::Balance);
    EXPECT_FALSE(r.settled);
    // The message takes the amount asked for and the balance, in that order.
    EXPECT_EQ(r.message, sales::BalanceTooSmallText.arg("55", "50"));
    EXPECT_EQ(r.receivedAmountText, "55");
    EXPECT_EQ(account(), (Account{yuan("50"), {}}));
    EXPECT_EQ(count("select count(*) from khjiaofei_m"), 0);
    EXPECT_EQ(count("select count(*) from xf where riqi is not null"), 0);
    EXPECT_EQ(rowsOf(h.number), 3);  // still open, number-holding row included

    a.way = SettlementWay::Reduced;
    // The reduced 40 fits the balance: 50 − 40 = 10.
    ASSERT_TRUE(sales::Settle(db, h, a, PaymentMethod::Balance).settled);
    EXPECT_EQ(account(), (Account{yuan("10"), {}}));
}

TEST_F(SalesTest, Settlement_RefusalsWriteNothing) {
    sales::DocumentHeader h = open();
    add(h, Pen, "1.50", "2");
    struct Case {
        const char* what;
        std::function<void(sales::DocumentHeader&, sales::SettlementAmounts&)> change;
        QString message;
    };
    // The messages show the order of checks: customer, staff, a non-numeric amount, a negative
    // amount, and an unparsable labour fee.
    const Case cases[] = {
        {"no customer", [](auto& d, auto&) { d.customerCode.clear(), d.customerName.clear(); },
         "客户名称不能为空！"},
        {"no staff", [](auto& d, auto&) { d.staffCode.clear(), d.staffName.clear(); },
         "经办职员不能为空！"},
        {"amount no number", [](auto&, auto& a) { a.fullText = "3元"; }, "'3元' 不是有效的数字"},
        {"negative amount", [](auto&, auto& a) { a.fullText = "-3"; }, sales::NegativeAmountText},
        {"fee no number", [](auto& d, auto&) { d.repair = true, d.labourFeeText = "x"; },
         "'x' 不是有效的数字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy of the header and amounts with only its own change,
        // so a refusal cannot come from an earlier case.
        sales::DocumentHeader d = h;
        sales::SettlementAmounts a;
        a.fullText = "3";
        c.change(d, a);
        const auto r = sales::Settle(db, d, a);
        EXPECT_FALSE(r.settled);
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_EQ(count("select count(*) from khjiaofei_m"), 0);
    EXPECT_EQ(count("select count(*) from xf where riqi is not null"), 0);
}

TEST_F(SalesTest, DocumentWorthNothing_LosesItsZeroQuantityLinesButKeepsItsPaymentRecord) {
    sales::DocumentHeader h = open();
    add(h, Pen, "1.50", "0");
    add(h, Notebook, "0", "3");
    ASSERT_TRUE(settle(h, SettlementWay::Full, "0").settled);
    // The notebook line (price 0, quantity 3) is a line; only the quantity-0 pen line goes.
    EXPECT_EQ(rowsOf(h.number), 1);
    // The 0 received still writes one payment record.
    EXPECT_EQ(count("select count(*) from khjiaofei_m where shijijine=0"), 1);
    // The notebook line at price 0 took its 3 from stock.
    EXPECT_EQ(stock(Notebook), 47);
}

TEST_F(SalesTest, RepairWithParts_EveryLineCarriesTheRepairDataAndItsRemark) {
    sales::DocumentHeader h = open(true);
    add(h, Pen, "1.50", "2");
    add(h, Notebook, "2.50", "1");
    h.remark = "下午取";
    h.labourFeeText = "50";
    h.repairItem = "换笔尖";
    h.repairRemark = "笔尖松动";
    // Parts of 2 × 1.50 + 2.50 = 5.50, plus 50 labour, make the 55.5 received.
    ASSERT_TRUE(settle(h, SettlementWay::Full, "55.5").settled);
    const auto rows = db.query("select * from xf where luishuihao=:n", {{"n", h.number}});
    ASSERT_EQ(rows.rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        // On a repair, every line's remark is "维修::" followed by the document remark, whatever the
        // way of settling.
        EXPECT_EQ(rows.text(r, u"beizhu"), "维修::下午取");
        EXPECT_EQ(rows.integer(r, u"weixiufei"), 50);
        EXPECT_EQ(rows.text(r, u"weixiuxiangmu"), "换笔尖");
        EXPECT_EQ(rows.text(r, u"weixiubeizhu"), "笔尖松动");
        EXPECT_EQ(rows.money(r, u"bdss"), yuan("55.5"));
    }
    // RepairItems lists the repair item entered here.
    EXPECT_EQ(sales::RepairItems(db), QStringList{"换笔尖"});
}

TEST_F(SalesTest, RepairLabourOnly_IsOneRowWithTheRepairDataAndTheAmountReceived) {
    sales::DocumentHeader h = open(true);
    h.labourFeeText = "30";
    h.repairItem = "修订书机";
    // Labour of 30 with 10 paid leaves the school owing 20.
    ASSERT_TRUE(settle(h, SettlementWay::OnCredit, "10").settled);
    const auto rows = db.query("select * from xf where luishuihao=:n", {{"n", h.number}});
    ASSERT_EQ(rows.rowCount(), 1);
    // With no parts, the record is a single row with a null product that still carries the date,
    // the customer and the repair data.
    EXPECT_TRUE(rows.isNull(0, u"chanpinbianhao"));
    EXPECT_EQ(rows.date(0, u"riqi"), QDate::currentDate());
    EXPECT_EQ(rows.text(0, u"kehubianhao"), School);
    EXPECT_EQ(rows.text(0, u"beizhu"), "维修::");
    EXPECT_EQ(rows.integer(0, u"weixiufei"), 30);
    EXPECT_EQ(rows.text(0, u"weixiuxiangmu"), "修订书机");
    EXPECT_EQ(rows.money(0, u"bdss"), yuan("10"));
    EXPECT_EQ(account(), (Account{{}, yuan("20")}));
}

TEST_F(SalesTest, SalesDocument_WritesNoRepairData) {
    sales::DocumentHeader h = open();
    add(h, Pen, "1.50", "2");
    h.labourFeeText = "50";  // a repair tab left filled in has no effect in sales mode
    ASSERT_TRUE(settle(h, SettlementWay::Full, "3").settled);
    // No row may carry a labour fee or a repair remark once the document is settled in sales mode.
    EXPECT_EQ(count("select count(*) from xf where weixiufei<>0 or beizhu like '维修%'"), 0);
}
