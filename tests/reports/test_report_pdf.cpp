// Reports rendered to PDF and read back with pdftotext: company, range, rows, Chinese, amounts.
#include <gtest/gtest.h>

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

#include "data/pinyin/amount_in_words.h"
#include "report_test_data.h"
#include "reports/engine/report_faces.h"

namespace {

using namespace reports;
using reporttest::Kind;

// The text of a PDF as pdftotext lays it out, without blanks (pdftotext drops those between
// Chinese characters). pdftotext must be installed: without it the check fails rather than
// passing unseen.
QString pdfText(const QString& path) {
    // Runs pdftotext with -layout, writing the text to standard output ("-"). It waits up to 10 s
    // for the start and 30 s for the end. A non-zero exit records a failure with stderr, but
    // whatever text was read is still returned.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << "pdftotext could not be started (install poppler-utils)";
        return {};
    }
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Every space is removed, including spaces pdftotext adds for layout. holds() strips the
    // expected text the same way, so "第 1 页 共 1 页" matches however the columns were spaced.
    return QString::fromUtf8(p.readAllStandardOutput()).remove(u' ');
}

bool holds(const QString& text, const QString& expected) {
    return text.contains(QString(expected).remove(u' '));
}

// Keeps a copy of a rendered file when INKSTONE_KEEP_REPORTS names a folder (to look at it).
void keep(const QString& path, const QString& name) {
    // With the variable unset or empty nothing is copied. Any older copy is removed first, because
    // QFile::copy will not overwrite an existing file.
    const QString folder = qEnvironmentVariable("INKSTONE_KEEP_REPORTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QFile::remove(QDir(folder).filePath(name));
    QFile::copy(path, QDir(folder).filePath(name));
}

QString shipped(const char* name) {
    // Resolves the template in the source tree's folder, not an installed copy.
    return QDir(reporttest::sourceTemplateFolder()).filePath(QString::fromUtf8(name));
}

TEST(ReportPdf, SalesList_PrintsCompanyRangeAndRows) {
    QTemporaryDir dir;
    RReport report;
    // RReport is the wrapper with capitalised Load/FindObject; the PDF is exported through its
    // underlying Report, reached via report().
    ASSERT_TRUE(report.Load(shipped("xfgl.rmf")));
    report.setName(QStringLiteral("客户消费列表"));
    report.FindObject(QStringLiteral("Memo16"))->setText(QStringLiteral("砚台文具有限公司"));
    report.FindObject(QStringLiteral("Memo14"))->setText(QStringLiteral("(从2024-3-1到2024-3-31)"));
    report.FindObject(QStringLiteral("Memo17"))->setText(QStringLiteral("打印日期：2024年3月5日"));
    report.setData(reporttest::salesRows(3));
    const QString pdf = dir.filePath(QStringLiteral("xfgl.pdf"));
    ASSERT_TRUE(report.report().exportPdf(pdf)) << report.errorText().toStdString();
    keep(pdf, QStringLiteral("xfgl.pdf"));

    const QString text = pdfText(pdf);
    // Traced: 1.2345 × 3 = 3.7035, which prints as 3.70. The total row shows a count of 3, a
    // quantity of 6 and a sum of 7.4070, which takes the total's format and prints ￥7.41.
    for (const char* expected :
         {"砚台文具有限公司", "客户消费列表", "(从2024-3-1到2024-3-31)", "打印日期：2024年3月5日",
          "SF240305000001", "文具店客户1", "文具店客户3", "2024-03-05", "张三", "pos结算",
          "3.70",                  // 1.2345 × 3 rounded for print
          "合计：36￥7.41￥6.00",  // count, quantity, and the sum 7.4070 in the total's format
          "第 1 页 共 1 页"}) {
        EXPECT_TRUE(holds(text, QString::fromUtf8(expected))) << expected << "\n"
                                                              << text.toStdString();
    }
}

data::ResultSet deliveryLines() {
    // Column names and kinds are passed in parallel lists, so both must keep the same order and
    // length: 11 each here.
    data::ResultSet rows({"编号", "条形码", "商品名称", "型号", "规格", "描述", "计量单位", "单价",
                          "数量", "bdss", "小计金额"},
                         {Kind::Text, Kind::Text, Kind::Text, Kind::Text, Kind::Text, Kind::Text,
                          Kind::Text, Kind::Money, Kind::Integer, Kind::Money, Kind::Money});
    // Money units: 10000 make one yuan, as the total below shows. 15000 × 12 = 180000 units, which
    // is ￥18.00. The barcode gets code[3], the fourth character, which is '0' for both codes.
    auto line = [&](const char* code, const char* name, qint64 priceUnits, qint64 qty) {
        rows.appendRow({QString::fromUtf8(code), QStringLiteral("690123456789") + code[3],
                        QString::fromUtf8(name), QStringLiteral("A4"), QStringLiteral("70g"),
                        QString(), QStringLiteral("包"),
                        QVariant::fromValue(data::Money::fromUnits(priceUnits)), qty, QVariant(),
                        QVariant::fromValue(data::Money::fromUnits(priceUnits * qty))});
    };
    line("CP000001", "晨光中性笔", 15000, 12);
    line("CP000002", "得力复印纸", 245000, 5);
    return rows;
}

TEST(ReportPdf, DeliveryNote_PrintsVariablesLinesAndAmountInWords) {
    QTemporaryDir dir;
    FReport report;
    ASSERT_TRUE(report.Load(shipped("提货单.fr3")));
    // 180000 + 1225000 = 1405000 units, which is 140.50; the line total 合计17 is the quantities 12
    // + 5.
    const data::Money total = data::Money::fromUnits(15000 * 12 + 245000 * 5);  // 140.50
    const QStringList names{"日期",       "单据号",       "客户名称",       "客户地址",
                            "客户电话",   "大写",         "经办人",         "本公司名称",
                            "本公司地址", "本公司联系人", "本公司联系电话", "备注"};
    const QStringList values{"2024-3-5",  "SF240305000007",   "城南小学",
                             "城南路1号", "0571-1234",        data::AmountInWords(total),
                             "李四",      "砚台文具有限公司", "文三路88号",
                             "王五",      "0571-8888",        "实收：140.5"};
    // Names and values are paired by index, so the two lists must stay the same length and order.
    for (int i = 0; i < names.size(); ++i) report.SetVariable(names[i], values[i]);
    report.setData(deliveryLines());
    const QString pdf = dir.filePath(QStringLiteral("delivery.pdf"));
    ASSERT_TRUE(report.report().exportPdf(pdf)) << report.errorText().toStdString();
    keep(pdf, QStringLiteral("delivery.pdf"));

    const QString text = pdfText(pdf);
    // Every variable value, including the amount in words, must appear in the rendered text.
    for (const QString& v : values) EXPECT_TRUE(holds(text, v)) << v.toStdString();
    for (const char* expected : {"提 货 单", "晨光中性笔", "得力复印纸", "￥1.50", "￥18.00",
                                 "￥24.50", "￥122.50", "合计17￥140.50"}) {
        EXPECT_TRUE(holds(text, QString::fromUtf8(expected))) << expected << "\n"
                                                              << text.toStdString();
    }
}

TEST(ReportPdf, PosReceipt_PrintsDirectlyWithoutDialog) {
    QTemporaryDir dir;
    FReport report;
    ASSERT_TRUE(report.Load(shipped("PosReport.fr3")));
    report.SetVariable(QStringLiteral("SeriesNumber"), QStringLiteral("SF240305000009"));
    report.SetVariable(QStringLiteral("Payee"), QStringLiteral("收银员甲"));
    report.SetVariable(QStringLiteral("CompanyName"), QStringLiteral("砚台文具"));
    report.SetVariable(QStringLiteral("Address"), QStringLiteral("文三路88号"));
    report.SetVariable(QStringLiteral("Phone"), QStringLiteral("0571-8888"));
    report.SetVariable(QStringLiteral("Contact"), QStringLiteral("王五"));
    data::ResultSet lines({"商品名称", "数量", "折后单价", "小计金额"},
                          {Kind::Text, Kind::Integer, Kind::Money, Kind::Money});
    lines.appendRow({QStringLiteral("晨光中性笔"), qint64(3),
                     QVariant::fromValue(data::Money::fromUnits(12000)),
                     QVariant::fromValue(data::Money::fromUnits(36000))});
    report.setData(lines);
    // The report is prepared first; Print then renders straight to the given printer, with no
    // dialog step in between.
    ASSERT_TRUE(report.PrepareReport());

    const QString pdf = dir.filePath(QStringLiteral("receipt.pdf"));
    // A PDF-format QPrinter stands in for the receipt printer, so the page size the report chose
    // can be read back afterwards.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(report.Print(printer)) << report.errorText().toStdString();
    keep(pdf, QStringLiteral("receipt.pdf"));

    // One narrow page: the roll's width and a height fitted to the content.
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // The roll is 80 mm wide; the height is only bounded, because it follows the amount of
    // content: here one line plus the header and footer texts.
    EXPECT_NEAR(paper.width(), 80, 0.5);
    EXPECT_GT(paper.height(), 40);
    EXPECT_LT(paper.height(), 120);
    const QString text = pdfText(pdf);
    // 12000 units print as 1.20, and 36000 as 3.60 (3 × 1.20).
    for (const char* expected : {"砚台文具", "SF240305000009", "收银员甲", "晨光中性笔", "1.20",
                                 "3.60", "文三路88号", "王五"})
        EXPECT_TRUE(holds(text, QString::fromUtf8(expected))) << expected;
}

TEST(ReportPrinter, PageSetUpShowsTheRealMarginsAndALandscapePageIsLaidOutAgain) {
    QTemporaryDir dir;
    RReport report;
    ASSERT_TRUE(report.Load(shipped("xfgl.rmf")));
    report.setData(reporttest::salesRows(3));
    const PageSpec page = report.report().design().page;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("landscape.pdf")));
    // Copies the template's page and margins into the printer, which is what a page set-up dialog
    // opened on it would show.
    report.report().applyPageSetup(printer);
    // What the page set-up dialog shows: the template's margins, not 0.00 mm.
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    EXPECT_NEAR(margins.left(), page.marginLeft, 0.1);
    EXPECT_NEAR(margins.top(), page.marginTop, 0.1);

    // Portrait: the table ends at the right margin at the latest.
    ASSERT_TRUE(report.report().paint(printer));
    // Captures the report by reference, so each call measures the most recent paint: the largest
    // right edge of any item on the first prepared page.
    const auto rightmost = [&report] {
        double right = 0;
        for (const DrawItem& item : report.report().prepared().pages.front().items)
            right = std::max(right, item.rect.right());
        return right;
    };
    const double portraitRight = rightmost();
    // A 0.5 mm tolerance for rounding in the layout.
    EXPECT_LE(portraitRight, page.width - page.marginRight + 0.5);

    // Landscape chosen in the page set-up: the report uses the wider page.
    printer.setPageOrientation(QPageLayout::Landscape);
    ASSERT_TRUE(report.report().paint(printer));
    // In landscape the prepared page width equals the template's portrait height: 297 mm for
    // xfgl.rmf, which the shipped-templates test requires to be A4 portrait.
    EXPECT_NEAR(report.report().prepared().pageSize.width(), page.height, 0.5);
    // Going from 210 to 297 mm adds 87 mm of paper, so the table is expected to widen by more than
    // 50 mm.
    EXPECT_GT(rightmost(), portraitRight + 50);
    EXPECT_LE(rightmost(), page.height - page.marginRight + 0.5);
}

}  // namespace
