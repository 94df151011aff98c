// The upgrade window, the backup and restore window and the clearing actions, driven as the
// shop owner would.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/ui/action_runner.h"
#include "app/ui/backup_window.h"
#include "app/ui/screens.h"
#include "app/ui/update_database_window.h"
#include "app_ui/modal_answers.h"
#include "data/maintenance/backup.h"
#include "shop_fixture.h"

namespace {

using testsupport::ModalAnswers;

// Passed to the backup window as its way to open the shop database at a path, using the same
// openShopDatabase call the tests elsewhere rely on.
void openAsTheProgramDoes(data::Database& db, const QString& path) {
    data::openShopDatabase(db, path);
}

class MaintenanceScreens : public testsupport::ShopTest {
  protected:
    // Finds the button by its object name. A failed ASSERT here only returns from this helper, so
    // the calling test goes on.
    void click(QWidget* window, const char* name) {
        auto* b = window->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void addCustomer(const char* code) {
        // Binds the same code to both the number and the name of the customer.
        db.exec("insert into khinfo (编号, 客户名称) values (:b, :b)",
                {{"b", QString::fromUtf8(code)}});
    }
    // Joins the customer numbers with commas in sorted order, so one comparison checks both which
    // customers exist and how many.
    QString customers() {
        QStringList out;
        const data::ResultSet rs = db.query("select 编号 from khinfo order by 编号");
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, 0);
        return out.join(u',');
    }
};

TEST_F(MaintenanceScreens, EveryMaintenanceActionOpensItsScreen) {
    app::ScreenRegistry registry;
    app::ui::registerScreens(registry);
    for (const char* id : {"wenj_bfhf", "wenj_qkqbsj", "wenj_bljbsj", "wenj_sjsjk"})
        EXPECT_NE(registry.find(QLatin1String(id)), nullptr) << id;
}

// On a current database the log holds only the two repeatable statements, each followed by a
// separator line. The success box is the only message shown.
TEST_F(MaintenanceScreens, UpgradeOnACurrentDatabase_LogsTwoStatementsAndSaysItSucceeded) {
    app::ui::TfrmUpdateDB window(db);
    EXPECT_EQ(window.windowTitle(), "升级数据库");
    window.show();
    // Collects each message box that is shown, as its title and text joined by "|".
    ModalAnswers answers;
    click(&window, "upgrade");
    EXPECT_EQ(answers.boxes, QStringList{"提示|数据库升级成功!"});
    EXPECT_EQ(
        window.findChild<QPlainTextEdit*>("log")->toPlainText(),
        "update xf set weixiufei = 0 where weixiufei is null\n\n-----------------------\n\n"
        "ALTER TABLE xf ALTER COLUMN posDiscount Double default 0\n\n-----------------------\n");
}

TEST_F(MaintenanceScreens, UpgradeThatFails_ShowsTheMessageAndNoSuccess) {
    // A user_version of 99 marks the file as coming from a newer program, so the upgrade must stop
    // with one error box.
    db.execNative("PRAGMA user_version = 99");
    app::ui::TfrmUpdateDB window(db);
    window.show();
    ModalAnswers answers;
    click(&window, "upgrade");
    ASSERT_EQ(answers.boxes.size(), 1);
    EXPECT_TRUE(answers.boxes[0].startsWith("※※错误 :-)|升级数据库失败：\n数据库来自新版本的程序"))
        << answers.boxes[0].toStdString();
}

TEST_F(MaintenanceScreens, BackupThenRestore_ThroughTheWindow) {
    addCustomer("KH000001");
    const QString file = dir.filePath("周一.ttk");
    {
        app::ui::Tfrm_DataBak window(db, home, openAsTheProgramDoes);
        EXPECT_EQ(window.windowTitle(), "数据备份\\恢复");
        // The window opens on the restore page, so the test switches to the backup tab before
        // setting the path.
        EXPECT_EQ(window.findChild<QTabWidget*>()->currentIndex(), 1);  // restore page first
        window.show();
        window.findChild<QTabWidget*>()->setCurrentIndex(0);
        window.findChild<QLineEdit*>("backupPath")->setText(file);
        click(&window, "startBackup");
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_EQ(window.findChild<QProgressBar*>("backupProgress")->value(), 100);
    }
    ASSERT_TRUE(QFileInfo::exists(file));

    // KH000002 is added after the backup, so a restore that worked shows up as its absence.
    addCustomer("KH000002");
    app::ui::Tfrm_DataBak window(db, home, openAsTheProgramDoes);
    window.show();
    window.findChild<QLineEdit*>("restorePath")->setText(file);
    ModalAnswers answers;
    // Queued answers: Yes to the confirmation, then Ok to the success box.
    answers.thenPress(QMessageBox::Yes);
    answers.thenPress(QMessageBox::Ok);
    click(&window, "startRestore");
    ASSERT_EQ(answers.boxes.size(), 2);
    EXPECT_EQ(answers.boxes[0], "提示|开始恢复数据吗？");
    EXPECT_TRUE(answers.boxes[1].startsWith("提示|数据库恢复成功!"))
        << answers.boxes[1].toStdString();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(customers(), "KH000001");
}

// Five attempts in turn: no path, a missing file, a confirmation answered No, and a file cut to
// half its size. The last one is confirmed with Yes and its error box answered with Ok.
TEST_F(MaintenanceScreens, RestoreWithoutAPath_OrAnsweredNo_OrOfADamagedFile_ChangesNothing) {
    addCustomer("KH000001");
    const QString file = dir.filePath("b.ttk");
    data::BackupShop(home, file);
    addCustomer("KH000002");
    app::ui::Tfrm_DataBak window(db, home, openAsTheProgramDoes);
    window.show();
    ModalAnswers answers;
    click(&window, "startRestore");
    window.findChild<QLineEdit*>("restorePath")->setText(dir.filePath("missing.ttk"));
    click(&window, "startRestore");
    window.findChild<QLineEdit*>("restorePath")->setText(file);
    answers.thenPress(QMessageBox::No);
    click(&window, "startRestore");
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    damaged.resize(damaged.size() / 2);
    damaged.close();
    answers.thenPress(QMessageBox::Yes);
    answers.thenPress(QMessageBox::Ok);
    click(&window, "startRestore");
    // Box 3 is the confirmation for the damaged file and is not checked. Box 4 must report the
    // incomplete backup.
    ASSERT_EQ(answers.boxes.size(), 5);
    EXPECT_EQ(answers.boxes[0], "提示|请选择现有的备份文件！");
    EXPECT_EQ(answers.boxes[1], "提示|没有找到所选择的文件!");
    EXPECT_EQ(answers.boxes[2], "提示|开始恢复数据吗？");
    EXPECT_TRUE(answers.boxes[4].startsWith("※※错误 :-)|恢复数据失败：\n备份文件不完整"))
        << answers.boxes[4].toStdString();
    // Every failed attempt leaves the window open and not accepted, and both customers stay.
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(customers(), "KH000001,KH000002");
}

// One clearing action: the action id that is run and the button pressed at the second
// confirmation.
struct ClearingAction {
    const char* name;
    const char* id;
    QMessageBox::StandardButton second;
    const char* done;  // the message, or "" when nothing is cleared
};

class ClearingActions : public MaintenanceScreens,
                        public ::testing::WithParamInterface<ClearingAction> {};

TEST_P(ClearingActions, AskTwiceThenClear) {
    addCustomer("KH000001");
    db.exec(
        "insert into xf (luishuihao, chanpinbianhao, xiaoshoushuliang) values ('SF250101000001', "
        "'CP000001', 1)");
    app::Session session;
    session.CurrentUserCategory = users::AdministratorCategory;
    app::ScreenRegistry registry;
    app::ui::registerScreens(registry);
    app::ActionContext ctx{db, session, home, nullptr};
    ModalAnswers answers;
    // The first confirmation is answered Ok, the second with the case's button. Cancel at the
    // second stops before anything is cleared, so only two boxes appear and xf keeps its row.
    answers.thenPress(QMessageBox::Ok);
    answers.thenPress(GetParam().second);
    app::ui::RunActionWithMessages(registry, QLatin1String(GetParam().id), ctx);
    ASSERT_GE(answers.boxes.size(), 2);
    EXPECT_TRUE(answers.boxes[0].startsWith("提示：要清空吗？|真的要清空"));
    // The second confirmation repeats the first one's title and text exactly.
    EXPECT_EQ(answers.boxes[1], answers.boxes[0]);
    const QString done = QString::fromUtf8(GetParam().done);
    if (done.isEmpty()) {
        EXPECT_EQ(answers.boxes.size(), 2);
        EXPECT_EQ(db.scalar("select count(*) from xf").toInt(), 1);
    } else {
        ASSERT_EQ(answers.boxes.size(), 3);
        EXPECT_EQ(answers.boxes[2], "提示|" + done);
        EXPECT_EQ(db.scalar("select count(*) from xf").toInt(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ClearingActions,
    ::testing::Values(
        ClearingAction{"ClearAll", "wenj_qkqbsj", QMessageBox::Ok, "全部数据已经清空。"},
        ClearingAction{"KeepBaseData", "wenj_bljbsj", QMessageBox::Ok,
                       "本系统仅存基本数据，其他数据已经全部删除。"},
        ClearingAction{"ClearAllCancelled", "wenj_qkqbsj", QMessageBox::Cancel, ""},
        ClearingAction{"KeepBaseDataCancelled", "wenj_bljbsj", QMessageBox::Cancel, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
