// Pictures of the customer, staff and supplier screens on the practice shop, for a person to
// look at. Runs only when INKSTONE_SHOT_DIR names a folder to write them into.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "app/sample_shop.h"
#include "basedata/ui/customer_screens.h"
#include "basedata/ui/supplier_screens.h"
#include "support/test_db.h"
#include "users/ui/staff_screens.h"

namespace {

class ContactScreenshots : public testsupport::DbTest {
  protected:
    void SetUp() override {
        shots_ = qEnvironmentVariable("INKSTONE_SHOT_DIR");
        if (shots_.isEmpty()) GTEST_SKIP() << "INKSTONE_SHOT_DIR not set";
        QDir().mkpath(shots_);
        DbTest::SetUp();
        app::FillSampleShop(db);
        session.CompanyName = QStringLiteral("砚台文具店");
    }

    // The list at the size it takes on a 1280×1024 screen.
    void save(QWidget* w, const QString& name, QSize size = {1152, 870}) {
        w->resize(size);
        w->show();
        QTest::qWait(50);
        EXPECT_TRUE(w->grab().save(QDir(shots_).filePath(name)));
    }

    QString shots_;
    app::Session session;
};

}  // namespace

TEST_F(ContactScreenshots, Lists) {
    basedata::ui::Tkehu_frm customers(db, session, dir.path());
    save(&customers, "customer_list.png");
    users::ui::Tzhiyuan_frm staff(db, session, dir.path());
    save(&staff, "staff_list.png");
    basedata::ui::Tghs_frm suppliers(db);
    save(&suppliers, "supplier_list.png");
}

TEST_F(ContactScreenshots, CustomerChooserAndDialogs) {
    const auto call = basedata::MakeChooserCall(basedata::ChooserList::Customers,
                                                basedata::ChooserOpener::SalesDocument);
    ASSERT_TRUE(call);
    basedata::ui::Tfind_kh_frm chooser(db, *call, [](const basedata::Handover&) {});
    save(&chooser, "customer_chooser.png");
    basedata::ui::Tnew_kh_frm newCustomer(db);
    save(&newCustomer, "customer_new.png", newCustomer.sizeHint());
    users::ui::Tnew_zy_frm newStaff(db);
    save(&newStaff, "staff_new.png", newStaff.sizeHint());
}
