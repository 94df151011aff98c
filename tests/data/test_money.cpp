// Money: parsing, rounding and exact arithmetic.
#include <gtest/gtest.h>

#include "data/money.h"

using data::Money;

struct ParseCase {
    const char* text;
    // nullopt means the text must be refused.
    std::optional<qint64> units;
};

class MoneyParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MoneyParse, ReadsTextIntoTenThousandths) {
    const auto m = Money::parse(QString::fromUtf8(GetParam().text));
    ASSERT_EQ(m.has_value(), GetParam().units.has_value()) << GetParam().text;
    if (m) {
        EXPECT_EQ(m->units(), *GetParam().units) << GetParam().text;
    }
}

// The fifth decimal rounds half away from zero, so "0.00005" gives 1 and "-0.00005" gives -1,
// while "0.00004" gives 0. Spaces, a sign, commas and a missing leading digit are accepted; empty
// text, two points, a trailing 元 or a lone point are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyParse,
    ::testing::Values(ParseCase{"12", 120000}, ParseCase{" -3.5 ", -35000},
                      ParseCase{"1,234.5678", 12345678}, ParseCase{"+.5", 5000},
                      ParseCase{"0.00005", 1}, ParseCase{"-0.00005", -1}, ParseCase{"0.00004", 0},
                      ParseCase{"", std::nullopt}, ParseCase{"1.2.3", std::nullopt},
                      ParseCase{"12元", std::nullopt}, ParseCase{".", std::nullopt}));

// 12350 is 1.235 and rounds up to 1.24, and -1.235 rounds to -1.24; -40 is -0.004, which rounds to
// zero and prints without a sign. toPlainString drops trailing zeros.
TEST(Money, ToStringRoundsHalfAwayFromZero) {
    EXPECT_EQ(Money::fromUnits(12345).toString(2), "1.23");
    EXPECT_EQ(Money::fromUnits(12350).toString(2), "1.24");
    EXPECT_EQ(Money::fromUnits(-12350).toString(2), "-1.24");
    EXPECT_EQ(Money::fromUnits(-40).toString(2), "0.00");
    EXPECT_EQ(Money::fromUnits(25000).toPlainString(), "2.5");
    EXPECT_EQ(Money::fromYuan(3).toPlainString(), "3");
}

// Ten additions of 0.1 give exactly 1. fromDouble rounds to four places, so 0.1 + 0.2 becomes 0.3.
// Division also rounds to four places, 10/3 to 3.3333 and 20/3 to 6.6667, and dividing by zero
// gives a zero Money.
TEST(Money, ArithmeticStaysExactWhereDoublesDrift) {
    Money sum;
    for (int i = 0; i < 10; ++i) sum += *Money::parse(u"0.1");
    EXPECT_EQ(sum, Money::fromYuan(1));
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2), *Money::parse(u"0.3"));
    EXPECT_EQ((Money::fromYuan(10).timesRate(*Money::parse(u"0.85"))), *Money::parse(u"8.5"));
    EXPECT_EQ(Money::fromYuan(10).dividedBy(3), *Money::parse(u"3.3333"));
    EXPECT_EQ(Money::fromYuan(20).dividedBy(3), *Money::parse(u"6.6667"));
    EXPECT_EQ(Money::fromYuan(1).dividedBy(0), Money());
}
