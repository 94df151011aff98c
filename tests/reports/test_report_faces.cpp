// The R and F faces as screens use them: missing templates, objects by name, direct printing,
// and the preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "report_test_data.h"
#include "reports/engine/report_faces.h"
#include "reports/engine/report_preview.h"

namespace {

using namespace reports;

// Closes the next message box once it shows and returns its text through `text`.
void answerNextMessageBox(QString* text) {
    // Posts itself to the event loop and, on each pass, accepts the first visible message box.
    // While none is shown, it posts itself again, so it keeps waiting across passes rather than
    // recursing on the stack.
    QTimer::singleShot(0, [text] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                *text = box->text();
                // Accepting closes the box and lets the call that opened it return.
                box->accept();
                return;
            }
        }
        // Not shown yet: look again shortly.
        answerNextMessageBox(text);
    });
}

// A template that fails to load still leaves a report that takes objects and data. ShowReport then
// shows a message naming the file instead of printing, and DesignReport shows exactly the same
// message.
TEST(ReportFaces, MissingTemplate_ShowReportSaysWhichFileAndGoesOn) {
    QTemporaryDir dir;
    RReport report;
    // Load returns false for a path that does not exist.
    EXPECT_FALSE(report.Load(dir.filePath(QStringLiteral("rm/xfgl.rmf"))));
    report.setName(QStringLiteral("客户消费列表"));
    // Screens set their objects whether or not the template loaded.
    report.FindObject(QStringLiteral("Memo16"))->setText(QStringLiteral("砚台文具"));
    report.setData(reporttest::salesRows(2));

    QString shown;
    answerNextMessageBox(&shown);
    report.ShowReport();
    EXPECT_TRUE(shown.contains(QStringLiteral("找不到报表模板文件"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("xfgl.rmf"))) << shown.toStdString();

    QString designShown;
    answerNextMessageBox(&designShown);
    report.DesignReport();
    EXPECT_EQ(designShown, shown);
}

// FindObject on a known name edits the template's own object. On an unknown name it still returns
// an object, but that object's text never reaches the template.
TEST(ReportFaces, RFindObject_NeverNullAndReachesTheTemplate) {
    RReport report;
    ASSERT_TRUE(report.Load(
        QDir(reporttest::sourceTemplateFolder()).filePath(QStringLiteral("kucun.rmf"))));
    report.FindObject(QStringLiteral("Memo16"))->setText(QStringLiteral("砚台文具"));
    EXPECT_EQ(report.report().findObject(QStringLiteral("Memo16"))->text,
              QStringLiteral("砚台文具"));
    ReportObject* unknown = report.FindObject(QStringLiteral("Memo99"));
    ASSERT_NE(unknown, nullptr);
    unknown->setText(QStringLiteral("无处可去"));
    EXPECT_EQ(report.report().findObject(QStringLiteral("Memo99")), nullptr);
}

// Print returns false in two cases, and errorText names the cause in each: a template that did not
// load, and a printer name that matches no printer.
TEST(ReportFaces, FPrint_WithoutTemplateOrPrinterFailsWithAMessage) {
    QTemporaryDir dir;
    FReport missing;
    missing.Load(dir.filePath(QStringLiteral("PosReport.fr3")));
    missing.SetVariable(QStringLiteral("SeriesNumber"), QStringLiteral("SF1"));
    EXPECT_FALSE(missing.PrepareReport());
    EXPECT_FALSE(missing.Print());
    EXPECT_TRUE(missing.errorText().contains(QStringLiteral("PosReport.fr3")));

    FReport noPrinter;
    ASSERT_TRUE(noPrinter.Load(
        QDir(reporttest::sourceTemplateFolder()).filePath(QStringLiteral("PosReport.fr3"))));
    // design() gives write access, so the template's printer can be swapped before printing.
    noPrinter.report().design().printer = QStringLiteral("没有这台打印机");
    EXPECT_FALSE(noPrinter.Print());
    EXPECT_TRUE(noPrinter.errorText().contains(QStringLiteral("没有这台打印机")));
}

// A preview of 100 rows must carry the seven listed toolbar actions and match the report's page
// count, which is at least 3. It opens on page 1, showing the first row.
TEST(ReportFaces, Preview_HasPrintPageSetupAndCloseAndShowsEveryPage) {
    Report report;
    ASSERT_TRUE(
        report.load(QDir(reporttest::sourceTemplateFolder()).filePath(QStringLiteral("xfgl.rmf"))));
    report.setData(reporttest::salesRows(100));
    QPrinter printer(QPrinter::HighResolution);
    auto dialog = createPreview(report, printer, nullptr);
    dialog->show();
    QApplication::processEvents();

    QStringList actions;
    for (QAction* a : dialog->findChild<QToolBar*>()->actions()) actions << a->text();
    for (const char* entry : {"打印", "页面设置", "首页", "上页", "下页", "末页", "关闭"})
        EXPECT_TRUE(actions.contains(QString::fromUtf8(entry))) << entry;
    ReportPageView* view = dialog->view();
    EXPECT_EQ(view->pageCount(), report.pageCount());
    EXPECT_GE(view->pageCount(), 3);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_TRUE(view->shownPage().texts().contains(QStringLiteral("SF240305000001")));

    // Turning pages draws the page asked for; the last page carries the totals.
    dialog->findChild<QAction*>(QStringLiteral("nextPage"))->trigger();
    // The page-number spin box follows the page shown.
    EXPECT_EQ(view->currentPage(), 2);
    EXPECT_EQ(dialog->findChild<QSpinBox*>(QStringLiteral("pageNumber"))->value(), 2);
    // End jumps to the last page, which holds row 100 and not row 1.
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_EQ(view->currentPage(), view->pageCount());
    EXPECT_TRUE(view->shownPage().texts().contains(QStringLiteral("SF240305000100")));
    EXPECT_FALSE(view->shownPage().texts().contains(QStringLiteral("SF240305000001")));

    // With INKSTONE_KEEP_REPORTS set to a folder, a picture of the preview is saved there.
    if (const QString folder = qEnvironmentVariable("INKSTONE_KEEP_REPORTS"); !folder.isEmpty())
        dialog->grab().save(QDir(folder).filePath(QStringLiteral("preview.png")));
    dialog->findChild<QAction*>(QStringLiteral("closePreview"))->trigger();
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
