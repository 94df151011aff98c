// The sales and repair lists: today's documents, viewing one, a new document from the list,
// deleting one with its credit undone, the printed list.
#include <QDateEdit>
#include <QProcess>

#include "reports/engine/report_faces.h"
#include "sales/ui/document_view.h"
#include "sales/ui/sales_form.h"
#include "sales/ui/sales_list_window.h"
#include "sales_ui_fixture.h"
#include "widgets/data_grid.h"

using namespace salesuitest;
using sales::ui::Tsf_frm;
using sales::ui::Txf_mx_frm;
using sales::ui::Txfgl_frm;

namespace {

// Collects the number column of the rows as the grid shows them, in display order. Tests can then
// check both which documents are listed and in what order.
QStringList numbers(const widgets::DataGrid* grid) {
    QStringList out;
    const data::ResultSet rows = grid->shownRows();
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.text(r, u"流水号");
    return out;
}

void selectNumber(widgets::DataGrid* grid, const QString& number) {
    // Searches rows() by number and not the shown rows. The ASSERT returns only from this helper
    // when the number is missing.
    const int row = grid->rows().locate(grid->rows().columnIndex(u"流水号"), number);
    ASSERT_GE(row, 0);
    grid->setCurrentRow(row);
}

}  // namespace

TEST_F(SalesUiTest, SalesList_ViewsDeletesWithTheCreditUndoneAndStartsANewDocument) {
    // A cash sale settled in full at 55 and a credit sale paying 15. The account then owes 40, so
    // the credit sale also totals 55.
    const sales::DocumentHeader cash = sell(sales::SettlementWay::Full, "55");
    const sales::DocumentHeader credit = sell(sales::SettlementWay::OnCredit, "15");
    ASSERT_EQ(account(), (Account{Money(), yuan("40")}));
    session.DocumentMode = sales::SalesMode;
    testsupport::ModalAnswers answers;
    Txfgl_frm list(env());
    list.show();
    EXPECT_EQ(list.windowTitle(), "销售列表");
    // Both documents are listed, in the order they were created.
    EXPECT_EQ(numbers(list.grid()), (QStringList{cash.number, credit.number}));
    EXPECT_TRUE(list.printListAction()->isVisible());
    // Opening the list must raise no message box.
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join("\n").toStdString();

    QString viewed;
    answers.then([&](QWidget* w) {
        auto* view = qobject_cast<Txf_mx_frm*>(w);
        ASSERT_NE(view, nullptr);
        viewed = view->shown().number + "|" + view->shown().customerName;
        view->accept();
    });
    selectNumber(list.grid(), credit.number);
    list.viewAction()->trigger();
    EXPECT_EQ(viewed, credit.number + "|明德中学");

    // The credit sale goes: goods back, the debt it left gone, the cash sale kept.
    answers.thenPress(QMessageBox::Ok);  // "询问：要删除吗？"
    answers.thenPress(QMessageBox::Ok);  // "删除成功！"
    selectNumber(list.grid(), credit.number);
    list.deleteAction()->trigger();
    EXPECT_EQ(numbers(list.grid()), QStringList{cash.number});
    // Pen stock returns to 80, the level with only the cash sale's pens sold.
    EXPECT_EQ(stock(Pen), 80);
    EXPECT_EQ(rowsOf(credit.number), 0);
    // value_or lets the check pass whether the account row is gone or is left empty.
    EXPECT_EQ(account().value_or(Account{}), Account{});
    EXPECT_TRUE(answers.boxes.contains("提示|删除成功！"))
        << answers.boxes.join("\n").toStdString();

    // "客户消费": a document written and settled from the list shows in it at once.
    answers.then([&](QWidget* w) {
        auto* doc = qobject_cast<Tsf_frm*>(w);
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(sales::AddLine(db, doc->number(), Pen, "1.50", "2").ok);
        doc->reload();
        answers.then([](QWidget* s) { button(s, "确定")->click(); });  // "合计": in full
        answers.thenPress(QMessageBox::Cancel);                        // no printout
        child<QPushButton>(doc, "ok")->click();
    });
    list.newDocumentAction()->trigger();
    // Once the new document closes, the list already holds two documents without being refreshed
    // by the test.
    EXPECT_EQ(numbers(list.grid()).size(), 2);

    // Printed list: title, company and period.
    session.CompanyName = "翰墨文具店";
    reports::RReport report;
    list.fillReport(report);
    const QString pdf = pathIn("list.pdf");
    ASSERT_TRUE(report.report().exportPdf(pdf)) << report.errorText().toStdString();
    QProcess p;
    // Extracts the text with the external pdftotext tool, in layout mode, to standard output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForStarted(10000));
    p.waitForFinished(30000);
    // Spaces are removed because layout output can split text with spaces.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).remove(u' ');
    for (const QString& expected : {QString("翰墨文具店"), cash.number, QString("明德中学")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
}

TEST_F(SalesUiTest, RepairList_ShowsLabourOnlyRecordsAndHidesSalesButtons) {
    // A repair record with a labour fee of 40 and no lines, settled in full for 40.
    sales::DocumentHeader h = open(true);
    h.labourFeeText = "40";
    h.repairItem = "修订书机";
    ASSERT_TRUE(settle(h, sales::SettlementWay::Full, "40").settled);
    session.DocumentMode = sales::RepairMode;
    Txfgl_frm list(env());
    list.show();
    EXPECT_EQ(list.windowTitle(), "维修记录列表");
    // The repair list hides both the print-list and the new-document actions.
    EXPECT_FALSE(list.printListAction()->isVisible());
    EXPECT_FALSE(list.newDocumentAction()->isVisible());
    EXPECT_EQ(numbers(list.grid()), QStringList{h.number});
    EXPECT_EQ(list.grid()->shownRows().text(0, u"维修项目"), "修订书机");

    testsupport::ModalAnswers answers;
    bool tabsShown = false;
    answers.then([&](QWidget* w) {
        auto* view = qobject_cast<Txf_mx_frm*>(w);
        ASSERT_NE(view, nullptr);
        // Passes only if the view shows the repair tabs and carries the repair title.
        tabsShown = view->shown().repairTabs && view->windowTitle() == "查看维修记录";
        view->accept();
    });
    list.grid()->setCurrentRow(0);
    list.viewAction()->trigger();
    EXPECT_TRUE(tabsShown);
}
