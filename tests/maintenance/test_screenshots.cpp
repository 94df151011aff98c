// Pictures of the upgrade window with its log and of the backup window during a backup, for a
// person to look at. They run only when INKSTONE_SHOT_DIR names a folder to write into.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/ui/backup_window.h"
#include "app/ui/update_database_window.h"
#include "app_ui/modal_answers.h"
#include "old_shape.h"
#include "shop_fixture.h"

namespace {

class MaintenanceShots : public testsupport::ShopTest {
  protected:
    // Skips before ShopTest::SetUp runs, so no shop is set up when there is no folder to write
    // into. Otherwise it creates the folder, including any missing parents.
    void SetUp() override {
        shots_ = qEnvironmentVariable("INKSTONE_SHOT_DIR");
        if (shots_.isEmpty()) GTEST_SKIP() << "INKSTONE_SHOT_DIR not set";
        QDir().mkpath(shots_);
        ShopTest::SetUp();
    }
    void save(QWidget* w, const QString& name) {
        // Renders the widget into an image and saves it under the folder. The file format follows
        // the name's .png ending, and a failed write fails the test.
        EXPECT_TRUE(w->grab().save(QDir(shots_).filePath(name))) << name.toStdString();
    }
    QString shots_;
};

TEST_F(MaintenanceShots, UpgradeWindowWithItsLog) {
    // An older-shape database, so the upgrade log in the picture holds many statements.
    testsupport::makeOldShape(db);
    db.exec(
        "insert into spinfo (bianhao, mingcheng, jinjia, kucun) values ('CP000001', '铅笔', 1.2, "
        "30)");
    app::ui::TfrmUpdateDB window(db);
    window.show();
    // Lets the event loop lay out and paint the window before it is clicked, and again before it
    // is grabbed.
    QTest::qWait(50);
    testsupport::ModalAnswers answers;
    QTest::mouseClick(window.findChild<QPushButton*>("upgrade"), Qt::LeftButton);
    EXPECT_EQ(answers.boxes, QStringList{"提示|数据库升级成功!"});
    QTest::qWait(50);
    save(&window, "upgrade_window.png");
}

TEST_F(MaintenanceShots, BackupWindowDuringABackup) {
    // Enough data that the bar moves in many steps.
    db.execNative(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
        "INSERT INTO xf (luishuihao, chanpinbianhao, xiaoshoushuliang, beizhu) "
        "SELECT 'SF' || i, 'CP000001', 1, hex(randomblob(60)) FROM n");
    app::ui::Tfrm_DataBak window(
        db, home, [](data::Database& d, const QString& p) { data::openShopDatabase(d, p); });
    window.findChild<QTabWidget*>()->setCurrentIndex(0);
    window.findChild<QLineEdit*>("backupPath")->setText(dir.filePath("周末备份.ttk"));
    window.show();
    QTest::qWait(50);
    bool taken = false;
    // Called with each progress percentage. The first value of 50 or more grabs the window once,
    // and taken stops any later grab.
    window.setProgressObserver([&](int percent) {
        if (taken || percent < 50) return;
        taken = true;
        save(&window, "backup_window_during_backup.png");
    });
    QTest::mouseClick(window.findChild<QPushButton*>("startBackup"), Qt::LeftButton);
    // True only if progress reached 50 percent while the click was running the backup.
    EXPECT_TRUE(taken);
}

}  // namespace
