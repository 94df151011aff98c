// ResultSet: the local filter, sort and locate that list screens rely on.
#include "data/quick_filter.h"
#include "data/result_set.h"
#include "data/sql_error.h"

#include <gtest/gtest.h>

using data::ResultSet;
using K = ResultSet::ColumnKind;

namespace {

ResultSet products() {
    ResultSet rs({"bianhao", "mingcheng", "kucun"}, {K::Text, K::Text, K::Integer});
    rs.appendRow({QString("CP000003"), QString("铅笔 HB"), qint64(5)});
    rs.appendRow({QString("CP000001"), QString("Eraser"), qint64(-2)});
    rs.appendRow({QString("CP000002"), QString("铅笔 2B"), QVariant()});
    return rs;
}

QStringList codes(const ResultSet& rs) {
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, 0);
    return out;
}

}  // namespace

TEST(ResultSet, SortsStablyWithNullsFirstAndNumbersByValue) {
    ResultSet rs = products();
    rs.sort(2);
    EXPECT_EQ(codes(rs), QStringList({"CP000002", "CP000001", "CP000003"}));
    rs.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(codes(rs), QStringList({"CP000003", "CP000002", "CP000001"}));
}

TEST(ResultSet, FilterKeepsSortAndClearingShowsAllRows) {
    ResultSet rs = products();
    rs.sort(0);
    data::QuickFilter(rs, " 铅笔 ");
    EXPECT_EQ(codes(rs), QStringList({"CP000002", "CP000003"}));
    data::QuickFilter(rs, "eraser");  // without regard to case
    EXPECT_EQ(codes(rs), QStringList({"CP000001"}));
    data::QuickFilter(rs, "nowhere");  // nothing matches: the full list stays visible
    EXPECT_EQ(rs.rowCount(), 3);
    EXPECT_FALSE(rs.isFiltered());
    data::QuickFilter(rs, "HB");
    data::QuickFilter(rs, "   ");
    EXPECT_EQ(rs.rowCount(), 3);
}

TEST(ResultSet, QuickFilterLooksOnlyAtTextColumns) {
    ResultSet rs = products();
    data::QuickFilter(rs, "5");  // kucun 5 is a number, not text
    EXPECT_EQ(rs.rowCount(), 3);
    EXPECT_FALSE(rs.isFiltered());
}

TEST(ResultSet, LocateFindsVisibleRowsByValue) {
    ResultSet rs = products();
    rs.sort(0);
    EXPECT_EQ(rs.locate(0, QString("cp000003")), 2);
    EXPECT_EQ(rs.locate(2, qint64(-2)), 0);
    EXPECT_EQ(rs.locate(2, QVariant()), 1);
    EXPECT_EQ(rs.locate(0, QString("CP000009")), -1);
    EXPECT_THROW(rs.text(0, u"nosuch"), data::SqlError);

    // An amount sought by its text, as a key typed or read from a text column would be.
    ResultSet prices({"price"}, {K::Money});
    prices.appendRow({QVariant::fromValue(*data::Money::parse(u"1.2"))});
    prices.appendRow({QVariant::fromValue(*data::Money::parse(u"2.5"))});
    EXPECT_EQ(prices.locate(0, QString("2.5")), 1);
}
