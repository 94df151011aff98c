// ResultSet: the local filter, sort and locate that list screens rely on.
#include <gtest/gtest.h>

#include "data/quick_filter.h"
#include "data/result_set.h"
#include "data/sql_error.h"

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

namespace {

// The order a list must show after a sort, worked out the plain way from the values: nulls
// first, numbers by value, texts without regard to case, ties in the order of the source rows.
QString described(const QVariant& v) {
    return v.isNull() ? QString("null") : QString(v.typeName()) + ":" + data::ValueText(v);
}

QStringList sortedPlainly(const ResultSet& rs, int column, Qt::SortOrder order) {
    QList<QVariant> values;
    for (int r = 0; r < rs.sourceRowCount(); ++r) values << rs.sourceValue(r, column);
    auto rank = [](const QVariant& v) {
        if (v.isNull()) return 0;
        return v.typeId() == QMetaType::QString ? 2 : 1;
    };
    auto less = [&](const QVariant& a, const QVariant& b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        if (rank(a) == 1) return data::CompareValues(a, b) < 0;
        return a.toString().toCaseFolded() < b.toString().toCaseFolded();
    };
    std::stable_sort(values.begin(), values.end(), [&](const QVariant& a, const QVariant& b) {
        return order == Qt::AscendingOrder ? less(a, b) : less(b, a);
    });
    QStringList out;
    for (const QVariant& v : values) out << described(v);
    return out;
}

QStringList shown(const ResultSet& rs, int column) {
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << described(rs.value(r, column));
    return out;
}

}  // namespace

// A column of few texts repeating, one of texts each different (more than the storage looks
// up before it stops), and one mixing nulls, numbers, money and texts: sort, filter and locate
// give what the values say on each.
TEST(ResultSet, SortFilterAndLocateAgreeWithTheValuesOnEveryKindOfColumn) {
    ResultSet rs({"few", "unique", "mixed"}, {K::Text, K::Text, K::Other});
    const QStringList few{"b", "A", "a", "铅笔", "", "C"};
    for (int i = 0; i < 9000; ++i) {
        QVariant mixed;
        switch (i % 5) {
            case 0:
                mixed = QVariant();
                break;
            case 1:
                mixed = qint64(i % 7 - 3);
                break;
            case 2:
                mixed = QVariant::fromValue(data::Money::fromUnits(i % 11 * 2500));
                break;
            case 3:
                mixed = i % 2 ? QVariant(0.5 * (i % 3)) : QVariant(int(i % 4));
                break;
            default:
                mixed = few[i % few.size()];
                break;
        }
        rs.appendRow({i % 13 == 0 ? QVariant() : QVariant(few[i * 7 % few.size()]),
                      QString("N%1x").arg((i * 7919) % 9000), mixed});
    }
    for (int c = 0; c < 3; ++c) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            const QStringList expected = sortedPlainly(rs, c, order);
            rs.sort(c, order);
            const QStringList got = shown(rs, c);
            ASSERT_EQ(got.size(), expected.size());
            for (int r = 0; r < got.size(); ++r)
                ASSERT_EQ(got[r], expected[r])
                    << "column " << c << " order " << order << " row " << r;
        }
    }
    const int unique = rs.locate(1, QString("n998X"));
    ASSERT_GE(unique, 0);
    EXPECT_EQ(rs.text(unique, 1), "N998x");
    EXPECT_EQ(rs.locate(1, QString("n998X"), unique + 1), -1);
    const int pencil = rs.locate(0, QString("铅笔"), 10);
    ASSERT_GE(pencil, 10);
    EXPECT_EQ(rs.text(pencil, 0), "铅笔");
    const int minusThree = rs.locate(2, qint64(-3));
    ASSERT_GE(minusThree, 0);
    EXPECT_EQ(rs.locate(2, QVariant::fromValue(data::Money::fromYuan(-3))), minusThree);

    data::QuickFilter(rs, "N12");
    int expected = 0;
    for (int i = 0; i < 9000; ++i)
        expected += QString("N%1x").arg(i).contains("n12", Qt::CaseInsensitive);
    EXPECT_EQ(rs.rowCount(), expected);
    for (int r = 0; r < rs.rowCount(); ++r) ASSERT_TRUE(rs.text(r, 1).startsWith("N12"));
}

// A copy handed to a printout shares the rows: it keeps them as they were when the list goes
// on changing, and a copy that adds rows does not add them to the list.
TEST(ResultSet, SelectedRowsKeepTheirValuesWhileEitherSideChanges) {
    ResultSet rs = products();
    rs.sort(0);
    ResultSet copy = rs.selectRows({2, 0});
    EXPECT_EQ(codes(copy), QStringList({"CP000003", "CP000001"}));
    EXPECT_EQ(copy.sourceRowCount(), 2);
    rs.appendRow({QString("CP000004"), QString("尺子"), qint64(1)});
    copy.appendRow({QString("CP000009"), QString("墨水"), qint64(9)});
    EXPECT_EQ(codes(rs), QStringList({"CP000001", "CP000002", "CP000003", "CP000004"}));
    EXPECT_EQ(codes(copy), QStringList({"CP000003", "CP000001", "CP000009"}));
    copy.sort(0);
    EXPECT_EQ(codes(copy), QStringList({"CP000001", "CP000003", "CP000009"}));
    EXPECT_EQ(copy.integer(2, 2), 9);
}
