// Pictures of the product screens on the practice shop, for a person to look at. Runs only
// when INKSTONE_SHOT_DIR names a folder to write them into.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTest>

#include "app/sample_shop.h"
#include "basedata/ui/category_dialogs.h"
#include "basedata/ui/product_form.h"
#include "basedata/ui/product_list_window.h"
#include "reports/engine/report_faces.h"
#include "reports/engine/shipped_templates.h"
#include "support/screenshots.h"
#include "widgets/category_tree_view.h"
#include "widgets/data_grid.h"

namespace {

class ProductScreenshots : public testsupport::ScreenshotTest {
  protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        if (!IsSkipped()) app::FillSampleShop(db);
    }
};

}  // namespace

TEST_F(ProductScreenshots, ListFormsAndDialogs) {
    // The list at the size it takes on 1280×1024 and on 1920×1080 screens.
    // The first product gets a picture and two alternative prices to show on its tabs.
    QImage picture(360, 240, QImage::Format_RGB32);
    picture.fill(QColor(0xf4, 0xe3, 0xb5));
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(0x1f, 0x4e, 0x8c), 12));
    painter.drawLine(40, 200, 320, 40);
    painter.end();
    QDir(dir.path()).mkpath("chanpin");
    ASSERT_TRUE(picture.save(dir.filePath("chanpin/pen.png")));
    db.exec("insert into chanpinpic (bianhao, pic) values ('CP000001', 'pen.png')");
    db.exec(
        "insert into SpJianGe (GoodsID, price, Notes) values ('CP000001', 1.3, '十支以上'), "
        "('CP000001', 1.2, '整盒')");

    basedata::ui::Tchanpin_frm list(db, dir.path());
    list.tree()->expandAll();
    save(&list, "product_list_1280.png", ListSize1280);
    save(&list, "product_list_1920.png", {1728, 918});
    const auto found = list.tree()->findItems("书写工具", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    list.tree()->setCurrentItem(found.first());
    save(&list, "product_list_category.png", ListSize1280);
    // The printed list of the chosen category, for reading back as text.
    ASSERT_TRUE(reports::installTemplates(dir.filePath("rm")));
    reports::FReport report;
    report.Load(dir.filePath("rm/产品信息列表.fr3"));
    report.setData(list.grid()->shownRows());
    EXPECT_TRUE(report.report().exportPdf(QDir(shots_).filePath("product_list.pdf")));
    list.tree()->setCurrentItem(list.tree()->topLevelItem(0));
    basedata::ui::Tedit_cp_frm edit(db, dir.path(), list.grid()->rows().text(0, u"编号"));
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
