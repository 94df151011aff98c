// A shop folder with its files, its working database open, and a main window on it whose
// login is played by the test.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "app/branding.h"
#include "app/startup.h"
#include "app/ui/branding_pictures.h"
#include "app/ui/main_window.h"
#include "data/shop_folder.h"
#include "session/session.h"
#include "support/staff_login.h"
#include "users/login.h"
#include "users/password_changes.h"

namespace testsupport {

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        home = dir.path();
        data::initShopFolder(home);
        app::OpenWorkingDatabase(db, data::shopDatabasePath(home));
        branding = app::loadBranding(app::brandingPath(home));
        pictures = app::ui::decodeBrandingPictures(branding);
    }
    void TearDown() override {
        window.reset();
        db.close();
    }

    // The main window; its login records each call and logs in as `nextLogin` says. The
    // administrator has a password (as in a shop that is set up) unless a test clears
    // `administratorHasPassword` to meet the reminder of an empty one.
    app::ui::Tmain_frm& makeWindow() {
        if (administratorHasPassword) {
            app::EnsureBuiltInRows(db);
            app::Session administrator;
            administrator.CurrentUserName = users::AdministratorName;
            administrator.CurrentUserCategory = users::AdministratorCategory;
            users::ChangeOwnPassword(db, administrator, users::AdministratorCategory,
                                     QStringLiteral("mima"));
        }
        window = std::make_unique<app::ui::Tmain_frm>(db, session, home, branding, pictures);
        window->setLoginFunction([this](bool shiftChange) {
            logins << shiftChange;
            if (loginAs.isEmpty()) return users::ui::LoginOutcome::Returned;
            session.CurrentUserName = loginAs;
            session.CurrentUserCategory = loginCategory;
            return users::ui::LoginOutcome::LoggedIn;
        });
        return *window;
    }
    void logInAsAdministrator() {
        session.CurrentUserName = QStringLiteral("系统管理员");
        session.CurrentUserCategory = QStringLiteral("系统管理员");
    }
    // A staff member with the given permission items granted.
    void logInAsStaff(const QStringList& granted) { testsupport::LogInStaff(db, session, granted); }

    QTemporaryDir dir;
    QString home;
    data::Database db;
    app::Session session;
    app::Branding branding;
    app::ui::BrandingPictures pictures;
    std::unique_ptr<app::ui::Tmain_frm> window;
    QList<bool> logins;  // shiftChange of each login shown
    bool administratorHasPassword = true;
    QString loginAs = QStringLiteral("系统管理员");
    QString loginCategory = QStringLiteral("系统管理员");
};

}  // namespace testsupport
