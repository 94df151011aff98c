// The purchase lists and summaries as a clerk uses them: modes, top 10, drill-downs, the price
// rule, deleting and printing.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include "purchase/ui/document_list_window.h"
#include "purchase/ui/net_purchase_window.h"
#include "purchase/ui/product_history_window.h"
#include "purchase/ui/summary_window.h"
#include "purchase_ui_fixture.h"
#include "reports/engine/report_faces.h"
#include "widgets/bar_chart.h"
#include "widgets/category_tree_view.h"
#include "widgets/heading_band.h"

namespace purchaseuitest {

namespace {

using purchase::ui::InoutListWindow;

// Fixed once when the program starts; SetUp dates its documents from it.
const QDate Today = QDate::currentDate();

class ListScreensTest : public PurchaseUiTest {
  protected:
    // Pen gets 4 units ten days back and 6 today, Notebook 3 today, and 2 pens go back today;
    // Pen's stock is then 10 + 4 + 6 - 2 = 18, the figure the delete tests start from.
    void SetUp() override {
        PurchaseUiTest::SetUp();
        buy(Pen, 4, Today.addDays(-10));
        buy(Pen, 6, Today);
        buy(Notebook, 3, Today);
        sendBack(Pen, 2, Today);
    }
};

TEST_F(ListScreensTest, SummaryRangeDrillDown_ShowsOnlyThatRangesRows) {
    purchase::ui::Tjinhuo_all_frm summary(env());
    // The tester checks the grid's model for consistent signals and indexes for as long as it
    // lives.
    QAbstractItemModelTester tester(summary.grid()->view()->model());
    EXPECT_EQ(summary.windowTitle(), "进货汇总");
    // The summary opens over every date: Pen's 10 is 4 + 6, Notebook's 3 stands alone.
    EXPECT_EQ(shownColumn(summary.grid(), "进货数量"), (QStringList{"10", "3"}));
    EXPECT_EQ(summary.chart()->title(), "进货前10名示意图");
    summary.show();
    summary.pages()->setCurrentIndex(1);
    // Page 1 holds the chart; the products appear as its labels in the grid's order.
    EXPECT_EQ(summary.chart()->labels(), (QStringList{"中性笔", "软抄本"}));
    summary.pages()->setCurrentIndex(0);
    summary.queryButton()->click();  // today only
    // The query keeps only today's purchases, so Pen drops from 10 to 6.
    EXPECT_EQ(shownColumn(summary.grid(), "进货数量"), (QStringList{"6", "3"}));

    // A double click opens the product's history in the summary's mode and dates.
    selectRow(summary.grid(), "编号", Pen);
    QStringList seen;
    // Each handler given to then receives the next modal window opened and closes it, so the call
    // that opened it returns.
    testsupport::ModalAnswers answers;
    answers.then([&](QWidget* w) {
        auto* history = qobject_cast<purchase::ui::ProductHistoryWindow*>(w);
        if (history) {
            seen = shownColumn(history->grid(), "进货数量");
            seen << history->productCode() << history->blockText().split('\n').first();
        }
        w->close();
    });
    // Emitting rowActivated stands for the double click on the selected Pen row.
    emit summary.grid()->rowActivated(summary.grid()->currentRow());
    // The history shows only today's 6 because it takes the summary's dates; the product code and
    // the first line of its block text, the name, follow.
    EXPECT_EQ(seen, (QStringList{"6", Pen, "中性笔"}));

    // "全部" clears the flag: the history then shows every date.
    summary.allButton()->click();
    selectRow(summary.grid(), "编号", Pen);
    answers.then([&](QWidget* w) {
        if (auto* history = qobject_cast<purchase::ui::ProductHistoryWindow*>(w))
            seen = shownColumn(history->grid(), "进货数量");
        w->close();
    });
    // With the range cleared, the history holds both Pen purchases, 4 and 6, so two rows.
    summary.showHistory();
    EXPECT_EQ(seen.size(), 2);
}

TEST_F(ListScreensTest, ReturnSummaryTop10AndPrint_UseTheModesRangeText) {
    purchase::ui::Ttuihuo_all_frm summary(env());
    // One return was made, 2 pens, so the return summary opens with a single row.
    EXPECT_EQ(shownColumn(summary.grid(), "退货数量"), (QStringList{"2"}));
    summary.fromEdit()->setDate(QDate(2024, 3, 1));
    summary.toEdit()->setDate(QDate(2024, 3, 31));
    summary.queryButton()->click();
    // Nothing was returned in March 2024, so the grid empties, while the report below still prints
    // that range.
    EXPECT_EQ(summary.grid()->shownRowCount(), 0);
    reports::RReport report;
    summary.fillReport(report);
    EXPECT_TRUE(report.report().isLoaded()) << report.errorText().toStdString();
    EXPECT_TRUE(report.report().fileName().endsWith("rm/tuihuo_all.rmf"));
    EXPECT_EQ(report.report().name(), "退货汇总报表");
    // Memo14 carries the range in brackets and Memo16 the shop name passed through env().
    EXPECT_EQ(report.FindObject("Memo14")->text, "(从2024-03-01到2024-03-31)");
    EXPECT_EQ(report.FindObject("Memo16")->text, "翰墨文具店");

    summary.allButton()->click();
    QAction* top = nullptr;
    for (QAction* a : summary.toolBar()->actions())
        if (a->text() == "前10名") top = a;
    ASSERT_NE(top, nullptr);
    top->trigger();
    // With one product returned, the top-10 view has one row.
    EXPECT_EQ(summary.grid()->shownRowCount(), 1);
    reports::RReport all;
    summary.fillReport(all);
    // After 全部 the range text reads 全部数据 instead of the dates.
    EXPECT_EQ(all.FindObject("Memo14")->text, "(全部数据)");
}

TEST_F(ListScreensTest, PurchaseListForOrdinaryStaff_HidesPriceAndTotal) {
    InoutListWindow admin(env(), purchase::InoutKind::Purchase);
    EXPECT_TRUE(shownTitles(admin.grid()).contains("进价"));
    // For the 普通职员 category the price and total columns are hidden from the grid.
    InoutListWindow clerk(env("普通职员"), purchase::InoutKind::Purchase);
    QAbstractItemModelTester tester(clerk.grid()->view()->model());
    EXPECT_EQ(shownTitles(clerk.grid()),
              (QStringList{"流水号", "产品名称", "型号", "规格", "进货日期", "进货数量"}));
    // Nor on paper.
    reports::RReport report;
    clerk.fillReport(report);
    const data::ResultSet* printed = report.report().data();
    ASSERT_NE(printed, nullptr);
    // The three purchase lines, 4 and 6 pens and 3 notebooks, go to print with price and total
    // emptied but the quantity kept.
    ASSERT_EQ(printed->rowCount(), 3);
    for (int r = 0; r < printed->rowCount(); ++r) {
        EXPECT_TRUE(printed->isNull(r, u"进价"));
        EXPECT_TRUE(printed->isNull(r, u"总金额"));
        EXPECT_FALSE(printed->isNull(r, u"进货数量"));
    }
    reports::RReport adminReport;
    admin.fillReport(adminReport);
    // The administrator's printed data keeps the price.
    EXPECT_FALSE(adminReport.report().data()->isNull(0, u"进价"));
    // The return list hides its own price and total columns for the same category while keeping
    // 规格.
    InoutListWindow returns(env("普通职员"), purchase::InoutKind::Return);
    EXPECT_FALSE(shownTitles(returns.grid()).contains("退货价"));
    EXPECT_FALSE(shownTitles(returns.grid()).contains("总金额"));
    EXPECT_TRUE(shownTitles(returns.grid()).contains("规格"));
}

TEST_F(ListScreensTest, DeletePurchaseRow_AsksLowersStockAndReopensAllRows) {
    InoutListWindow list(env(), purchase::InoutKind::Purchase);
    ASSERT_EQ(stock(Pen), 18);
    list.queryButton()->click();
    // The query limits the list to today: the 6 pens and the 3 notebooks.
    ASSERT_EQ(list.grid()->shownRowCount(), 2);
    const int row = shownColumn(list.grid(), "进货数量").indexOf("6");
    list.grid()->setCurrentRow(row);
    testsupport::ModalAnswers answers;
    answers.thenPress(QMessageBox::Ok);
    answers.thenPress(QMessageBox::Ok);
    list.deleteAction()->trigger();
    // Two boxes: the confirmation, answered Ok, and the success notice.
    ASSERT_EQ(answers.boxes.size(), 2);
    EXPECT_EQ(answers.boxes[0], "询问：要删除吗？|真的要将这条张进货明细删除吗？");
    EXPECT_TRUE(answers.boxes[1].endsWith("|本次删除成功！"));
    // Deleting the 6-pen line takes those units off stock: 18 - 6 = 12.
    EXPECT_EQ(stock(Pen), 12);
    EXPECT_FALSE(list.rangeApplied());
    // The range is dropped after deleting, so the list shows all dates again: the 4 pens and the 3
    // notebooks that remain.
    EXPECT_EQ(list.grid()->shownRowCount(), 2);  // every date again
    EXPECT_TRUE(list.changed());
}

TEST_F(ListScreensTest, DeleteThatFails_NamesTheOperationAndChangesNoStock) {
    InoutListWindow list(env(), purchase::InoutKind::Purchase);
    // The trigger aborts every delete from inout with the message disk full.
    db.execNative(
        "CREATE TRIGGER fail BEFORE DELETE ON inout "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    list.grid()->setCurrentRow(0);
    testsupport::ModalAnswers answers;
    answers.thenPress(QMessageBox::Ok);
    list.deleteAction()->trigger();
    // The confirmation is answered Ok; the second box is the failure, naming the operation and
    // carrying the database's message.
    ASSERT_EQ(answers.boxes.size(), 2);
    EXPECT_TRUE(answers.boxes[1].contains("删除进货明细失败")) << answers.boxes[1].toStdString();
    EXPECT_TRUE(answers.boxes[1].contains("disk full"));
    // Stock stays at 18 and the grid still shows all three purchase lines, so the failed delete
    // changed nothing.
    EXPECT_EQ(stock(Pen), 18);
    EXPECT_EQ(list.grid()->shownRowCount(), 3);
}

TEST_F(ListScreensTest, DeleteOnEmptyListOrHiddenButton) {
    InoutListWindow list(env(), purchase::InoutKind::Return);
    list.fromEdit()->setDate(QDate(2024, 3, 1));
    list.toEdit()->setDate(QDate(2024, 3, 1));
    list.queryButton()->click();
    testsupport::ModalAnswers answers;
    list.deleteAction()->trigger();
    // On an empty list delete only tells the user there is nothing to delete; no question is
    // asked.
    ASSERT_EQ(answers.boxes.size(), 1);
    EXPECT_TRUE(answers.boxes[0].endsWith("|没有退货明细可供删除。"));
    // The third argument false builds a view-only list whose delete action is hidden.
    InoutListWindow viewOnly(env(), purchase::InoutKind::Return, false);
    EXPECT_FALSE(viewOnly.deleteAction()->isVisible());
}

TEST_F(ListScreensTest, ClickingARow_NamesTheProductInTheStatusBar) {
    InoutListWindow list(env(), purchase::InoutKind::Purchase);
    list.show();
    const int row = shownColumn(list.grid(), "产品名称").indexOf("软抄本");
    QTableView* view = list.grid()->view();
    // Column 0 may be hidden, so the click goes to the first column shown.
    int column = 0;
    while (view->isColumnHidden(column)) ++column;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, column)).center());
    // The status bar joins the clicked row's product fields with commas: code, name, three fields
    // this product has empty, then the barcode.
    EXPECT_EQ(list.statusText(), "本产品为CP000002,软抄本,,,,6902");
}

TEST_F(ListScreensTest, NetPurchases_CategoryNodeFiltersToItsSubtree) {
    purchase::ui::Tjinhuo_shiji_frm net(env());
    QAbstractItemModelTester tester(net.grid()->view()->model());
    // Net quantity is purchases minus returns: Pen 4 + 6 - 2 = 8, Notebook 3.
    EXPECT_EQ(shownColumn(net.grid(), "实际进货数量"), (QStringList{"8", "3"}));
    QTreeWidgetItem* root = net.tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "所有");
    QTreeWidgetItem* stationery = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == "文具") stationery = root->child(i);
    ASSERT_NE(stationery, nullptr);
    // The node is both made current and given an itemClicked signal, as a mouse click would do.
    net.tree()->setCurrentItem(stationery);
    emit net.tree()->itemClicked(stationery, 0);
    EXPECT_EQ(shownColumn(net.grid(), "产品名称"), (QStringList{"中性笔"}));  // 笔 lies under 文具
    net.queryButton()->click();  // the filter stays over new rows
    // Today's range leaves Pen at 6 - 2 = 4, still the only product under 文具.
    EXPECT_EQ(shownColumn(net.grid(), "实际进货数量"), (QStringList{"4"}));
    net.tree()->setCurrentItem(root);
    emit net.tree()->itemClicked(root, 0);
    // Choosing the root 所有 lifts the filter, bringing Notebook back.
    EXPECT_EQ(net.grid()->shownRowCount(), 2);
    EXPECT_EQ(net.chart()->title(), "公司实际进货前10名示意图");
    // The three quantities stand under one 数量 heading.
    const auto* band = net.findChild<widgets::HeadingBand*>();
    ASSERT_NE(band, nullptr);
    // The band draws one heading over the columns from 实际进货数量 to 退货数量.
    ASSERT_EQ(band->spans().size(), 1u);
    EXPECT_EQ(band->spans()[0].caption, "数量");
    const auto title = [&](int column) {
        return net.grid()->model()->headerData(column, Qt::Horizontal).toString();
    };
    EXPECT_EQ(title(band->spans()[0].firstColumn), "实际进货数量");
    EXPECT_EQ(title(band->spans()[0].lastColumn), "退货数量");
}

}  // namespace

}  // namespace purchaseuitest
