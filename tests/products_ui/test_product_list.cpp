// The product list as a shop keeper uses it: the category tree and its operations, the
// searches, deleting a product, moving it to another category and its price histories.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include "basedata/ui/category_dialogs.h"
#include "basedata/ui/price_history_window.h"
#include "basedata/ui/product_list_window.h"
#include "products_fixture.h"
#include "reports/engine/report_designer.h"
#include "reports/engine/shipped_templates.h"
#include "widgets/category_tree_view.h"
#include "widgets/title_panel.h"

using basedata::ui::Tchanpin_frm;
using productsui::action;
using productsui::answerBox;
using productsui::button;
using productsui::selectCode;
using productsui::selectNode;
using productsui::ShownBox;
using productsui::shownCodes;
using productsui::treeItem;
using testsupport::answerNext;
using testsupport::answerNextMessage;

namespace {

class ProductListTest : public productsui::ProductScreenTest {};

// Reads the category key straight from spinfo, so a move is checked apart from what the grid
// shows.
QString categoryOf(data::Database& db, const QString& code) {
    return db.scalar("select pbianhao from spinfo where bianhao=:b", {{"b", code}}).toString();
}

}  // namespace

// A node filters to its whole subtree: 文具 shows the products of both its children, a leaf shows
// its own product, and the root shows all three.
TEST_F(ProductListTest, TreeNodeFiltersTheListToItsWholeSubtree) {
    Tchanpin_frm list(db, home);
    list.show();
    EXPECT_EQ(list.windowTitle(), "产品");
    QTreeWidgetItem* top = list.tree()->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->text(0), "全部产品");
    EXPECT_TRUE(top->isExpanded());
    EXPECT_EQ(shownCodes(list.grid()), (QStringList{pencil, letterPaper, stapler}));
    // The first footer cells are a label and the row count.
    EXPECT_EQ(list.grid()->footerTexts().mid(0, 2), (QStringList{"合计：", "3"}));

    selectNode(list.tree(), "文具");
    EXPECT_EQ(shownCodes(list.grid()), (QStringList{pencil, letterPaper}));
    selectNode(list.tree(), "笔");
    EXPECT_EQ(shownCodes(list.grid()), QStringList{pencil});
    selectNode(list.tree(), "全部产品");
    EXPECT_EQ(shownCodes(list.grid()).size(), 3);
}

// Runs one sequence of tree-menu actions. Each step relies on the tree the previous one left, such
// as 圆珠笔 being added under 笔 and later deleted.
TEST_F(ProductListTest, CategoriesAreAddedRenamedAndDeletedFromTheTreeMenu) {
    Tchanpin_frm list(db, home);
    list.show();
    ShownBox box;

    // Without a selected node nothing can be added.
    list.tree()->setCurrentItem(nullptr);
    answerBox(&box);
    action(&list, "新增分类")->trigger();
    EXPECT_EQ(box.text, "请选择层");

    selectNode(list.tree(), "笔");
    QString parentShown;
    answerNext<basedata::ui::Tnew_fenlei_frm>([&](basedata::ui::Tnew_fenlei_frm* d) {
        parentShown = d->findChildren<QLabel*>().constFirst()->text();
        EXPECT_EQ(d->windowTitle(), "新增客户分类");
        // The spaces are trimmed: both the new node and the sptype row read 圆珠笔.
        d->nameEdit()->setText("  圆珠笔 ");
        testsupport::pressKey(d->nameEdit(), Qt::Key_Return);  // Enter saves
    });
    action(&list, "新增分类")->trigger();
    EXPECT_EQ(parentShown, "笔");
    QTreeWidgetItem* added = treeItem(list.tree(), "圆珠笔");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent()->text(0), "笔");
    // ParentID holds the parent's key, here that of 笔.
    EXPECT_EQ(db.scalar("select ParentID from sptype where CataName='圆珠笔'").toString(), pens);

    // A new top-level category under the root node has no parent.
    selectNode(list.tree(), "全部产品");
    answerNext<basedata::ui::Tnew_fenlei_frm>([](basedata::ui::Tnew_fenlei_frm* d) {
        d->nameEdit()->setText("礼品");
        button(d, "保存")->click();
    });
    action(&list, "新增分类")->trigger();
    // A category added under the root is stored with a null ParentID.
    EXPECT_TRUE(db.scalar("select ParentID from sptype where CataName='礼品'").isNull());

    // The root node keeps its name and cannot be deleted.
    answerBox(&box);
    action(&list, "修改分类名称")->trigger();
    EXPECT_EQ(box.text, "对不起，第一层不能改动！");
    // Deleting the root first asks, then refuses. Both boxes are answered before the action is
    // triggered.
    ShownBox question;
    answerBox(&question);
    // Writes into box.text, reusing the struct for the second modal.
    answerNextMessage(&box.text);
    action(&list, "删除分类名称")->trigger();
    EXPECT_EQ(question.title, "询问：真的要删除此分类名称吗？");
    EXPECT_EQ(question.text, "全部产品");
    EXPECT_EQ(box.text, "对不起，第一层不能删除！");

    // A category holding products stays.
    selectNode(list.tree(), "纸");
    // 纸 holds the letter paper, so after the question the delete is refused and the node stays.
    answerBox(&question);
    answerNextMessage(&box.text);
    action(&list, "删除分类名称")->trigger();
    EXPECT_EQ(box.text, "该分类下还有产品，如果要删除，请先删除该分类下面的产品！");
    EXPECT_NE(treeItem(list.tree(), "纸"), nullptr);

    // Cancel keeps the empty category; OK deletes it and its node.
    selectNode(list.tree(), "圆珠笔");
    // Cancel on the question deletes nothing, in the tree or in sptype.
    answerBox(&question, QMessageBox::Cancel);
    action(&list, "删除分类名称")->trigger();
    EXPECT_EQ(question.text, "圆珠笔");
    EXPECT_EQ(db.scalar("select count(*) from sptype where CataName='圆珠笔'").toInt(), 1);
    answerBox(&question);
    answerNextMessage(&box.text);
    action(&list, "删除分类名称")->trigger();
    EXPECT_EQ(box.text, "删除分类，成功！");
    EXPECT_EQ(treeItem(list.tree(), "圆珠笔"), nullptr);
    EXPECT_EQ(db.scalar("select count(*) from sptype where CataName='圆珠笔'").toInt(), 0);

    // A rename asks first and takes the trimmed name.
    selectNode(list.tree(), "办公");
    // The rename dialog comes first and the confirmation box after it; both answers are registered
    // before the action runs.
    answerNext<basedata::ui::Tedit_sp_fenlei_frm>([](basedata::ui::Tedit_sp_fenlei_frm* d) {
        d->newNameEdit()->setText(" 办公用品 ");
        button(d, "确定")->click();
    });
    answerBox(&question);
    answerNextMessage(&box.text);
    action(&list, "修改分类名称")->trigger();
    EXPECT_EQ(question.text, "真的要修改此分类名称吗？");
    EXPECT_EQ(box.text, "修改成功！");
    EXPECT_NE(treeItem(list.tree(), "办公用品"), nullptr);
    EXPECT_EQ(
        db.scalar("select CataName from sptype where CataID=:id", {{"id", office}}).toString(),
        "办公用品");
}

// A blank new name is refused before any confirmation, so the only box answered is the refusal,
// and sptype keeps the old name.
TEST_F(ProductListTest, RenameToAnEmptyNameIsRefusedWithoutAskingAndKeepsTheNode) {
    Tchanpin_frm list(db, home);
    list.show();
    selectNode(list.tree(), "办公");
    answerNext<basedata::ui::Tedit_sp_fenlei_frm>([](basedata::ui::Tedit_sp_fenlei_frm* d) {
        d->newNameEdit()->setText("   ");
        button(d, "确定")->click();
    });
    ShownBox box;
    answerBox(&box);
    action(&list, "修改分类名称")->trigger();
    EXPECT_EQ(box.text, "请输入新的分类名称！");  // the first box: no "真的要修改" question
    EXPECT_NE(treeItem(list.tree(), "办公"), nullptr);
    EXPECT_EQ(
        db.scalar("select CataName from sptype where CataID=:id", {{"id", office}}).toString(),
        "办公");
}

// 设计 opens the designer on the same filtered rows that 打印 uses, so with 笔 selected its row count
// equals the grid's shown rows.
TEST_F(ProductListTest, DesignOpensWithTheRowsAndFieldsThatPrintingUses) {
    Tchanpin_frm list(db, home);
    list.show();
    selectNode(list.tree(), "笔");
    int rows = -1;
    QStringList fields;
    answerNext<reports::ReportDesigner>([&](reports::ReportDesigner* designer) {
        const data::ResultSet* data = designer->workingReport().data();
        // A designer without data leaves rows at -1, which cannot match the grid's count.
        rows = data ? data->rowCount() : -1;
        if (data) fields = data->columnNames();
        designer->reject();
    });
    action(&list, "设计")->trigger();
    EXPECT_EQ(rows, list.grid()->shownRowCount());  // the category's products, as "打印" prints
    EXPECT_TRUE(fields.contains("产品名称"));
    EXPECT_TRUE(fields.contains("参考销售价格"));
}

// A new product can only go under a leaf category. The three refusals cover no node, the root, and
// a category with children.
TEST_F(ProductListTest, NewProductOnlyUnderALeafCategory) {
    Tchanpin_frm list(db, home);
    list.show();
    const struct {
        QString node;
        QString message;
    } refusals[] = {
        {{}, "请点选一下您要新增产品所属的分类，谢谢！"},
        {"全部产品",
         "对不起，只能在某一个类别里面新增具体的产品，如果还没有产品类别，请选添加产品的分类！"},
        {"文具", "对不起，只能在最后一个类别里面新增具体的产品！"},
    };
    // Each case sets the tree, registers the answer, then triggers 新增; a refusal shows its message
    // in place of the form.
    for (const auto& refusal : refusals) {
        if (refusal.node.isEmpty())
            list.tree()->setCurrentItem(nullptr);
        else
            selectNode(list.tree(), refusal.node);
        QString shown;
        answerNextMessage(&shown);
        action(&list, "新增")->trigger();
        EXPECT_EQ(shown, refusal.message) << refusal.node.toStdString();
    }
}

// Enter applies either search box. The barcode is trimmed before matching, the full-text search
// matches part of a name, and an emptied box brings back all rows.
TEST_F(ProductListTest, BarcodeAndFullTextSearchNarrowTheList) {
    Tchanpin_frm list(db, home);
    list.show();
    list.barcodeEdit()->setText(" 6902 ");
    testsupport::pressKey(list.barcodeEdit(), Qt::Key_Return);
    EXPECT_EQ(shownCodes(list.grid()), QStringList{letterPaper});
    list.barcodeEdit()->clear();
    testsupport::pressKey(list.barcodeEdit(), Qt::Key_Return);
    EXPECT_EQ(shownCodes(list.grid()).size(), 3);

    list.fullTextEdit()->setText("订书");
    testsupport::pressKey(list.fullTextEdit(), Qt::Key_Return);
    EXPECT_EQ(shownCodes(list.grid()), QStringList{stapler});
    EXPECT_TRUE(list.isVisible());
    list.fullTextEdit()->clear();
    testsupport::pressKey(list.fullTextEdit(), Qt::Key_Return);
    EXPECT_EQ(shownCodes(list.grid()).size(), 3);
}

// An xf row for the pencil counts as a past sale, so deleting it is refused without a question.
// The stapler is asked about first: Cancel keeps it and OK deletes it.
TEST_F(ProductListTest, DeleteAsksFirstAndRefusesAProductThatWasSold) {
    db.exec(
        "insert into xf (luishuihao, chanpinbianhao, xiaoshoudanjia, xiaoshoushuliang) "
        "values ('SF240301000001', :code, 2, 1)",
        {{"code", pencil}});
    Tchanpin_frm list(db, home);
    list.show();
    QString shown;
    selectCode(list.grid(), pencil);
    answerNextMessage(&shown);
    action(&list, "删除")->trigger();
    EXPECT_EQ(shown, "此产品已经发生过消费业务，不能删除！");

    selectCode(list.grid(), stapler);
    ShownBox question;
    answerBox(&question, QMessageBox::Cancel);
    action(&list, "删除")->trigger();
    EXPECT_EQ(question.title, "询问：要删除此商品吗？");
    // The question shows the code and the name on two lines.
    EXPECT_EQ(question.text, stapler + "\n订书机");
    EXPECT_EQ(shownCodes(list.grid()).size(), 3);

    answerBox(&question);
    answerNextMessage(&shown);
    action(&list, "删除")->trigger();
    EXPECT_EQ(shown, "删除成功！");
    EXPECT_EQ(shownCodes(list.grid()), (QStringList{pencil, letterPaper}));
    EXPECT_EQ(db.scalar("select count(*) from spinfo where bianhao=:b", {{"b", stapler}}).toInt(),
              0);

    // A search that leaves no row: nothing is deleted and nothing is said to be.
    list.barcodeEdit()->setText("0000");
    testsupport::pressKey(list.barcodeEdit(), Qt::Key_Return);
    ASSERT_TRUE(shownCodes(list.grid()).isEmpty());
    answerNextMessage(&shown);
    action(&list, "删除")->trigger();
    EXPECT_EQ(shown, "没有记录可供删除！");
    EXPECT_EQ(db.scalar("select count(*) from spinfo").toInt(), 2);
}

// A category change stores the new key and refreshes the filtered grid, so with 文具 selected the
// pencil, now under 办公, drops out.
TEST_F(ProductListTest, ChangeCategoryMovesTheProductOutOfTheSelectedNode) {
    Tchanpin_frm list(db, home);
    list.show();
    selectNode(list.tree(), "文具");
    selectCode(list.grid(), pencil);
    answerNext<basedata::ui::TfrmSelectCatalog>([](basedata::ui::TfrmSelectCatalog* d) {
        selectNode(d->tree(), "办公");
        button(d, "确定(&Y)")->click();
    });
    action(&list, "更改类别")->trigger();
    EXPECT_EQ(categoryOf(db, pencil), office);
    EXPECT_EQ(shownCodes(list.grid()), QStringList{letterPaper});
}

// Sales history reads xf for the current product only, leaving out the letter paper's sale.
// Purchase history reads inout rows of kind 进货, leaving out the 退货 row.
TEST_F(ProductListTest, PriceHistoriesShowSalesAndPurchasesOfTheProduct) {
    db.exec(
        "insert into xf (riqi, chanpinbianhao, xiaoshoudanjia) values "
        "('2024-03-01', :a, 2.5), ('2024-03-02', :a, 2.8), ('2024-03-02', :b, 9)",
        {{"a", pencil}, {"b", letterPaper}});
    db.exec(
        "insert into inout (riqi, cpbh, leibei, jtjg) values "
        "('2024-02-01', :a, '进货', 1.2), ('2024-02-05', :a, '退货', 1.1)",
        {{"a", pencil}});
    Tchanpin_frm list(db, home);
    list.show();
    selectCode(list.grid(), pencil);

    const struct {
        QString entry;
        QStringList dates;
        QStringList prices;
    } cases[] = {
        {"查看历史销售价格", {"2024-03-01", "2024-03-02"}, {"2.5", "2.8"}},
        {"查看历史进货价格", {"2024-02-01"}, {"1.2"}},
    };
    for (const auto& c : cases) {
        QString caption, title;
        QStringList dates, prices;
        // Each history window is modal and is closed with its own 关闭 button inside the callback.
        answerNext<basedata::ui::Tlishijiage_frm>([&](basedata::ui::Tlishijiage_frm* w) {
            caption = w->windowTitle();
            title = w->findChild<widgets::TitlePanel*>()->title();
            dates = shownCodes(w->grid(), "日期");
            const data::ResultSet rows = w->grid()->shownRows();
            for (int r = 0; r < rows.rowCount(); ++r)
                prices << rows.money(r, u"成交价格").toPlainString();
            button(w, "关闭")->click();
        });
        action(&list, c.entry)->trigger();
        EXPECT_EQ(caption, c.entry);
        EXPECT_EQ(title, c.entry);
        EXPECT_EQ(dates, c.dates);
        EXPECT_EQ(prices, c.prices);
    }
}

// home is dir.path(), so this installs into the same rm folder SetUp used, and both actions read
// the list template from there.
TEST_F(ProductListTest, PrintAndDesignOpenTheListTemplateOfTheShopFolder) {
    ASSERT_TRUE(reports::installTemplates(dir.filePath("rm")));
    Tchanpin_frm list(db, home);
    list.show();
    const struct {
        QString entry;
        QString window;
    } cases[] = {
        {"打印", "reports::ReportPreviewDialog"},
        {"设计", "reports::ReportDesigner"},
    };
    for (const auto& c : cases) {
        QString opened;
        // Any dialog is closed, so that a message in place of the window cannot hang the test.
        answerNext<QDialog>([&opened](QDialog* d) {
            // The class name shows which window opened; a message box in its place records a
            // different name, and the check fails.
            opened = d->metaObject()->className();
            d->reject();
        });
        action(&list, c.entry)->trigger();
        EXPECT_EQ(opened, c.window) << c.entry.toStdString();
    }
}
