// The till's sale lines: scans, the value dialog's checks, the line arithmetic with ties to
// even, modes and the barcode box's letters.
#include "pos/goods_search.h"
#include "pos/pos_line_set.h"
#include "pos/till.h"
#include "pos/till_arithmetic.h"
#include "pos_fixture.h"

using data::Money;
using pos::PosLineSet;

namespace {

// Parses a decimal literal into Money and dereferences the optional; the literals here are all
// valid decimals.
Money m(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

// Each test starts from a fresh database holding the three shop products, with an empty line set.
class LineSetTest : public postest::TillTest {
  protected:
    void SetUp() override {
        TillTest::SetUp();
        addShopProducts();
    }
    // The loop stops at the first scan that is refused and fails the test.
    void scan(const char* barcode, int times = 1) {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(lines.addByBarcode(db, QString::fromLatin1(barcode)).ok);
    }
    PosLineSet lines;
};

// 3 × 12.34 = 37.02, and the 5 yuan paper brings the total to 42.02. avgPrice 11.34 is the price
// less one yuan, as addProduct stores it, and current moves to the newly added line, index 1.
TEST_F(LineSetTest, RepeatedScansIncrementOneLine) {
    scan("6901234567890", 3);
    scan("6901234567891");
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.line(0).quantity, 3);
    EXPECT_EQ(lines.line(0).amount, m("37.02"));
    EXPECT_EQ(lines.line(0).name, QStringLiteral("中性笔"));
    EXPECT_EQ(lines.line(0).avgPrice, m("11.34"));
    EXPECT_EQ(lines.current(), 1);
    EXPECT_EQ(lines.totalQuantity(), 4);
    EXPECT_EQ(lines.totalAmount(), m("42.02"));
}

// In return mode each scan counts down, so three scans give −3 and −37.02, and −5 × 12.34 =
// −61.70. A positive quantity is refused and leaves the line as it was.
TEST_F(LineSetTest, ReturnModeScansCountDownAndRefusePositiveQuantities) {
    scan("6901234567890");
    lines.setReturnMode();
    EXPECT_TRUE(lines.isEmpty()) << "switching mode empties the list";
    scan("6901234567890", 3);
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines.line(0).quantity, -3);
    EXPECT_EQ(lines.line(0).amount, m("-37.02"));
    const pos::LineOutcome refused = lines.changeQuantity("2");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, pos::ReturnNeedsNegativeText);
    EXPECT_EQ(lines.line(0).quantity, -3);
    EXPECT_TRUE(lines.changeQuantity("-5").ok);
    EXPECT_EQ(lines.line(0).amount, m("-61.70"));
    EXPECT_EQ(lines.modeText(), QStringLiteral("正常 +  退货"));
    lines.setPracticeMode();
    EXPECT_EQ(lines.modeText(), QStringLiteral("练习 +  退货"));
    lines.setNormalMode();
    EXPECT_EQ(lines.modeText(), QStringLiteral("正常"));
    EXPECT_FALSE(lines.returnMode());
}

TEST_F(LineSetTest, UnknownBarcodeIsRefusedAndAddsNothing) {
    // A barcode containing quotes finds no product, and the list stays empty.
    const pos::LineOutcome r = lines.addByBarcode(db, "123' or '1'='1");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("没有找到相应的货品!"));
    EXPECT_TRUE(lines.isEmpty());
}

// The request shows 100 before any discount. Entering 85 pays 85 percent, stored as discount 0.15.
// The price shown is 12.34 × 0.85 = 10.489 rounded to 10.49, but the amount is 3 × 10.489 =
// 31.467, not 3 × 10.49.
TEST_F(LineSetTest, LineDiscountExampleKeepsFourDecimals) {
    scan("6901234567890");
    ASSERT_TRUE(lines.changeQuantity("3").ok);
    ASSERT_EQ(lines.lineDiscountRequest()->value, QStringLiteral("100"));
    ASSERT_TRUE(lines.setLineDiscount("85").ok);
    const pos::PosLine& l = lines.line(0);
    EXPECT_EQ(l.discount, m("0.15"));
    EXPECT_EQ(l.discountedPrice, m("10.49"));
    EXPECT_EQ(l.amount, m("31.467"));
    EXPECT_EQ(PosLineSet::DiscountText(l), QStringLiteral("85折"));
    EXPECT_EQ(lines.lineDiscountRequest()->value, QStringLiteral("85"));
}

TEST_F(LineSetTest, OrderDiscountReplacesLineDiscounts) {
    scan("6901234567890");
    scan("6901234567891", 2);
    lines.setCurrent(0);
    ASSERT_TRUE(lines.setLineDiscount("80").ok);
    lines.setCurrent(1);
    ASSERT_TRUE(lines.setLineDiscount("80").ok);
    ASSERT_TRUE(lines.setOrderDiscount("90").ok);
    EXPECT_EQ(lines.line(0).discount, m("0.1"));
    EXPECT_EQ(lines.line(1).discount, m("0.1"));
    EXPECT_EQ(lines.line(0).amount, m("11.106"));
    EXPECT_EQ(lines.line(1).amount, m("9"));
    EXPECT_EQ(lines.line(1).discountedPrice, m("4.5"));
}

// The product's Discount of 0.25 applies as soon as it is scanned: 9.99 × 0.75 = 7.4925, kept
// unrounded, and 2 × 7.4925 = 14.985.
TEST_F(LineSetTest, ProductDiscountPricesTheNewLine) {
    addProduct({"CP000009", "111", QStringLiteral("笔记本"), "9.99", "0.25"});
    scan("111", 2);
    const pos::PosLine& l = lines.line(0);
    EXPECT_EQ(l.discountedPrice, m("7.4925")) << "no RoundMoney when the line is made";
    EXPECT_EQ(l.amount, m("14.985"));
    EXPECT_EQ(PosLineSet::DiscountText(l), QStringLiteral("75折"));
}

// 9.99 × 0.85 = 8.4915 is shown as 8.49, while the amount 3 × 8.4915 = 25.4745 uses the unrounded
// price. A price that is not a number is refused and the old price stays.
TEST_F(LineSetTest, PriceChangeRoundsTheDiscountedPriceOnly) {
    scan("6901234567890", 3);
    ASSERT_TRUE(lines.setLineDiscount("85").ok);
    ASSERT_TRUE(lines.changePrice("9.99").ok);
    EXPECT_EQ(lines.line(0).discountedPrice, m("8.49"));  // 8.4915
    EXPECT_EQ(lines.line(0).amount, m("25.4745"));
    const pos::LineOutcome bad = lines.changePrice("abc");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(lines.line(0).price, m("9.99"));
}

// Removing the middle of three lines moves the third up, and current stays at 1. After clear,
// current is −1, there is no quantity or price request, and the order discount request shows 0.
TEST_F(LineSetTest, DeleteAndClear) {
    scan("6901234567890");
    scan("6901234567891");
    scan("6901234567892");
    lines.setCurrent(1);
    lines.removeCurrent();
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.line(1).code, QStringLiteral("CP000003"));
    EXPECT_EQ(lines.current(), 1);
    lines.clear();
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(lines.current(), -1);
    EXPECT_FALSE(lines.quantityRequest());
    EXPECT_FALSE(lines.priceRequest());
    EXPECT_EQ(lines.orderDiscountRequest().value, QStringLiteral("0"));
    EXPECT_TRUE(lines.changeQuantity("5").ok) << "nothing to change is no error";
}

// price, quantity, percent → 折后单价 (RoundMoney, ties to even) and 小计金额 (four decimals).
struct DiscountCase {
    const char* price;
    qint64 quantity;
    // Percent is the share paid, so 85 means a discount of 0.15.
    qint64 percent;
    const char* discountedPrice;
    const char* amount;
};

class DiscountTable : public ::testing::TestWithParam<DiscountCase> {};

// The discounted price is rounded to cents with ties to even. The amount is the exact product of
// price, quantity and (1 − discount), rounded once to four decimals with ties to even.
TEST_P(DiscountTable, ExactProductsRoundOnceTiesToEven) {
    const DiscountCase c = GetParam();
    const Money discount = pos::DiscountOfPercent(c.percent);
    EXPECT_EQ(pos::RoundedDiscountedPrice(m(c.price), discount), m(c.discountedPrice));
    EXPECT_EQ(pos::LineAmount(m(c.price), c.quantity, discount), m(c.amount));
}

// For example, 0.0005 × 0.5 = 0.00025 is a tie at the fourth decimal and goes to the even 0.0002;
// 0.0003 × 0.5 = 0.00015 goes up to 0.0002 for the same reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiscountTable,
    ::testing::Values(DiscountCase{"12.34", 3, 85, "10.49", "31.467"},
                      DiscountCase{"0.25", 1, 50, "0.12", "0.125"},    // 0.125: tie to even, down
                      DiscountCase{"0.75", 1, 50, "0.38", "0.375"},    // 0.375: tie to even, up
                      DiscountCase{"2.05", 1, 50, "1.02", "1.025"},    // 1.025 down to 1.02
                      DiscountCase{"2.15", 1, 50, "1.08", "1.075"},    // 1.075 up to 1.08
                      DiscountCase{"0.0003", 1, 50, "0", "0.0002"},    // 0.00015 → 0.0002
                      DiscountCase{"0.0005", 1, 50, "0", "0.0002"},    // 0.00025 → 0.0002
                      DiscountCase{"0.0005", -1, 50, "0", "-0.0002"},  // sign kept
                      DiscountCase{"19.99", 7, 95, "18.99", "132.9335"},  // 18.9905
                      DiscountCase{"1", 3, 33, "0.33", "0.99"}));

struct RoundCase {
    const char* value;
    const char* cents;
    const char* yuan;
};

class RoundTable : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTable, TiesGoToEven) {
    EXPECT_EQ(pos::RoundMoney(m(GetParam().value)), m(GetParam().cents));
    EXPECT_EQ(pos::RoundToYuan(m(GetParam().value)), m(GetParam().yuan));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTable,
    ::testing::Values(RoundCase{"41.467", "41.47", "41"}, RoundCase{"12.50", "12.5", "12"},
                      RoundCase{"13.50", "13.5", "14"}, RoundCase{"12.60", "12.6", "13"},
                      RoundCase{"0.125", "0.12", "0"}, RoundCase{"0.135", "0.14", "0"},
                      RoundCase{"-2.5", "-2.5", "-2"}, RoundCase{"-0.005", "0", "0"}));

// A value dialog's kind, the typed text, and whether Enter may confirm it.
struct EnterCase {
    pos::ValueKind kind;
    const char* text;
    bool accepted;
};

class EnterTable : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterTable, EnterConfirmsOnlyWhatTheKindAllows) {
    EXPECT_EQ(pos::EnterAccepts(GetParam().kind, QString::fromUtf8(GetParam().text)),
              GetParam().accepted);
}

// Quantity takes nonzero integers, negatives included; Percent takes integers from 2 to 99; Price
// takes a number above zero.
INSTANTIATE_TEST_SUITE_P(Cases, EnterTable,
                         ::testing::Values(EnterCase{pos::ValueKind::Quantity, "3", true},
                                           EnterCase{pos::ValueKind::Quantity, "-2", true},
                                           EnterCase{pos::ValueKind::Quantity, "0", false},
                                           EnterCase{pos::ValueKind::Quantity, "1.5", false},
                                           EnterCase{pos::ValueKind::Percent, "1", false},
                                           EnterCase{pos::ValueKind::Percent, "2", true},
                                           EnterCase{pos::ValueKind::Percent, "99", true},
                                           EnterCase{pos::ValueKind::Percent, "100", false},
                                           EnterCase{pos::ValueKind::Percent, "八十", false},
                                           EnterCase{pos::ValueKind::Price, "0", false},
                                           EnterCase{pos::ValueKind::Price, "0.00", false},
                                           EnterCase{pos::ValueKind::Price, "3.5", true},
                                           EnterCase{pos::ValueKind::Price, "3,5x", false}));

TEST_F(LineSetTest, ConfirmButtonTakesWhatEnterRefuses) {
    scan("6901234567890");
    ASSERT_TRUE(lines.setLineDiscount("100").ok);
    EXPECT_EQ(PosLineSet::DiscountText(lines.line(0)), QStringLiteral("无折扣"));
    ASSERT_TRUE(lines.setLineDiscount("1").ok);
    EXPECT_EQ(lines.line(0).discountedPrice, m("0.12"));
    EXPECT_FALSE(lines.changeQuantity("abc").ok);
    EXPECT_FALSE(lines.changeQuantity("6901234567890").ok) << "a barcode is no quantity";
    EXPECT_EQ(lines.line(0).quantity, 1);
}

// Letters map to commands in either case, and the listed letters map to None. ActionForEnter trims
// blanks first: text adds a code, blank text with true checks out, and empty text with false does
// nothing.
TEST(TillKeys, LettersAreCommandsInEitherCase) {
    EXPECT_EQ(pos::CommandForLetter(u'a'), pos::TillCommand::Checkout);
    EXPECT_EQ(pos::CommandForLetter(u'A'), pos::TillCommand::Checkout);
    EXPECT_EQ(pos::CommandForLetter(u'w'), pos::TillCommand::LineDiscount);
    EXPECT_EQ(pos::CommandForLetter(u'z'), pos::TillCommand::NormalMode);
    for (QChar c : QStringLiteral("IKJLMBFHOQRUVXYikjl"))
        EXPECT_EQ(pos::CommandForLetter(c), pos::TillCommand::None) << c.toLatin1();
    EXPECT_EQ(pos::ActionForEnter(" 690 ", false), pos::EnterAction::AddCode);
    EXPECT_EQ(pos::ActionForEnter("  ", true), pos::EnterAction::Checkout);
    EXPECT_EQ(pos::ActionForEnter("", false), pos::EnterAction::Nothing);
}

}  // namespace

namespace {

// GoodsList loads all three products. FilterGoods matches "a4" against "A4 复印纸" regardless of case
// and finds a barcode by a fragment. When nothing matches, every row stays; an empty filter
// returns false and leaves the list unchanged.
TEST_F(LineSetTest, GoodsSearchNarrowsOrShowsEverything) {
    data::ResultSet goods = pos::GoodsList(db);
    ASSERT_EQ(goods.rowCount(), 3);
    EXPECT_TRUE(pos::FilterGoods(goods, "a4"));
    ASSERT_EQ(goods.rowCount(), 1);
    EXPECT_EQ(goods.text(0, u"MingCheng"), QStringLiteral("A4 复印纸"));
    EXPECT_TRUE(pos::FilterGoods(goods, "67892"));
    EXPECT_EQ(goods.rowCount(), 1);
    EXPECT_TRUE(pos::FilterGoods(goods, QStringLiteral("没有这个")));
    EXPECT_EQ(goods.rowCount(), 3) << "nothing matches: the filter is dropped";
    EXPECT_FALSE(pos::FilterGoods(goods, ""));
    EXPECT_EQ(goods.rowCount(), 3);
}

}  // namespace
