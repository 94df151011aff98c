// The reader of mdb-export's output and the conversion of its values, fed bytes directly.
#include <gtest/gtest.h>

#include "data/money.h"
#include "import/mdb_csv_reader.h"
#include "import/mdb_schema.h"
#include "import/mdb_values.h"

namespace {

using importing::CsvField;
using importing::parseMdbCsv;

// Decodes each field's raw bytes as UTF-8 only after the whole field has been collected, so rows
// compare as QStringList values and gtest can print them when a check fails.
QStringList texts(const std::vector<CsvField>& row) {
    QStringList out;
    for (const CsvField& f : row) out << QString::fromUtf8(f.bytes);
    return out;
}

// rows lists only the data rows, because the header line is never handed on as a row. When error
// is set, rows is not checked against the whole parse; only the error fragment is.
struct ReaderCase {
    const char* name;
    const char* input;
    std::vector<QStringList> rows;
    const char* error;  // part of the expected error, or nullptr
};

class ReaderCases : public ::testing::TestWithParam<ReaderCase> {};

// Parses the input twice: once whole with parseMdbCsv, then through MdbCsvReader fed one byte per
// call. Both must give the same rows and the same error, so the reader can't rely on a quote, a
// doubled quote, a "\r\n" or a multibyte UTF-8 character arriving in one piece.
TEST_P(ReaderCases, ParsesWholeAndByteByByteAlike) {
    const ReaderCase& c = GetParam();
    const QByteArray input(c.input);
    const importing::CsvParse whole = parseMdbCsv(input);
    std::vector<QStringList> got;
    for (const auto& row : whole.rows) got.push_back(texts(row));
    // Only a fragment is compared, so the full message may carry more text around it.
    if (c.error) {
        EXPECT_TRUE(whole.error.contains(QString::fromUtf8(c.error))) << whole.error.toStdString();
    } else {
        EXPECT_TRUE(whole.error.isEmpty()) << whole.error.toStdString();
        EXPECT_EQ(got, c.rows);
    }
    // The same stream in one-byte pieces gives the same rows: rows may break anywhere.
    std::vector<QStringList> pieces;
    importing::MdbCsvReader reader(
        [&](const std::vector<CsvField>& row, qint64) { pieces.push_back(texts(row)); });
    for (char b : input) reader.feed(QByteArrayView(&b, 1));
    // finish is what hands on a last row without a line end and what reports a quote still open at
    // the end of input.
    reader.finish();
    EXPECT_EQ(pieces, got);
    EXPECT_EQ(reader.error(), whole.error);
}

// Each case's name becomes its test name through the lambda at the end. A doubled quote inside a
// quoted field becomes one quote, and a "\r\n" inside quotes stays in the field instead of ending
// the row. "fieldCount" gives a row three fields under a two-column header.
INSTANTIATE_TEST_SUITE_P(
    Streams, ReaderCases,
    ::testing::Values(
        ReaderCase{"plain", "a,b\n\"x\",1\n", {{"x", "1"}}, nullptr},
        ReaderCase{"emptyFields", "a,b,c\n,,\n\"\",2,\n", {{"", "", ""}, {"", "2", ""}}, nullptr},
        ReaderCase{"quotesCommasAndLineBreaks",
                   "a,b\n\"Tom's \"\"好运来\"\", 咖啡店\",\"1\r\n2\"\n",
                   {{"Tom's \"好运来\", 咖啡店", "1\r\n2"}},
                   nullptr},
        ReaderCase{"headerOnly", "a,b\n", {}, nullptr},
        ReaderCase{"lastRowWithoutLineEnd", "a,b\n\"x\",-4.0000", {{"x", "-4.0000"}}, nullptr},
        ReaderCase{"lastRowEndingInAComma", "a,b\n1,", {{"1", ""}}, nullptr},
        ReaderCase{"openQuote", "a,b\n\"x,1\n", {}, "引号没有结束"},
        ReaderCase{"textAfterQuote", "a,b\n\"x\"y,1\n", {}, "多余的字符"},
        ReaderCase{"quoteInBareField", "a,b\nx\"y,1\n", {}, "引号"},
        ReaderCase{"fieldCount", "a,b\n1,2,3\n", {}, "有 3 个字段"},
        ReaderCase{"nothing", "", {}, "没有表头"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stream cut off right after a comma of its header: the empty last column is a column.
TEST(MdbCsvReader, HeaderEndingInACommaWithoutLineEndHasAnEmptyLastColumn) {
    // The header has no line end, yet it still yields three names, the last one empty.
    const importing::CsvParse parse = parseMdbCsv(QByteArrayLiteral("bianhao,mingcheng,"));
    EXPECT_TRUE(parse.error.isEmpty()) << parse.error.toStdString();
    EXPECT_EQ(parse.header, QStringList({"bianhao", "mingcheng", ""}));
    EXPECT_TRUE(parse.rows.empty());
}

// After "1", the row "\"2\"x" is malformed and feed returns false. The well-formed "3" after it is
// never handed on, so the count stays at 1.
TEST(MdbCsvReader, StopsHandingOnRowsAfterAMalformedOne) {
    int rows = 0;
    importing::MdbCsvReader reader([&](const std::vector<CsvField>&, qint64) { ++rows; });
    EXPECT_FALSE(reader.feed(QByteArray("a\n1\n\"2\"x\n3\n")));
    EXPECT_EQ(rows, 1);
}

// emptyText is passed straight to ConvertField. In these cases, an empty Text field gives "" when
// it is true and NULL when it is false, and an empty Money field with true gives NULL.
struct ValueCase {
    importing::ValueKind kind;
    const char* text;
    bool emptyText;
    QVariant expected;  // null: NULL
    bool error;
};

class ValueCases : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueCases, ConvertsAsTheProgramStores) {
    const ValueCase& c = GetParam();
    const importing::Converted v = importing::ConvertField(c.kind, QByteArray(c.text), c.emptyText);
    EXPECT_EQ(!v.error.isEmpty(), c.error) << c.text;
    if (c.error) return;
    EXPECT_EQ(v.value.isNull(), c.expected.isNull()) << c.text;
    // Money is compared by its units rather than as a QVariant. An expected NULL checks only
    // nullness.
    if (c.expected.userType() == qMetaTypeId<data::Money>())
        EXPECT_EQ(v.value.value<data::Money>().units(), c.expected.value<data::Money>().units());
    else if (!c.expected.isNull())
        EXPECT_EQ(v.value, c.expected) << c.text;
}

using K = importing::ValueKind;
// One unit is 0.0001, so "18.3890" becomes 183890 units and "-2600.0000" becomes -26000000.
const auto money = [](qint64 units) { return QVariant::fromValue(data::Money::fromUnits(units)); };

// 922337203685477.5808 is one unit past the largest qint64 at four decimals, so it must be refused
// rather than wrap. A midnight time is dropped to the date alone, a date in month/day/year form
// and February 30 are refused, YesNo accepts only 0 and 1, and "0000" keeps its zeros as text.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueCases,
    ::testing::Values(
        ValueCase{K::Money, "0.0001", false, money(1), false},
        ValueCase{K::Money, "-2600.0000", false, money(-26000000), false},
        ValueCase{K::Money, "18.3890", false, money(183890), false},
        ValueCase{K::Money, "922337203685477.5808", false, {}, true},
        ValueCase{K::Money, "abc", false, {}, true}, ValueCase{K::Money, "", true, {}, false},
        ValueCase{K::Date, "2023-12-31 00:00:00", false, QString("2023-12-31"), false},
        ValueCase{K::Date, "2023-12-31 18:45:00", false, QString("2023-12-31 18:45:00"), false},
        ValueCase{K::Date, "12/31/23 18:45:00", false, {}, true},
        ValueCase{K::Date, "2023-02-30 00:00:00", false, {}, true},
        ValueCase{K::YesNo, "1", false, true, false}, ValueCase{K::YesNo, "0", false, false, false},
        ValueCase{K::YesNo, "2", false, {}, true},
        ValueCase{K::Integer, "-80", false, qint64(-80), false},
        ValueCase{K::Integer, "1.5", false, {}, true},
        ValueCase{K::Real, "0.02", false, 0.02, false},
        ValueCase{K::Text, "", true, QString(""), false}, ValueCase{K::Text, "", false, {}, false},
        ValueCase{K::Text, "0000", false, QString("0000"), false}));

// An empty Text field with emptyText set must stay a QString, not become NULL.
TEST(MdbValues, EmptyTextIsStoredAsTextNotNull) {
    const importing::Converted v = importing::ConvertField(K::Text, QByteArray(), true);
    ASSERT_FALSE(v.value.isNull());
    EXPECT_EQ(v.value.typeId(), QMetaType::QString);
}

// DECIMAL with a precision maps to Money like CURRENCY, and a length in parentheses does not
// change VARCHAR from Text.
TEST(MdbValues, KindFollowsTheDeclaredType) {
    EXPECT_EQ(importing::KindOfDeclaredType("CURRENCY"), K::Money);
    EXPECT_EQ(importing::KindOfDeclaredType("DECIMAL(12,4)"), K::Money);
    EXPECT_EQ(importing::KindOfDeclaredType("DATETIME"), K::Date);
    EXPECT_EQ(importing::KindOfDeclaredType("BIT"), K::YesNo);
    EXPECT_EQ(importing::KindOfDeclaredType("INTEGER"), K::Integer);
    EXPECT_EQ(importing::KindOfDeclaredType("DOUBLE"), K::Real);
    EXPECT_EQ(importing::KindOfDeclaredType("VARCHAR(50)"), K::Text);
    EXPECT_EQ(importing::KindOfDeclaredType("TEXT"), K::Text);
}

// The second CREATE TABLE never reaches its closing ");", so it is dropped. The type keeps its
// inner space but loses the trailing comma and whitespace, and "BDSS" finds the column declared
// "bdss".
TEST(MdbSchema, ReadsTablesAndDropsAnUnfinishedOne) {
    const auto tables = importing::parseMdbSchema(QByteArray(
        "-- comment\n\nCREATE TABLE [xf]\n (\n\t[luishuihao]\t\t\tText (50), \n\t[bdss]\t\t\t"
        "Currency\n);\n\nCREATE TABLE [编号表]\n (\n\t[编号]\t\t\tLong Integer, \n"));
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].name, "xf");
    ASSERT_EQ(tables[0].columns.size(), 2u);
    EXPECT_EQ(tables[0].columns[0].type, "Text (50)");
    ASSERT_NE(tables[0].column("BDSS"), nullptr);
    EXPECT_EQ(tables[0].column("BDSS")->type, "Currency");
}

}  // namespace
