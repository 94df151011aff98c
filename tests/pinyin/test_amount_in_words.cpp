// Tests of AmountInWords: every digit with its unit, places 9 and 11 use 十 and 千.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "data/pinyin/amount_in_words.h"

namespace {

using data::AmountInWords;
using data::Money;

struct AmountCase {
    std::int64_t units;  // ten-thousandths of a yuan
    const char* words;
};

// gtest calls this to name a failing case, so the report shows the amount as yuan with four
// decimals rather than as a raw count of units.
void PrintTo(const AmountCase& c, std::ostream* os) {
    *os << Money::fromUnits(c.units).toString(4).toStdString();
}

class AmountInWordsTable : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountInWordsTable, WritesEveryDigitWithItsUnit) {
    // The Money is built from ten-thousandths of a yuan. The wording is compared as UTF-8 with the
    // expected literal, and each integer place is written out even when its digit is zero.
    EXPECT_EQ(AmountInWords(Money::fromUnits(GetParam().units)).toStdString(), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(PartExamples, AmountInWordsTable,
                         ::testing::Values(AmountCase{12345600, "壹仟贰佰叁拾肆元伍角陆分"},
                                           AmountCase{1000000, "壹佰零拾零元零角零分"},
                                           AmountCase{5000, "零元伍角零分"},
                                           AmountCase{300050700, "叁万零仟零佰零拾伍元零角柒分"},
                                           AmountCase{0, "零元零角零分"}));

// These amounts reach twelve integer digits. 9999999999999900 units is 999999999999.99 yuan, the
// largest amount these tests expect to be worded.
INSTANTIATE_TEST_SUITE_P(
    HighPlaces, AmountInWordsTable,
    ::testing::Values(
        AmountCase{1234567890123400, "壹千贰佰叁十肆亿伍仟陆佰柒拾捌万玖仟零佰壹拾贰元叁角肆分"},
        AmountCase{1000000000000, "壹亿零仟零佰零拾零万零仟零佰零拾零元零角零分"},
        AmountCase{9999999999999900, "玖千玖佰玖十玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"}));

// Only 角 and 分 are worded, so the third and fourth decimals are rounded away first.
INSTANTIATE_TEST_SUITE_P(Rounding, AmountInWordsTable,
                         ::testing::Values(AmountCase{50, "零元零角壹分"},  // 0.005 rounds half up
                                           AmountCase{49, "零元零角零分"},  // 0.0049 rounds down
                                           AmountCase{12345, "壹元贰角叁分"},    // 1.2345 → 1.23
                                           AmountCase{12350, "壹元贰角肆分"}));  // 1.235 → 1.24

// Any amount below zero, even one unit, gives an empty QString instead of a wording.
TEST(AmountInWords, NegativeAmountHasNoWording) {
    EXPECT_EQ(AmountInWords(Money::fromUnits(-1)), QString());
    EXPECT_EQ(AmountInWords(Money::fromYuan(-100)), QString());
}

// 10^12 yuan has thirteen integer digits, one more than the places the wording covers.
TEST(AmountInWords, TwelveIntegerDigitsAreTheLimit) {
    EXPECT_EQ(AmountInWords(Money::fromYuan(1000000000000)), QString());
    // 999999999999.995 rounds to 10^12 and so has no wording either.
    EXPECT_EQ(AmountInWords(Money::fromUnits(9999999999999950)), QString());
}

}  // namespace
