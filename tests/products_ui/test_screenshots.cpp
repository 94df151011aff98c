// Pictures of the product screens on the practice shop, for a person to look at. Runs only
// when INKSTONE_SHOT_DIR names a folder to write them into.
#include <gtest/gtest.h>

#include <QDir>
#include <QTabWidget>
#include <QTest>

#include "app/sample_shop.h"
#include "basedata/ui/category_dialogs.h"
#include "basedata/ui/product_form.h"
#include "basedata/ui/product_list_window.h"
#include "support/test_db.h"
#include "widgets/category_tree_view.h"
#include "widgets/data_grid.h"

namespace {

class ProductScreenshots : public testsupport::DbTest {
  protected:
    void SetUp() override {
        shots_ = qEnvironmentVariable("INKSTONE_SHOT_DIR");
        if (shots_.isEmpty()) GTEST_SKIP() << "INKSTONE_SHOT_DIR not set";
        QDir().mkpath(shots_);
        DbTest::SetUp();
        app::FillSampleShop(db);
    }

    void save(QWidget* w, const QString& name, QSize size) {
        w->resize(size);
        w->show();
        QTest::qWait(50);
        EXPECT_TRUE(w->grab().save(QDir(shots_).filePath(name)));
    }

    QString shots_;
};

}  // namespace

TEST_F(ProductScreenshots, ListFormsAndDialogs) {
    // The list at the size it takes on 1280×1024 and on 1920×1080 screens.
    basedata::ui::Tchanpin_frm list(db, dir.path());
    list.tree()->expandAll();
    save(&list, "product_list_1280.png", {1152, 870});
    save(&list, "product_list_1920.png", {1728, 918});
    basedata::ui::Tedit_cp_frm edit(db, dir.path(),
                                    basedata::ProductFromListRow(list.grid()->rows(), 0));
    save(&edit, "product_edit.png", edit.size());
    edit.tabs()->setCurrentIndex(1);
    save(&edit, "product_edit_pictures.png", edit.size());
    edit.tabs()->setCurrentIndex(2);
    save(&edit, "product_edit_prices.png", edit.size());
    basedata::ui::Tnew_fenlei_frm newCategory("文具");
    save(&newCategory, "category_new.png", newCategory.sizeHint());
    basedata::ui::Tedit_sp_fenlei_frm rename("文具");
    save(&rename, "category_rename.png", rename.sizeHint());
    basedata::ui::TfrmSelectCatalog chooser(db);
    save(&chooser, "category_chooser.png", chooser.size());
}
