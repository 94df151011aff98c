// Tests of the text-based export formats, the file-name rule and the table built from a query.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/export/export.h"
#include "data/export/text_writers.h"
#include "export/sample_table.h"

namespace {

using data::ExportFormat;
using exporttest::sampleTable;

// A failed open is only a non-fatal expectation naming the path, so the test goes on and the
// comparison that follows reports the mismatch.
QByteArray readFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The expected bytes are a UTF-8 BOM, comma-separated fields and CRLF line ends. Only fields
// holding a comma, quote or line break are quoted, with inner quotes doubled. The markup-like text
// and the empty integer cell stay bare, and money always shows two decimals, as -2.50 does. The
// line break inside the third row's quoted field is written as CRLF too.
TEST(ExportCsv, FileHoldsBomHeaderAndRfc4180QuotedRows) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.csv");
    data::exportTable(sampleTable(), ExportFormat::Csv, path);
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "编号,名称,数量,金额\r\n"
        "CP000001,\"铅笔, \"\"HB\"\"\",12,12.35\r\n"
        "CP000002,<b>尺子</b> & 胶水,,-2.50\r\n"
        "CP000003,\"两行\r\n备注\t{x}\\\",-3,\r\n";
    EXPECT_EQ(readFile(path), expected);
}

// Fields are never quoted here. A line break and a tab inside a cell each become one blank, so the
// sample's "两行\n备注\t{x}\\" comes out as "两行 备注 {x}\\".
TEST(ExportText, TabsSeparateFieldsAndBreaksInsideCellsBecomeBlanks) {
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "编号\t名称\t数量\t金额\r\n"
        "CP000001\t铅笔, \"HB\"\t12\t12.35\r\n"
        "CP000002\t<b>尺子</b> & 胶水\t\t-2.50\r\n"
        "CP000003\t两行 备注 {x}\\\t-3\t\r\n";
    EXPECT_EQ(data::renderExport(sampleTable(), ExportFormat::Text), expected);
}

// The characters <, >, & and " are escaped, so the raw "<b>尺子" never appears. Numeric cells are
// right aligned, and a line break becomes <br> while a tab is kept. Four <tr> means one title row
// plus three data rows.
TEST(ExportHtml, PageHoldsEscapedCellsInOneTable) {
    const QString page = QString::fromUtf8(data::renderExport(sampleTable(), ExportFormat::Html));
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(page.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(page.contains("<th>编号</th><th>名称</th><th>数量</th><th>金额</th>"));
    EXPECT_TRUE(page.contains("<td>&lt;b&gt;尺子&lt;/b&gt; &amp; 胶水</td>"));
    EXPECT_TRUE(page.contains("<td>铅笔, &quot;HB&quot;</td>"));
    EXPECT_TRUE(page.contains("<td align=\"right\">12.35</td>"));
    EXPECT_FALSE(page.contains("<b>尺子"));
    EXPECT_TRUE(page.contains("<td>两行<br>备注\t{x}\\</td>"));  // a two-line cell keeps its lines
    EXPECT_EQ(page.count("<tr>"), 4);
    EXPECT_TRUE(page.trimmed().endsWith("</html>"));
}

// Reads the cell texts back out of an RTF table: \uN escapes, \tab, \line and escaped
// characters decoded, \cell and \row ending cells and rows, other control words dropped.
std::vector<QStringList> rtfCells(const QByteArray& rtf) {
    std::vector<QStringList> rows;
    QStringList cells;
    QString text;
    for (int i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        // Group braces and raw line ends carry no cell text. A literal brace therefore reaches the
        // text only through the escaped form handled below.
        if (c == '{' || c == '}' || c == '\r' || c == '\n') continue;
        // Any other byte is taken as Latin-1. The RTF test checks that every byte is below 0x80,
        // so this is plain ASCII.
        if (c != '\\') {
            text += QLatin1Char(c);
            continue;
        }
        // The character after the backslash decides the case. An escaped backslash or brace is
        // literal text, and anything else starts a control word.
        const char next = rtf[++i];
        if (next == '\\' || next == '{' || next == '}') {
            text += QLatin1Char(next);
            continue;
        }
        // The letters of the control word are read, then an optional signed decimal parameter.
        // After these loops i points at the first character past the parameter.
        QByteArray word;
        while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) word += rtf[i++];
        QByteArray number;
        while (i < rtf.size() &&
               (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i]))))
            number += rtf[i++];
        if (word == "u") {
            text += QChar(char16_t(number.toInt()));
            if (rtf[i] != '?') ADD_FAILURE() << "no fallback after \\u" << number.toStdString();
            continue;  // the loop's ++i skips the fallback character
        }
        // If the delimiter is not a space, stepping back lets the loop's ++i land on it, so it is
        // read as content. For "\cell}", i sits on '}', steps back, and the next pass skips the
        // brace.
        if (rtf[i] != ' ') --i;  // a space ends a control word and belongs to it
        // \intbl opens a cell paragraph. Any plain text gathered since the last cell, such as
        // header words outside the table, is dropped here.
        if (word == "intbl") text.clear();
        if (word == "tab") text += u'\t';
        if (word == "line") text += u'\n';
        // std::exchange hands the collected text to the row and leaves an empty string for the
        // next cell. \row does the same with the row's cells.
        if (word == "cell") cells << std::exchange(text, {});
        if (word == "row") rows.push_back(std::exchange(cells, {}));
    }
    // Only rows closed by \row are returned. Cells after the last \row are lost.
    return rows;
}

TEST(ExportRtf, TableRowsDecodeBackToTheCellTexts) {
    const QByteArray rtf = data::renderExport(sampleTable(), ExportFormat::Rtf);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    for (char c : rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is 7-bit text";
    const std::vector<QStringList> expected = {
        {"编号", "名称", "数量", "金额"},
        {"CP000001", "铅笔, \"HB\"", "12", "12.35"},
        {"CP000002", "<b>尺子</b> & 胶水", "", "-2.50"},
        {"CP000003", "两行\n备注\t{x}\\", "-3", ""},
    };
    EXPECT_EQ(rtfCells(rtf), expected);
}

// The right edge of the table's last cell, and the page width and margins, in twips.
int rtfNumber(const QByteArray& rtf, const QByteArray& word, bool last = false) {
    // The first occurrence of the word is used, or the last one when last is set, and the digits
    // right after it are read; the result is -1 when the word is absent. For example,
    // "\paperw11906" gives 11906. No minus sign is read.
    const qsizetype at = last ? rtf.lastIndexOf(word) : rtf.indexOf(word);
    if (at < 0) return -1;
    qsizetype end = at + word.size();
    while (end < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[end]))) ++end;
    return rtf.mid(at + word.size(), end - at - word.size()).toInt();
}

// The wide table has 58-character texts in the name column and a fifth 58-character column. For
// both tables, the right edge of the last cell must fit inside the paper width minus the left and
// right margins. Only the wide table switches the page to landscape.
TEST(ExportRtf, AWideTableFitsAnA4Page) {
    data::ExportTable wide = sampleTable();
    for (auto& row : wide.rows) row[1] = data::ExportCell::ofText(QString(58, u'长'));
    wide.columns.push_back({"备注", false});
    for (auto& row : wide.rows) row.push_back(data::ExportCell::ofText(QString(58, u'宽')));
    for (const data::ExportTable& table : {sampleTable(), wide}) {
        const QByteArray rtf = data::renderExport(table, ExportFormat::Rtf);
        const int paper = rtfNumber(rtf, "\\paperw");
        ASSERT_GT(paper, 0);
        const int room = paper - rtfNumber(rtf, "\\margl") - rtfNumber(rtf, "\\margr");
        EXPECT_LE(rtfNumber(rtf, "\\cellx", true), room);
    }
    EXPECT_TRUE(data::renderExport(wide, ExportFormat::Rtf).contains("\\landscape"));
    EXPECT_FALSE(data::renderExport(sampleTable(), ExportFormat::Rtf).contains("\\landscape"));
}

// The target folder does not exist, so writing fails. The error must start with the fixed prefix
// and name the file.
TEST(ExportFile, UnwritablePathRaisesErrorNamingTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("没有的目录/a.csv");
    try {
        data::exportTable(sampleTable(), ExportFormat::Csv, path);
        FAIL() << "no error";
    } catch (const data::ExportError& e) {
        EXPECT_TRUE(e.message().startsWith("无法写入文件")) << e.what();
        EXPECT_TRUE(e.message().contains("a.csv")) << e.what();
    }
}

// The entries are numbered from 1, so exportFormatOfEntry gives nothing for 0 or 7. qtNameFilter
// follows the description with the pattern in upper and lower case. An empty start name falls back
// to "新文件".
TEST(ExportFilter, EntriesGiveFormatsAndXlsxIsPreselected) {
    const auto entries = data::exportFilterEntries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[1].description, "网页文件(*HTM)");
    EXPECT_EQ(entries[1].pattern, "*.HTM");
    EXPECT_EQ(entries[4].qtNameFilter(), "CSV 文件(*.CSV) (*.CSV *.csv)");
    EXPECT_EQ(entries[5].qtNameFilter(), "EXCEL 2007 文件(*.XLSX) (*.XLSX *.xlsx)");
    const ExportFormat formats[] = {ExportFormat::Text,  ExportFormat::Html, ExportFormat::Rtf,
                                    ExportFormat::Excel, ExportFormat::Csv,  ExportFormat::Xlsx};
    for (int entry = 1; entry <= 6; ++entry)
        EXPECT_EQ(data::exportFormatOfEntry(entry), formats[entry - 1]) << entry;
    EXPECT_FALSE(data::exportFormatOfEntry(0));
    EXPECT_FALSE(data::exportFormatOfEntry(7));
    EXPECT_EQ(data::exportFormatOfEntry(data::kDefaultExportFilterEntry), ExportFormat::Xlsx);
    EXPECT_EQ(data::exportStartName(""), "新文件");
    EXPECT_EQ(data::exportStartName("销售单"), "销售单");
}

// Each case gives the name as chosen in the dialog, the format picked, and the name the export
// must use.
struct NameCase {
    const char* chosen;
    ExportFormat format;
    const char* expected;
};

class ExportFileName : public ::testing::TestWithParam<NameCase> {};

// The last three characters of the name are compared, case-insensitively, with the last three of
// the extension. "notxt" keeps its name, with no dot needed. "页面.html" ends in "tml", not "htm",
// so it gains ".htm". For Xlsx the compared part is "lsx", so "报表.xls" gains ".xlsx" while
// "报表.XLSX" stays. The two-character "cs" always gains ".csv".
TEST_P(ExportFileName, AppendsExtensionUnlessLastThreeCharactersMatch) {
    const NameCase& c = GetParam();
    EXPECT_EQ(data::exportFileName(QString::fromUtf8(c.chosen), c.format),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rule, ExportFileName,
    ::testing::Values(NameCase{"新文件", ExportFormat::Excel, "新文件.xls"},
                      NameCase{"/tmp/报表.XLS", ExportFormat::Excel, "/tmp/报表.XLS"},
                      NameCase{"报表.xls", ExportFormat::Excel, "报表.xls"},
                      NameCase{"报表.csv", ExportFormat::Excel, "报表.csv.xls"},
                      NameCase{"页面.html", ExportFormat::Html, "页面.html.htm"},
                      NameCase{"notxt", ExportFormat::Text, "notxt"},
                      NameCase{"a.Rtf", ExportFormat::Rtf, "a.Rtf"},
                      NameCase{"cs", ExportFormat::Csv, "cs.csv"},
                      NameCase{"报表.xls", ExportFormat::Xlsx, "报表.xls.xlsx"},
                      NameCase{"报表.XLSX", ExportFormat::Xlsx, "报表.XLSX"}));

// The filter hides CP3, and sorting on the first column puts CP1 first. Columns are picked by
// name, where "KUCUN" still finds kucun, and are ordered as listed with the given titles. Integer
// and Money columns are numeric, but a null cell gives empty text with no number. 12345 money
// units read "1.23", and 15000 would read "1.50". Without a list, every column is kept under its
// source name, and an unknown name throws.
TEST(ExportTableFrom, TakesVisibleRowsAndChosenColumnsKeepingNumbers) {
    using Kind = data::ResultSet::ColumnKind;
    data::ResultSet rs({"bianhao", "mingcheng", "kucun", "jinjia"},
                       {Kind::Text, Kind::Text, Kind::Integer, Kind::Money});
    rs.appendRow({"CP2", "尺子", qint64(4), QVariant::fromValue(data::Money::fromUnits(15000))});
    rs.appendRow({"CP1", "铅笔", QVariant(), QVariant::fromValue(data::Money::fromUnits(12345))});
    rs.appendRow({"CP3", "胶水", qint64(0), QVariant()});
    rs.setRowFilter(
        [](const data::ResultSet& s, int row) { return s.sourceValue(row, 0) != "CP3"; });
    rs.sort(0);

    const data::ExportTable t =
        data::exportTableFrom(rs, {{"jinjia", "进价"}, {"KUCUN", "库存"}, {"mingcheng", "名称"}});
    ASSERT_EQ(t.columnCount(), 3);
    EXPECT_EQ(t.columns[0].title, "进价");
    EXPECT_TRUE(t.columns[0].numeric);
    EXPECT_TRUE(t.columns[1].numeric);
    EXPECT_FALSE(t.columns[2].numeric);
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.cell(0, 2).text, "铅笔");
    EXPECT_EQ(t.cell(0, 0).text, "1.23");
    EXPECT_EQ(std::get<data::Money>(t.cell(0, 0).number), data::Money::fromUnits(12345));
    EXPECT_EQ(t.cell(0, 1).text, "");
    EXPECT_FALSE(t.cell(0, 1).isNumeric());
    EXPECT_EQ(std::get<qint64>(t.cell(1, 1).number), 4);
    EXPECT_FALSE(t.cell(1, 2).isNumeric());

    const data::ExportTable all = data::exportTableFrom(rs);
    EXPECT_EQ(all.columnCount(), 4);
    EXPECT_EQ(all.columns[3].title, "jinjia");
    EXPECT_THROW(data::exportTableFrom(rs, {{"nosuch", "无"}}), data::ExportError);
}

}  // namespace
