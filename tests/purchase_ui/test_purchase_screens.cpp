// The purchase document and the stock list as a clerk uses them: barcodes, typed quantities and
// prices, deleting a line, saving; a return started from the stock list.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <QToolBar>

#include "purchase/stock_views.h"
#include "purchase/ui/purchase_form.h"
#include "purchase/ui/return_form.h"
#include "purchase/ui/stock_list_window.h"
#include "purchase_ui_fixture.h"
#include "reports/engine/report_faces.h"
#include "widgets/category_tree_view.h"
#include "widgets/line_model.h"

namespace purchaseuitest {

namespace {

using purchase::ui::Tjinhuo_frm;
using purchase::ui::Tkucun_frm;

// Returns the first push button under w whose text equals text; a miss records a failure and
// returns null.
QPushButton* button(const QWidget* w, const QString& text) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
}

// Enters a barcode as a scanner does: the text, then Return.
void scan(Tjinhuo_frm& form, const QString& barcode) {
    form.barcodeEdit()->setText(barcode);
    testsupport::pressKey(form.barcodeEdit(), Qt::Key_Return);
}

// Types into a cell of the grid as a clerk does: open it, type, press Enter.
void typeCell(Tjinhuo_frm& form, int row, const QString& column, const QString& text) {
    QTableView* table = form.table();
    const QModelIndex cell = form.lines()->index(row, form.lines()->column(column));
    // Deletes the editor closed by the previous call now, so the search below cannot pick it up as
    // well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last editor
    table->setCurrentIndex(cell);
    table->edit(cell);
    QLineEdit* editor = nullptr;
    // The last visible line edit in the viewport is taken as the editor just opened.
    for (QLineEdit* e : table->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the grid takes the typed text after Enter
}

TEST_F(PurchaseUiTest, ClerkScansTypesDeletesAndSaves) {
    // With Notebook's average cost at 0 its line's price is 0, so it adds nothing to the amount
    // checked below.
    db.exec("update spinfo set AvgPrice = 0 where bianhao = :b", {{"b", Notebook}});
    Tjinhuo_frm form(env());
    form.show();
    QAbstractItemModelTester tester(form.lines());
    EXPECT_EQ(form.windowTitle(), "产品进货：");
    // New purchase numbers begin with GSJH.
    EXPECT_TRUE(form.number().startsWith("GSJH"));
    // Delete-line is disabled while the document has no lines.
    EXPECT_FALSE(form.deleteLineAction()->isEnabled());

    scan(form, "6901");
    scan(form, "6902");
    scan(form, "6901");  // again: its line becomes current, nothing added
    ASSERT_EQ(form.lines()->rowCount(), 2);
    // The repeated scan of 6901 leaves Pen's quantity at 1 and makes row 0 current; a recognised
    // barcode is cleared from the edit.
    EXPECT_EQ(form.lines()->text(0, form.lines()->column(u"shuliang")), "1");
    EXPECT_EQ(form.table()->currentIndex().row(), 0);
    EXPECT_TRUE(form.barcodeEdit()->text().isEmpty());
    scan(form, "0000");  // unknown: only a beep
    // An unknown barcode stays in the edit and adds no line.
    EXPECT_EQ(form.barcodeEdit()->text(), "0000");
    EXPECT_EQ(form.lines()->rowCount(), 2);

    typeCell(form, 0, "shuliang", "10");
    typeCell(form, 0, "jtjg", "6");
    typeCell(form, 0, "overduedate", "2030-01-31");
    typeCell(form, 1, "shuliang", "4");
    // Footer: quantity 10 + 4 = 14 and amount 10 × 6 = 60.00, the Notebook line at price 0.
    EXPECT_TRUE(form.footerText().contains("14")) << form.footerText().toStdString();
    EXPECT_TRUE(form.footerText().contains("60.00"));
    EXPECT_EQ(form.lines()->text(0, form.lines()->column(u"lineTotal")), "60");
    EXPECT_TRUE(form.deleteLineAction()->isEnabled());

    form.table()->setCurrentIndex(form.lines()->index(1, 0));
    form.deleteLineAction()->trigger();
    ASSERT_EQ(form.lines()->rowCount(), 1);
    // After removing Notebook's line the footer quantity is back to 10.
    EXPECT_TRUE(form.footerText().contains("10"));

    button(&form, "确定")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Saving adds the 10 pens to the fixture's 10; the deleted Notebook line leaves its stock at
    // 5.
    EXPECT_EQ(stock(Pen), 20);
    EXPECT_EQ(stock(Notebook), 5);
    // (2.00 × 10 + 6.00 × 10) / 20
    EXPECT_EQ(db.query("select AvgPrice from spinfo where bianhao=:b", {{"b", Pen}}).money(0, 0),
              Money::fromUnits(40000));
    const data::ResultSet rows =
        db.query("select liushuihao, shuliang, jtjg, overduedate from inout");
    ASSERT_EQ(rows.rowCount(), 1);
    // One inout line is stored, under the number the form reports as saved, with the typed expiry.
    EXPECT_EQ(rows.text(0, u"liushuihao"), form.savedNumber());
    EXPECT_EQ(rows.date(0, u"overduedate"), QDate(2030, 1, 31));
}

TEST_F(PurchaseUiTest, ChooserPick_AddsTheProductAndOpensItsQuantity) {
    purchase::ui::PurchaseEnv withChooser = env();
    std::optional<basedata::ChooserCall> asked;
    // The stub records the chooser call and hands Notebook back at once through the receiver, with
    // no window opened.
    withChooser.chooseProduct = [&](QWidget*, const basedata::ChooserCall& call,
                                    basedata::ui::HandoverReceiver receiver) {
        asked = call;
        basedata::Handover chosen;
        chosen.accepted = true;
        chosen.values = {{QStringLiteral("编号"), Notebook}};
        receiver(chosen);
    };
    Tjinhuo_frm form(withChooser);
    form.show();
    EXPECT_EQ(form.addLineAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    EXPECT_EQ(form.deleteLineAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    form.addLineAction()->trigger();
    ASSERT_TRUE(asked);
    // The add-line chooser asks for products that can be purchased.
    EXPECT_EQ(asked->check, basedata::ChooserCheck::PurchasableProduct);
    ASSERT_EQ(form.lines()->rowCount(), 1);
    EXPECT_EQ(form.lines()->text(0, 0), "软抄本");
    // After a pick the cursor goes to the quantity cell with its editor open, as the single line
    // edit in the viewport shows.
    EXPECT_EQ(form.table()->currentIndex().column(), form.lines()->column(u"shuliang"));
    EXPECT_EQ(form.table()->viewport()->findChildren<QLineEdit*>().size(), 1);  // open for typing
}

TEST_F(PurchaseUiTest, ZeroQuantity_IsRefusedAndTheFormStaysOpen) {
    Tjinhuo_frm form(env());
    form.show();
    scan(form, "6901");
    testsupport::ModalAnswers answers;
    typeCell(form, 0, "shuliang", "0");
    button(&form, "确定")->click();
    ASSERT_GE(answers.boxes.size(), 1);
    // A quantity of 0 is refused with this message; the form stays open and neither inout nor
    // stock changes.
    EXPECT_TRUE(answers.boxes.last().endsWith("|数量 必须大于或小于 0 !"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(count("select count(*) from inout"), 0);
    EXPECT_EQ(stock(Pen), 10);
    // Cancelling with lines present asks whether to give them up; Yes closes the form.
    answers.thenPress(QMessageBox::Yes);  // give up the lines
    button(&form, "取消")->click();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(PurchaseUiTest, StockList_CategoryFilterZeroStockAndValue) {
    // Notebook at -3 and a pencil at 0 under 笔 give a negative and a zero row.
    db.exec("update spinfo set kucun = -3 where bianhao = :b", {{"b", Notebook}});
    addProduct("CP000004", "铅笔", "6904", 0, "T000002");
    Tkucun_frm list(env());
    QAbstractItemModelTester tester(list.grid()->view()->model());
    EXPECT_EQ(list.windowTitle(), "库存管理");
    EXPECT_EQ(shownColumn(list.grid(), "产品名称"), (QStringList{"中性笔", "软抄本", "铅笔"}));
    // Value is stock × average cost 2: Pen 10 × 2 = 20; Notebook's negative stock and the pencil's
    // zero both value at 0.
    EXPECT_EQ(shownColumn(list.grid(), "库存金额"), (QStringList{"20", "0", "0"}));
    QTreeWidgetItem* root = list.tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), "全部产品");
    QTreeWidgetItem* stationery = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == "文具") stationery = root->child(i);
    ASSERT_NE(stationery, nullptr);
    list.tree()->setCurrentItem(stationery);
    // Making 文具 current filters to its subtree: Pen and the pencil, both in 笔; Notebook sits in
    // 纸品.
    EXPECT_EQ(shownColumn(list.grid(), "产品名称"), (QStringList{"中性笔", "铅笔"}));
    list.panelButton("去除零库存商品")->click();
    EXPECT_EQ(shownColumn(list.grid(), "产品名称"), (QStringList{"中性笔"}));  // filter kept
    list.tree()->setCurrentItem(root);
    // Back at the root the zero-stock filter is still on: the pencil stays out while Notebook's -3
    // is kept.
    EXPECT_EQ(shownColumn(list.grid(), "产品名称"), (QStringList{"中性笔", "软抄本"}));

    reports::RReport report;
    list.fillReport(report);
    EXPECT_TRUE(report.report().isLoaded()) << report.errorText().toStdString();
    EXPECT_EQ(report.report().name(), "库存报表");
    // Memo16 carries the shop name from env().
    EXPECT_EQ(report.FindObject("Memo16")->text, "翰墨文具店");
}

TEST_F(PurchaseUiTest, ReturnFromStockList_ReopensWithNewStockAndFilterKept) {
    Tkucun_frm list(env());
    QTreeWidgetItem* root = list.tree()->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == "文具") list.tree()->setCurrentItem(root->child(i));
    selectRow(list.grid(), "编号", Pen);
    testsupport::ModalAnswers answers;
    QString shownCode;
    // The return form opens modally on the selected Pen; the handler enters 4 and confirms.
    answers.then([&](QWidget* w) {
        auto* form = qobject_cast<purchase::ui::Ttuihuo_frm*>(w);
        ASSERT_NE(form, nullptr);
        shownCode = form->productCode();
        form->quantityEdit()->setText("4");
        button(form, "确定")->click();
    });
    list.toolAction("退货")->trigger();
    EXPECT_EQ(shownCode, Pen);
    EXPECT_TRUE(answers.boxes.last().endsWith("|本次退货成功！"));
    // 10 - 4 = 6 in the database; the list reloads under 文具, where Pen is the only stock-counted
    // product, and shows 6.
    EXPECT_EQ(stock(Pen), 6);
    EXPECT_EQ(shownColumn(list.grid(), "库存数量"), (QStringList{"6"}));
}

TEST_F(PurchaseUiTest, StockListWithoutDocuments_AndEmptyListRefusesPurchase) {
    // The second argument false hides the purchase and return tools; the purchase action's text
    // includes its surrounding spaces.
    Tkucun_frm view(env(), false);
    EXPECT_FALSE(view.toolAction("  进货  ")->isVisible());
    EXPECT_FALSE(view.toolAction("退货")->isVisible());
    // With every product not stock-counted the list is empty, and both tools refuse with a notice
    // naming the stock-counted kind.
    db.exec("update spinfo set cptype = '不计库存产品'");
    Tkucun_frm empty(env());
    testsupport::ModalAnswers answers;
    empty.toolAction("  进货  ")->trigger();
    empty.toolAction("退货")->trigger();
    EXPECT_EQ(answers.boxes, (QStringList{"提示|请注意，只有“计库存产品”才可以进货。",
                                          "提示|请注意，只有“计库存产品”才可以退货。"}));
}

}  // namespace

}  // namespace purchaseuitest
