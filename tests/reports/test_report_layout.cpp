// Pagination and totals: rows flow over pages, page numbers, exact sums, rolls that grow.
#include <gtest/gtest.h>

#include <map>

#include "report_test_data.h"
#include "reports/engine/report.h"

namespace {

using namespace reports;
using reporttest::Kind;

// Builds a column from UTF-8 literals. Without a total argument, the total is the
// value-initialized TotalKind and the format is empty.
ReportColumn column(const char* title, const char* field, double width, TotalKind total = {},
                    const char* format = "") {
    ReportColumn c;
    c.title = QString::fromUtf8(title);
    c.field = QString::fromUtf8(field);
    c.width = width;
    c.total = total;
    c.format = QString::fromUtf8(format);
    return c;
}

// Each text object is 6 mm high and 180 mm wide unless a width is given.
ReportObject text(const char* name, const char* value, double y, double width = 180) {
    ReportObject o;
    o.name = QString::fromUtf8(name);
    o.text = QString::fromUtf8(value);
    o.y = y;
    o.width = width;
    o.height = 6;
    return o;
}

// A4 list: title 27 mm, column header 7 mm, rows of 6 mm, footer 8 mm.
ReportTemplate listTemplate() {
    // The first column's Text total prints its totalText "合计：" where the others print a figure.
    // The customer column counts rows, the quantity and amount columns sum them, and the amount
    // uses the "#,##0.00" format.
    ReportTemplate t;
    t.name = QStringLiteral("客户消费列表");
    Band& title = t.ensureBand(BandKind::Title);
    title.height = 27;
    title.objects = {text("Title", "[ReportTitle]", 0), text("Memo16", "公司名称", 8)};
    t.ensureBand(BandKind::ColumnHeader).height = 7;
    Band& detail = t.ensureBand(BandKind::Detail);
    detail.height = 6;
    detail.gridLines = true;
    Band& footer = t.ensureBand(BandKind::PageFooter);
    footer.height = 8;
    footer.objects = {text("PageNumber", "第 [Page] 页 共 [Pages] 页", 1)};
    t.columns = {column("流水号", "流水号", 40, TotalKind::Text),
                 column("客户名称", "客户名称", 50, TotalKind::Count),
                 column("总数量", "总数量", 30, TotalKind::Sum),
                 column("总金额", "总金额", 40, TotalKind::Sum, "#,##0.00")};
    t.columns[0].totalText = QStringLiteral("合计：");
    return t;
}

// 100 rows overflow two A4 pages. Every page repeats the column titles and its "page n of 3"
// footer, while the title band appears on page 1 only. The SF texts gathered across the pages must
// be the 100 numbers in order.
TEST(ReportLayout, RowsFlowOntoThreePagesWithPageNumbers) {
    Report r;
    r.setTemplate(listTemplate());
    r.setData(reporttest::salesRows(100));
    ASSERT_TRUE(r.prepare());
    ASSERT_EQ(r.pageCount(), 3);

    QStringList seen;
    for (int p = 0; p < 3; ++p) {
        const QStringList texts = r.prepared().pages[p].texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("第 %1 页 共 3 页").arg(p + 1))) << p;
        EXPECT_TRUE(texts.contains(QStringLiteral("客户名称"))) << "column titles on page " << p;
        // [ReportTitle] prints the template's name, so this text marks the title band.
        EXPECT_EQ(texts.contains(QStringLiteral("客户消费列表")), p == 0) << "title on page " << p;
        for (const QString& s : texts)
            if (s.startsWith(u"SF")) seen << s;
    }
    // Every row printed once, in order, none lost at a page break.
    ASSERT_EQ(seen.size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(seen[i], QStringLiteral("SF240305%1").arg(i + 1, 6, 10, QLatin1Char('0')));
    // The rows stay inside the page, above the footer.
    for (const LaidOutPage& page : r.prepared().pages) {
        for (const DrawItem& item : page.items) {
            if (item.text.startsWith(u"SF")) {
                // The 297 mm page, less the template's 12 mm bottom margin (see the roll-paper
                // sum) and the 8 mm footer, with 1e-6 slack for floating-point error.
                EXPECT_LE(item.rect.bottom(), 297 - 12 - 8 + 1e-6);
            }
        }
    }
}

// Three visible rows of 3333 units each sum to 9999 units, printed as 1.00. Their quantities sum
// to 2 × 3 = 6, and the count is 3. The filtered-out row, with 1000 yuan and 1000 pieces, adds to
// neither.
TEST(ReportLayout, Totals_AreExactSumsOfTheVisibleRows) {
    data::ResultSet rows({"流水号", "客户名称", "总数量", "总金额"},
                         {Kind::Text, Kind::Text, Kind::Integer, Kind::Money});
    // Three thirds of a yuan: rounding each row would print 0.99; the exact sum is 0.9999.
    for (int i = 0; i < 3; ++i)
        rows.appendRow({QStringLiteral("SF%1").arg(i), QStringLiteral("客户"), qint64(2),
                        QVariant::fromValue(data::Money::fromUnits(3333))});
    rows.appendRow({QStringLiteral("SF9"), QStringLiteral("隐藏"), qint64(1000),
                    QVariant::fromValue(data::Money::fromYuan(1000))});
    // The filter sees source rows and drops any whose column 1, the customer name, is 隐藏.
    rows.setRowFilter([](const data::ResultSet& rs, int source) {
        return rs.sourceValue(source, 1).toString() != u"隐藏";
    });

    Report r;
    r.setTemplate(listTemplate());
    r.setData(rows);
    ASSERT_TRUE(r.prepare());
    const QStringList texts = r.prepared().pages.back().texts();
    const qsizetype at = texts.indexOf(QStringLiteral("合计："));
    ASSERT_GE(at, 0);
    // After the 合计： label, the totals follow column order: count, quantity, amount.
    EXPECT_EQ(texts.mid(at, 4), (QStringList{QStringLiteral("合计："), QStringLiteral("3"),
                                             QStringLiteral("6"), QStringLiteral("1.00")}));
    EXPECT_EQ(texts.indexOf(QStringLiteral("SF9")), -1);  // filtered rows do not print
}

// The single row's amount of 12345 units prints as 1.23 twice, in the cell and in the total, and
// both are right-aligned. The customer name is left-aligned, which makes three matches.
TEST(ReportLayout, MoneyColumnsAlignRightAndTextsLeft) {
    Report r;
    r.setTemplate(listTemplate());
    r.setData(reporttest::salesRows(1));
    ASSERT_TRUE(r.prepare());
    int checked = 0;
    for (const DrawItem& item : r.prepared().pages[0].items) {
        if (item.text == u"1.23") {  // the cell and its total
            EXPECT_TRUE(item.flags & Qt::AlignRight) << item.text.toStdString();
            ++checked;
        } else if (item.text == u"文具店客户1") {
            EXPECT_TRUE(item.flags & Qt::AlignLeft);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 3);
}

// Forty 客 in the 50 mm customer column wrap past two lines' height, while SF2 keeps the template's
// 6 mm. SF3's unbroken 43-character code grows its row beyond 1.5 × 6 mm instead of being clipped.
TEST(ReportLayout, LongTextWrapsAndTheRowGrows) {
    data::ResultSet rows({"流水号", "客户名称"}, {Kind::Text, Kind::Text});
    rows.appendRow({QStringLiteral("SF1"), QString(40, QChar(0x5ba2))});  // forty 客
    rows.appendRow({QStringLiteral("SF2"), QStringLiteral("短")});
    // A code without any break opportunity, wider than its 40 mm column, is not cut off.
    rows.appendRow({QStringLiteral("SF3") + QString(40, u'7'), QStringLiteral("短")});
    Report r;
    r.setTemplate(listTemplate());
    r.setData(rows);
    ASSERT_TRUE(r.prepare());
    std::map<QString, double> heights;
    for (const DrawItem& item : r.prepared().pages[0].items)
        if (item.text.startsWith(u"SF")) heights[item.text.left(3)] = item.rect.height();
    EXPECT_GT(heights[QStringLiteral("SF1")], 2 * heights[QStringLiteral("SF2")]);
    EXPECT_NEAR(heights[QStringLiteral("SF2")], 6, 1e-6);
    EXPECT_GT(heights[QStringLiteral("SF3")], 1.5 * heights[QStringLiteral("SF2")]);
}

// Pagination measures a repeated text once and skips a column of numbers whose longest fits:
// the row heights must come out as if every cell were measured.
TEST(ReportLayout, RepeatedTextsAndTheWidestNumberSizeTheirRows) {
    data::ResultSet rows({"流水号", "客户名称", "总金额"}, {Kind::Text, Kind::Text, Kind::Money});
    const QString longName(40, QChar(0x5ba2));
    auto add = [&](const char* number, const QString& name, qint64 yuan) {
        rows.appendRow(
            {QString::fromUtf8(number), name, QVariant::fromValue(data::Money::fromYuan(yuan))});
    };
    add("SF1", longName, 5);
    add("SF2", QStringLiteral("短"), -7);
    add("SF3", longName, 5);
    add("SF4", QStringLiteral("短"), 123456789012345LL);  // wider than its 25 mm column
    add("SF5", QStringLiteral("短"), 8);
    ReportTemplate t = listTemplate();
    // Column 3 is 总金额, narrowed so that SF4's amount cannot fit on one line.
    t.columns[3].width = 25;
    Report r;
    r.setTemplate(t);
    r.setData(rows);
    ASSERT_TRUE(r.prepare());
    std::map<QString, double> heights;
    for (const DrawItem& item : r.prepared().pages[0].items)
        if (item.text.startsWith(u"SF")) heights[item.text] = item.rect.height();
    EXPECT_GT(heights[QStringLiteral("SF1")], 2 * heights[QStringLiteral("SF2")]);
    EXPECT_DOUBLE_EQ(heights[QStringLiteral("SF3")], heights[QStringLiteral("SF1")]);
    EXPECT_GT(heights[QStringLiteral("SF4")], heights[QStringLiteral("SF2")] + 2);  // two lines
    EXPECT_NEAR(heights[QStringLiteral("SF2")], 6, 1e-6);
    EXPECT_NEAR(heights[QStringLiteral("SF5")], 6, 1e-6);
}

// A Custom page of height 0 is sized to its content. 80 mm less 4 mm on each side leaves 72 mm,
// exactly the 40 + 32 mm columns. The 60 rows give 12 + 27 + 7 + 360 + 8 + 12 = 426 mm on a single
// page.
TEST(ReportLayout, RollPaper_IsOnePageAsLongAsItsContent) {
    ReportTemplate t = listTemplate();
    t.page.size = QStringLiteral("Custom");
    t.page.width = 80;
    t.page.height = 0;
    t.page.marginLeft = t.page.marginRight = 4;
    t.columns = {column("客户名称", "客户名称", 40), column("总金额", "总金额", 32)};
    Report r;
    r.setTemplate(t);
    r.setData(reporttest::salesRows(60));
    ASSERT_TRUE(r.prepare());
    ASSERT_EQ(r.pageCount(), 1);
    // 12 + 27 + 7 + 60 rows of 6 + 8 + 12 millimetres.
    EXPECT_NEAR(r.prepared().pageSize.height(), 12 + 27 + 7 + 360 + 8 + 12, 1e-6);
    EXPECT_TRUE(r.prepared().pages[0].texts().contains(QStringLiteral("文具店客户60")));
}

// With no rows, the one page still carries the column titles, a 0.00 amount total and "page 1 of
// 1".
TEST(ReportLayout, NoRows_PrintsHeadingsAndZeroTotals) {
    Report r;
    r.setTemplate(listTemplate());
    r.setData(reporttest::salesRows(0));
    ASSERT_TRUE(r.prepare());
    ASSERT_EQ(r.pageCount(), 1);
    const QStringList texts = r.prepared().pages[0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("流水号")));
    EXPECT_TRUE(texts.contains(QStringLiteral("0.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("第 1 页 共 1 页")));
}

}  // namespace
