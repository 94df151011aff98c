// Pictures of the customer, staff and supplier screens on the practice shop, for a person to
// look at. Runs only when INKSTONE_SHOT_DIR names a folder to write them into.
#include <gtest/gtest.h>

#include "app/sample_shop.h"
#include "basedata/ui/customer_screens.h"
#include "basedata/ui/supplier_screens.h"
#include "reports/engine/report_faces.h"
#include "reports/engine/shipped_templates.h"
#include "support/screenshots.h"
#include "users/ui/staff_screens.h"

namespace {

class ContactScreenshots : public testsupport::ScreenshotTest {
  protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        if (IsSkipped()) return;
        app::FillSampleShop(db);
        session.CompanyName = QStringLiteral("砚台文具店");
    }

    app::Session session;
};

}  // namespace

TEST_F(ContactScreenshots, Lists) {
    basedata::ui::Tkehu_frm customers(db, session, dir.path());
    save(&customers, "customer_list.png", ListSize1280);
    // The printed list, as "打印" previews it, for reading back as text.
    ASSERT_TRUE(reports::installTemplates(dir.filePath("rm")));
    reports::RReport report;
    customers.fillReport(report);
    EXPECT_TRUE(report.report().exportPdf(QDir(shots_).filePath("customer_list.pdf")));
    users::ui::Tzhiyuan_frm staff(db, session, dir.path());
    save(&staff, "staff_list.png", ListSize1280);
    basedata::ui::Tghs_frm suppliers(db);
    save(&suppliers, "supplier_list.png", ListSize1280);
}

TEST_F(ContactScreenshots, CustomerChooserAndDialogs) {
    const auto call = basedata::MakeChooserCall(basedata::ChooserList::Customers,
                                                basedata::ChooserOpener::SalesDocument);
    ASSERT_TRUE(call);
    basedata::ui::Tfind_kh_frm chooser(db, *call, [](const basedata::Handover&) {});
    save(&chooser, "customer_chooser.png", ListSize1280);
    basedata::ui::Tnew_kh_frm newCustomer(db);
    save(&newCustomer, "customer_new.png", newCustomer.sizeHint());
    users::ui::Tnew_zy_frm newStaff(db);
    save(&newStaff, "staff_new.png", newStaff.sizeHint());
}
