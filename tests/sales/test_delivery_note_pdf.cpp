// A settled document's delivery note printed through the shipped template and read back.
#include <QDir>
#include <QFile>
#include <QProcess>

#include "data/pinyin/amount_in_words.h"
#include "reports/engine/report_faces.h"
#include "reports/engine/shipped_templates.h"
#include "sales/delivery_note.h"
#include "sales_fixture.h"

using namespace salestest;

// Pens at 1.50 × 20 = 30.00 and notebooks at 2.50 × 10 = 25.00 give a 55.00 total, of which 15 is
// paid. The company fields are filled only after settling, and the note reads them from the
// session.
TEST_F(SalesTest, DeliveryNote_PrintsCompanyCustomerLinesTotalAndAmountInWords) {
    sales::DocumentHeader h = open();
    h.customerContact = "明德路 26 号";
    h.customerPhone = "0000-2345678";
    add(h, Pen, "1.50", "20");
    add(h, Notebook, "2.50", "10");
    ASSERT_TRUE(settle(h, sales::SettlementWay::OnCredit, "15").settled);
    session.CompanyName = "翰墨文具店";
    session.CompanyAddress = "学府路 18 号";
    session.CompanyContact = "张丽";
    session.CompanyPhone = "0000-8888666";
    const sales::DeliveryNote note =
        sales::MakeDeliveryNote(sales::ViewFromDocument(db, h, "15"), session);

    ASSERT_TRUE(reports::installTemplates(pathIn("rm")));
    reports::FReport report;
    ASSERT_TRUE(report.Load(QDir(dir.path()).filePath(sales::DeliveryNoteTemplate)));
    // Variables are set one by one, then the note's lines are handed over as the report's data
    // before export.
    for (const sales::ReportValue& v : note.variables) report.SetVariable(v.name, v.value);
    report.setData(note.lines);
    const QString pdf = pathIn("delivery.pdf");
    ASSERT_TRUE(report.report().exportPdf(pdf)) << report.errorText().toStdString();
    // When INKSTONE_KEEP_REPORTS names a folder, the PDF is copied there for inspection.
    const QString keep = qEnvironmentVariable("INKSTONE_KEEP_REPORTS");
    if (!keep.isEmpty()) QFile::copy(pdf, QDir(keep).filePath("sales-delivery.pdf"));

    // Needs pdftotext on the PATH. "-" sends the text to standard output, and all spaces are
    // removed so that, for example, "明德路 26 号" matches "明德路26号".
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForStarted(10000)) << "pdftotext could not be started";
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).remove(u' ');
    // "实收：15" is the amount paid at settlement, and the amount in words is that of the 55 total.
    for (const QString& expected :
         {QString("翰墨文具店"), QString("明德中学"), QString("明德路26号"), h.number,
          QString("中性笔0.5mm黑色"), QString("A5软抄本40页"), QString("￥30.00"),
          QString("￥55.00"), data::AmountInWords(yuan("55")), QString("实收：15"),
          QString("王强")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
}
