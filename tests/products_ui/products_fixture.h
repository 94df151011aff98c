// Fixture of the product screen tests: a shop folder with a few categories and products set up
// through the logic layer, and helpers that find what a person would click.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include "basedata/categories.h"
#include "basedata/product_pictures.h"
#include "basedata/product_prices.h"
#include "basedata/products.h"
#include "reports/engine/shipped_templates.h"
#include "support/screen_driver.h"
#include "support/test_db.h"
#include "widgets/category_tree_view.h"
#include "widgets/data_grid.h"

namespace productsui {

// 文具 (笔: 铅笔; 纸: 信纸) and 办公 (订书机, a product that keeps no stock).
class ProductScreenTest : public testsupport::DbTest {
  protected:
    // Builds the same data for every test through the logic layer: 文具 with the leaves 笔 and 纸, and
    // 办公 as a leaf, with one product in each leaf. Categories must come first, because each
    // product call takes the key that the category call returned.
    void SetUp() override {
        DbTest::SetUp();
        home = dir.path();
        // ASSERT ends SetUp at once if installing fails, so a later print or design test does not
        // fail for an unrelated reason.
        ASSERT_TRUE(reports::installTemplates(home + "/rm"));  // 打印 and 设计 read them
        stationery = addCategory(root(), "文具");
        pens = addCategory(category(stationery), "笔");
        paper = addCategory(category(stationery), "纸");
        office = addCategory(root(), "办公");
        pencil = addProduct(pens, "铅笔", "6901");
        letterPaper = addProduct(paper, "信纸", "6902");
        // An empty barcode and the not-stock-counted kind make the stapler the product the
        // purchase chooser refuses and the form tests compare against.
        stapler = addProduct(office, "订书机", "", basedata::NotStockCountedKind);
    }

    // The root choice carries no key, only the tree's root text. AddCategory under it gives a
    // top-level category, which the list tests see stored with a null ParentID.
    static basedata::CategoryNodeChoice root() {
        return {basedata::CategoryNodeChoice::Kind::Root, {}, basedata::ProductTreeRootText};
    }
    // A category choice is known by its key alone, so its text is left empty.
    static basedata::CategoryNodeChoice category(const QString& key) {
        return {basedata::CategoryNodeChoice::Kind::Category, key, {}};
    }

    // Returns the new category's code. A failure is recorded with EXPECT rather than ASSERT, so
    // SetUp goes on and later checks show what follows from it.
    QString addCategory(const basedata::CategoryNodeChoice& under, const QString& name) {
        const basedata::EntryResult r = basedata::AddCategory(db, under, name);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.code;
    }

    // Starts from NewProductInput, so the defaults and the next code come from the logic layer,
    // and overrides only name, barcode and kind. After the three SetUp products, the form tests
    // expect the next new code to be CP000004.
    QString addProduct(const QString& categoryKey, const QString& name, const QString& barcode,
                       const QString& kind = basedata::StockCountedKind) {
        basedata::ProductInput in = basedata::NewProductInput(db, categoryKey);
        in.name = name;
        in.barcode = barcode;
        in.kind = kind;
        const basedata::ProductPictures pictures(basedata::PictureFolder(home));
        // An empty price set and a picture folder with nothing chosen save the product with no
        // alternative prices or pictures.
        const basedata::ProductPrices prices;
        const basedata::EntryResult r = basedata::SaveNewProduct(db, in, pictures, prices);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.code;
    }

    QString home;
    QString stationery, pens, paper, office;
    QString pencil, letterPaper, stapler;
};

// Takes the first child action whose text matches exactly. On a miss it records a failure and
// returns null, and callers use the result at once, so that failure message explains the break
// that follows.
inline QAction* action(QWidget* w, const QString& text) {
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == text) return a;
    ADD_FAILURE() << "no action " << text.toStdString();
    return nullptr;
}

// Same search for push buttons; the text must include any & accelerator, as in 确定(&Y).
inline QPushButton* button(QWidget* w, const QString& text) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// Searches every level for an exact match and gives the first one. It gives null without recording
// a failure, so tests can also assert that a node is gone.
inline QTreeWidgetItem* treeItem(QTreeWidget* tree, const QString& text) {
    const QList<QTreeWidgetItem*> found =
        tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.constFirst();
}

// Making a node current is what filters the list in the list tests, so the grid follows as soon as
// this returns.
inline void selectNode(QTreeWidget* tree, const QString& text) {
    QTreeWidgetItem* item = treeItem(tree, text);
    ASSERT_NE(item, nullptr) << text.toStdString();
    tree->setCurrentItem(item);
}

// The codes of the rows the grid shows, in order.
inline QStringList shownCodes(const widgets::DataGrid* grid, const QString& column = "编号") {
    // Reads the rows the grid displays after its filters, not every loaded row, so tree and search
    // filters show in the result.
    const data::ResultSet rows = grid->shownRows();
    QStringList codes;
    for (int r = 0; r < rows.rowCount(); ++r) codes << rows.text(r, column);
    return codes;
}

inline void selectCode(widgets::DataGrid* grid, const QString& code) {
    // Looks the code up in the 编号 column of the grid's loaded rows. A code that is not loaded
    // gives a negative row and stops the test.
    const int row = grid->rows().locate(grid->rows().columnIndex(u"编号"), code);
    ASSERT_GE(row, 0) << code.toStdString();
    grid->setCurrentRow(row);
}

// A message box as it was shown, answered with `button`.
struct ShownBox {
    // Filled in only when the box actually appears; stays empty otherwise.
    QString title;
    QString text;
};

// Must be called before the action that shows the box, because the box is modal and blocks that
// action. It records the title and text, then clicks the matching standard button, or ends the box
// with that value when it has no such button.
inline void answerBox(ShownBox* shown, QMessageBox::StandardButton answer = QMessageBox::Ok) {
    testsupport::answerNext<QMessageBox>([shown, answer](QMessageBox* box) {
        shown->title = box->windowTitle();
        shown->text = box->text();
        if (QAbstractButton* b = box->button(answer))
            b->click();
        else
            box->done(answer);
    });
}

}  // namespace productsui
