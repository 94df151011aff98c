// The product list as the document screens' chooser, and the category chooser.
#include <QToolBar>

#include "basedata/ui/category_dialogs.h"
#include "basedata/ui/product_list_window.h"
#include "basedata/ui/product_screens.h"
#include "products_fixture.h"
#include "session/session.h"
#include "widgets/title_panel.h"

using basedata::ChooserList;
using basedata::ChooserOpener;
using basedata::Handover;
using basedata::MakeChooserCall;
using basedata::ui::Tchanpin_frm;
using productsui::action;
using productsui::button;
using productsui::selectCode;
using productsui::selectNode;
using testsupport::answerNext;
using testsupport::answerNextMessage;

namespace {

class ProductChooserTest : public productsui::ProductScreenTest {};

}  // namespace

// Opened from purchase entry, the chooser hides its toolbar and category pane. It refuses a
// not-stock-counted product with a message and stays open, then hands over the next valid choice
// and closes.
TEST_F(ProductChooserTest, PurchaseEntryRefusesAProductWithoutStockAndTakesAnother) {
    app::Session session;
    app::ActionContext ctx{db, session, home, nullptr};
    std::vector<Handover> received;
    QString refusal, title, status;
    bool toolbarShown = true, treeShown = true, stillOpenAfterRefusal = false;
    bool closedAfterChoice = false, titleCentred = false;
    // chooseProduct runs the list modally, so every step happens inside this callback. Results are
    // copied to locals and checked only after the call returns.
    answerNext<Tchanpin_frm>([&](Tchanpin_frm* list) {
        title = list->titlePanel()->title();
        titleCentred = list->titlePanel()->titleAlignment() == Qt::AlignHCenter;
        status = list->statusText();
        toolbarShown = list->toolBar()->isVisible();
        treeShown = list->categoryPane()->isVisible();
        selectCode(list->grid(), stapler);
        // The refusal box is answered before Enter is pressed, since the modal box would otherwise
        // block pressKey.
        answerNextMessage(&refusal);
        testsupport::pressKey(list->grid()->view(), Qt::Key_Return);
        stillOpenAfterRefusal = list->isVisible();
        selectCode(list->grid(), letterPaper);
        testsupport::pressKey(list->grid()->view(), Qt::Key_Return);
        closedAfterChoice = !list->isVisible();
        // If the list is still open, it is closed so that chooseProduct returns; closedAfterChoice
        // has already recorded the outcome.
        if (list->isVisible()) list->reject();
    });
    // Each call of the handover callback is one accepted choice, so the refused stapler must not
    // add an entry.
    basedata::ui::chooseProduct(
        ctx, *MakeChooserCall(ChooserList::Products, ChooserOpener::PurchaseEntry),
        [&](const Handover& h) { received.push_back(h); });

    EXPECT_EQ(title, "选择产品");
    EXPECT_TRUE(titleCentred);
    EXPECT_EQ(status, "双击鼠标左键或者单击鼠标右键点[选定]进行选择");
    EXPECT_FALSE(toolbarShown);
    EXPECT_FALSE(treeShown);
    EXPECT_EQ(refusal, "“不计库存产品，公司不需要进货，请重新选择。”");
    EXPECT_TRUE(stillOpenAfterRefusal);
    EXPECT_TRUE(closedAfterChoice);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].value("编号"), letterPaper);
}

// Opened from a sales document, the list stays open and hands over every choice, made either by 选定
// or by Enter. There is no stock check here, so the stapler is accepted.
TEST_F(ProductChooserTest, SalesDocumentKeepsTheListOpenForEveryChoice) {
    Tchanpin_frm list(db, home);
    std::vector<Handover> received;
    list.setChooseMode(*MakeChooserCall(ChooserList::Products, ChooserOpener::SalesDocument),
                       [&](const Handover& h) { received.push_back(h); });
    list.show();
    EXPECT_TRUE(list.categoryPane()->isVisible());
    selectCode(list.grid(), stapler);
    action(&list, "选定")->trigger();
    selectCode(list.grid(), pencil);
    testsupport::pressKey(list.grid()->view(), Qt::Key_Return);
    EXPECT_TRUE(list.isVisible());
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].value("产品名称"), "订书机");
    EXPECT_EQ(received[1].value("编号"), pencil);

    // A tree node with no products leaves nothing to choose.
    const QString empty = addCategory(category(office), "空类");
    // A new list loads the tree again, so it includes the category just added.
    Tchanpin_frm fresh(db, home);
    fresh.setChooseMode(*MakeChooserCall(ChooserList::Products, ChooserOpener::SalesDocument),
                        [&](const Handover& h) { received.push_back(h); });
    fresh.show();
    selectNode(fresh.tree(), "空类");
    QString shown;
    answerNextMessage(&shown);
    action(&fresh, "选定")->trigger();
    EXPECT_EQ(shown, "没有数据");
    // Still two: choosing on the empty node shows 没有数据 and hands nothing over.
    EXPECT_EQ(received.size(), 2u);
}

// selectCategory returns true and fills key and text only when a node is selected and OK is
// pressed. OK with no node selected, or Cancel with one, both return false.
TEST_F(ProductChooserTest, SelectCategoryGivesTheChosenNodeOrNothing) {
    QString key, text;
    int topLevel = 0;
    bool expanded = false;
    answerNext<basedata::ui::TfrmSelectCatalog>([&](basedata::ui::TfrmSelectCatalog* d) {
        EXPECT_EQ(d->windowTitle(), "编辑类别");
        // The dialog's tree has no root node, so its top level holds the two SetUp categories.
        topLevel = d->tree()->topLevelItemCount();
        expanded = d->tree()->topLevelItem(0)->isExpanded();
        selectNode(d->tree(), "纸");
        button(d, "确定(&Y)")->click();
    });
    // The dialog runs modally inside this call and is answered by the callback registered above.
    EXPECT_TRUE(basedata::ui::selectCategory(db, nullptr, &key, &text));
    EXPECT_EQ(topLevel, 2);  // 文具 and 办公, without a root node
    EXPECT_TRUE(expanded);
    EXPECT_EQ(key, paper);
    EXPECT_EQ(text, "纸");

    answerNext<basedata::ui::TfrmSelectCatalog>(
        [](basedata::ui::TfrmSelectCatalog* d) { button(d, "确定(&Y)")->click(); });
    // No node is selected before OK, so the call returns false.
    EXPECT_FALSE(basedata::ui::selectCategory(db, nullptr, &key, &text));
    answerNext<basedata::ui::TfrmSelectCatalog>([](basedata::ui::TfrmSelectCatalog* d) {
        selectNode(d->tree(), "纸");
        button(d, "取消(&C)")->click();
    });
    EXPECT_FALSE(basedata::ui::selectCategory(db, nullptr, &key, &text));
}
