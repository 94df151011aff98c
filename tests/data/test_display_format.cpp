// Display formats of printed numbers: separators, decimals, prefixes and negative sections.
#include <gtest/gtest.h>

#include "data/display_format.h"

namespace {

using data::Money;

struct FormatCase {
    // 10000 units make one yuan, so 12345678900 is 1,234,567.89.
    qint64 units;  // ten-thousandths
    const char* pattern;
    const char* expected;
};

class DisplayFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DisplayFormat, FormatsExactAmount) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(data::formatMoney(Money::fromUnits(c.units), QString::fromUtf8(c.pattern)),
              QString::fromUtf8(c.expected));
}

// A ";" splits the positive and negative sections, and the negative one replaces the minus sign,
// so -25000 (-2.5) prints as "(2.50)". With one section the sign follows the prefix, as in
// "￥-1,234,567.89". "0.##" drops the trailing zero of 123.40, and an empty pattern prints the
// plain amount.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DisplayFormat,
    ::testing::Values(FormatCase{12345678900, "#,##0.00", "1,234,567.89"},
                      FormatCase{12345678900, "￥#,##0.00", "￥1,234,567.89"},
                      FormatCase{-12345678900, "￥#,##0.00", "￥-1,234,567.89"},
                      FormatCase{50, "#,##0.00", "0.01"},  // 0.005 rounds away from zero
                      FormatCase{-50, "#,##0.00", "-0.01"},
                      FormatCase{-49, "#,##0.00", "0.00"},    // no "-0.00"
                      FormatCase{9999999, "#,##0", "1,000"},  // 999.9999
                      FormatCase{1234000, "0.##", "123.4"}, FormatCase{1230000, "0.00", "123.00"},
                      FormatCase{-25000, ",0.00;(,0.00)", "(2.50)"},
                      FormatCase{25000, ",0.00;(,0.00)", "2.50"}, FormatCase{125000, "", "12.5"},
                      FormatCase{10000, "0.00元", "1.00元"}));

}  // namespace
