// Pictures of the purchase and stock screens on the practice shop, for a person to look at. Runs
// only when INKSTONE_SHOT_DIR names a folder to write them into.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "app/sample_shop.h"
#include "purchase/ui/document_list_window.h"
#include "purchase/ui/net_purchase_window.h"
#include "purchase/ui/purchase_form.h"
#include "purchase/ui/return_form.h"
#include "purchase/ui/shelf_life_window.h"
#include "purchase/ui/stock_list_window.h"
#include "purchase/ui/stock_warning_window.h"
#include "purchase/ui/summary_window.h"
#include "reports/engine/report_faces.h"
#include "reports/engine/shipped_templates.h"
#include "support/screenshots.h"
#include "widgets/category_tree_view.h"
#include "widgets/line_model.h"

namespace {

// SetUp returns before filling the shop when ScreenshotTest has skipped the test, so skipped runs
// write no data.
class PurchaseScreenshots : public testsupport::ScreenshotTest {
  protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        if (IsSkipped()) return;
        app::FillSampleShop(db);
        // Templates are installed under rm in the temporary folder, which env() gives the screens
        // as their home.
        ASSERT_TRUE(reports::installTemplates(dir.filePath("rm")));
    }
    // Takes the shop name from the sample shop's userunit table, so pictures and printed reports
    // show it.
    purchase::ui::PurchaseEnv env() {
        return {db,
                dir.path(),
                db.scalar("select userunitname from userunit").toString(),
                QStringLiteral("系统管理员"),
                {}};
    }
};

}  // namespace

// Each window is saved as a picture at a fixed size and closed before the next opens; the
// net-purchase report is also exported to PDF in the shots folder.
TEST_F(PurchaseScreenshots, SummariesListsAndReports) {
    purchase::ui::Tjinhuo_all_frm summary(env());
    // Page 1 is the chart, so the summary picture shows it rather than the grid.
    summary.pages()->setCurrentIndex(1);
    save(&summary, "purchase_summary_chart.png", ListSize1280);
    summary.close();

    purchase::ui::Tjinhuo_shiji_frm net(env());
    save(&net, "purchase_net.png", ListSize1280);
    reports::RReport netReport;
    net.fillReport(netReport);
    // A failed export reports the report engine's error text.
    EXPECT_TRUE(netReport.report().exportPdf(QDir(shots_).filePath("purchase_net.pdf")))
        << netReport.errorText().toStdString();
    net.close();

    purchase::ui::Tjinhuo_m_all_frm list(env());
    save(&list, "purchase_list.png", ListSize1280);
    list.close();

    purchase::ui::TfrmGoodsOverDueRpt shelf(env());
    save(&shelf, "purchase_shelf_life.png", {900, 640});
    shelf.close();

    purchase::ui::Tbottom_kucun_frm lower(env());
    save(&lower, "purchase_lower_warning.png", ListSize1280);
    lower.close();

    // Any product with stock above zero is used for the return form; reject closes it without
    // saving.
    const QString code = db.scalar("select bianhao from spinfo where kucun > 0").toString();
    purchase::ui::Ttuihuo_frm back(env(), code);
    save(&back, "purchase_return.png", {460, 560});
    back.reject();
}

TEST_F(PurchaseScreenshots, PurchaseEntryAndStockList) {
    purchase::ui::Tjinhuo_frm entry(env());
    const data::ResultSet products =
        db.query("select bianhao from spinfo where cptype='计库存产品' order by bianhao");
    widgets::LineModel* lines = entry.lines();
    // Fills the entry form with up to four stock-counted products in code order: quantities 20,
    // 30, 40, 50 and prices 1.50 to 4.50, set on the line model directly rather than typed.
    for (int r = 0; r < 4 && r < products.rowCount(); ++r) {
        entry.addProduct(products.text(r, 0));
        lines->setValue(r, lines->column(u"shuliang"), 10 * (r + 2));
        lines->setValue(r, lines->column(u"jtjg"), QStringLiteral("%1.50").arg(r + 1));
    }
    // Only the second line gets an expiry, one year from today, so the picture shows a filled and
    // an empty expiry cell.
    lines->setValue(1, lines->column(u"overduedate"),
                    QDate::currentDate().addYears(1).toString(Qt::ISODate));
    save(&entry, "purchase_entry.png", {900, 520});
    entry.lines()->markAllStored();
    entry.done(QDialog::Accepted);

    purchase::ui::Tkucun_frm stock(env());
    QTreeWidgetItem* root = stock.tree()->topLevelItem(0);
    // The first category is expanded and made current, so the stock picture shows a filtered list;
    // an empty tree leaves the whole list.
    if (root && root->childCount() > 0) {
        root->child(0)->setExpanded(true);
        stock.tree()->setCurrentItem(root->child(0));
    }
    save(&stock, "purchase_stock_list.png", ListSize1280);
    reports::RReport stockReport;
    stock.fillReport(stockReport);
    // The stock report is exported to PDF beside the pictures.
    EXPECT_TRUE(stockReport.report().exportPdf(QDir(shots_).filePath("purchase_stock_list.pdf")))
        << stockReport.errorText().toStdString();
    stock.close();
}
