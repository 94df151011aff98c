// Money at its edges: the range every way in refuses, rounding once, and sums read as money.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/money.h"
#include "data/pinyin/amount_in_words.h"
#include "support/test_db.h"

using data::Money;
using testsupport::DbTest;

namespace {

struct RangeCase {
    const char* text;
    std::optional<qint64> units;  // nothing: refused as out of range
};

std::ostream& operator<<(std::ostream& os, const RangeCase& c) {
    return os << c.text;
}

class MoneyRange : public ::testing::TestWithParam<RangeCase> {};

QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const data::SqlError& e) {
        return e.message();
    }
    return {};
}

}  // namespace

TEST_P(MoneyRange, ParseKeepsTheSignOrRefusesTheAmount) {
    Money::ParseFailure why = Money::ParseFailure::NotANumber;
    const auto m = Money::parse(QString::fromUtf8(GetParam().text), 4, &why);
    ASSERT_EQ(m.has_value(), GetParam().units.has_value());
    if (m) {
        EXPECT_EQ(m->units(), *GetParam().units);
    } else {
        EXPECT_EQ(why, Money::ParseFailure::OutOfRange);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, MoneyRange,
    ::testing::Values(RangeCase{"922337203685477.5807", INT64_MAX},
                      RangeCase{"-922337203685477.5807", -INT64_MAX},
                      RangeCase{"922337203685477.5808", std::nullopt},
                      RangeCase{"922337203685477.9999", std::nullopt},
                      RangeCase{"-922337203685477.9999", std::nullopt},
                      RangeCase{"922337203685477.58075", std::nullopt},  // rounds past the top
                      RangeCase{"922337203685478", std::nullopt},
                      RangeCase{"99999999999999999999999999999999", std::nullopt}));

TEST(MoneyRange, DoublesBeyondTheRangeAreRefusedOrHeldAtTheLimit) {
    EXPECT_FALSE(Money::fromDoubleChecked(1e300));
    EXPECT_FALSE(Money::fromDoubleChecked(-1e300));
    EXPECT_FALSE(Money::fromDoubleChecked(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(Money::fromDoubleChecked(-12.34567)->units(), -123457);
    EXPECT_EQ(Money::fromDouble(1e300), Money::max());
    EXPECT_EQ(Money::fromDouble(-1e300), -Money::max());
    EXPECT_FALSE(Money::fromYuanChecked(922337203685478));
    EXPECT_EQ(Money::fromYuanChecked(-922337203685477)->units(), -9223372036854770000);
}

TEST(MoneyRange, TextOfTheLimitsKeepsItsSign) {
    EXPECT_EQ(Money::max().toString(4), "922337203685477.5807");
    EXPECT_EQ((-Money::max()).toString(2), "-922337203685477.58");
    EXPECT_EQ(Money::fromUnits(INT64_MIN).toString(4), "-922337203685477.5808");
}

// An amount is rounded once, from the exact text, to the places it is wanted in.
TEST(MoneyRounding, ParsingToFenRoundsTheExactValueOnce) {
    EXPECT_EQ(Money::parse(u"0.0049999", 2)->units(), 0);
    EXPECT_EQ(Money::parse(u"0.005", 2)->units(), 100);
    EXPECT_EQ(Money::parse(u"-0.005", 2)->units(), -100);
    EXPECT_EQ(Money::parse(u"1.23499999999999999999", 2)->units(), 12300);
    EXPECT_EQ(Money::parse(u"2.5", 0)->units(), 30000);
    EXPECT_EQ(data::AmountInWords(*Money::parse(u"0.0049999", 2)), data::AmountInWords(Money()));
    EXPECT_EQ(data::AmountInWords(*Money::parse(u"0.0051", 2)),
              data::AmountInWords(Money::fromUnits(100)));
}

TEST_F(DbTest, StoredAmountsBeyondTheRangeAreRefusedWhenRead) {
    db.execNative("INSERT INTO xf (luishuihao, xiaojijine) VALUES ('SF1', 1e300)");
    EXPECT_TRUE(errorOf([&] { db.query("select xiaojijine from xf"); }).contains("超出范围"));
    db.execNative("UPDATE xf SET xiaojijine = 922337203685478");  // whole yuan, one too many
    EXPECT_TRUE(errorOf([&] { db.query("select xiaojijine from xf"); }).contains("超出范围"));
    // Read through a column the database does not type as money.
    db.execNative("UPDATE xf SET xiaojijine = 0, beizhu = '99999999999999999'");
    const auto rs = db.query("select beizhu from xf");
    EXPECT_TRUE(errorOf([&] { rs.money(0, 0); }).contains("超出"));
}

// Sums and other expressions over money columns come back as money, not as doubles that drift.
TEST_F(DbTest, SumsAndExpressionsOfMoneyColumnsReadAsMoney) {
    for (const char* amount : {"0.1", "0.2"})
        db.exec(
            "insert into xf (luishuihao, xiaojijine, bdss, xiaoshoushuliang) "
            "values ('SF1', :a, 0.05, 3)",
            {{"a", *Money::parse(QString::fromLatin1(amount))}});
    const auto rs = db.query(
        "select sum(xiaojijine) as 金额, Sum([xf].[xiaojijine]) - sum(bdss) + 1 as 净额, "
        "max(ifnull(xiaojijine, 0)) as 最高, CCur(sum(xiaoshoushuliang) * 0.1) as 折算, "
        "sum(xiaoshoushuliang) as 数量, sum(xiaojijine * 2) as 双倍 from xf");
    using K = data::ResultSet::ColumnKind;
    EXPECT_EQ(rs.columnKind(0), K::Money);
    EXPECT_EQ(rs.text(0, 0), "0.3");
    EXPECT_EQ(rs.value(0, 0).value<Money>(), *Money::parse(u"0.3"));
    EXPECT_EQ(rs.columnKind(1), K::Money);
    EXPECT_EQ(rs.text(0, 1), "1.2");
    EXPECT_EQ(rs.columnKind(2), K::Money);
    EXPECT_EQ(rs.text(0, 2), "0.2");
    EXPECT_EQ(rs.columnKind(3), K::Money);  // CCur says so
    EXPECT_EQ(rs.text(0, 3), "0.6");
    EXPECT_EQ(rs.columnKind(4), K::Integer);  // quantities stay whole numbers
    EXPECT_EQ(rs.text(0, 4), "6");
    EXPECT_EQ(rs.columnKind(5), K::Real);  // a product is not known to be money
    EXPECT_EQ(rs.text(0, 5), "0.6");       // and prints as the grid does, to 15 digits
}

TEST_F(DbTest, MoneyTypingSurvivesTopAndAStarBeforeIt) {
    db.exec("insert into xf (luishuihao, xiaojijine) values ('SF1', 0.1), ('SF1', 0.2)");
    const auto top = db.query(
        "select top 1 luishuihao, sum(xiaojijine) as je from xf "
        "group by luishuihao order by sum(xiaojijine) desc");
    EXPECT_EQ(top.columnKind(1), data::ResultSet::ColumnKind::Money);
    EXPECT_EQ(top.text(0, 1), "0.3");
    // After a * the text does not say which position a sum has: it reads as a number.
    const auto star = db.query("select *, sum(xiaojijine) as je from xf");
    EXPECT_EQ(star.text(0, u"je"), "0.3");
}
