// Switching databases from the main window: the practice database and back, a failed switch,
// and the file choice dialog.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include "app/database_switch.h"
#include "app/sample_shop.h"
#include "app/ui/select_database_dialog.h"
#include "modal_answers.h"
#include "shell_fixture.h"

namespace {

using testsupport::ModalAnswers;

// Every test here starts on the shop database with one company row, so the banner has a name to
// fall back to after a switch.
class SwitchingTest : public testsupport::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The row goes only into the working shop database. The practice database brings its own
        // company name, which is what the banner shows while it is open.
        db.exec("insert into userunit (userunitname) values ('本店')");
    }
    // The menu actions are found by object name; this returns null if no action of that name
    // exists.
    QAction* menuItem(const char* id) { return window->findChild<QAction*>(id); }
};

TEST_F(SwitchingTest, PracticeDatabaseAndBack_RunTheShowHandlerAndMarkTheCaption) {
    app::CreateSampleDatabase(data::sampleDatabasePath(home));
    auto& w = makeWindow();
    const QString title = branding.title();
    ModalAnswers answers;
    menuItem("wenj_sysjk")->trigger();
    // The same `db` object is reopened on the other file, so the fixture's handle follows the
    // switch.
    EXPECT_EQ(db.path(), data::sampleDatabasePath(home));
    // The fixture's login function appends to `logins` on each call, so the size counts how many
    // times the login was shown.
    EXPECT_EQ(logins.size(), 1);  // the login is asked again
    EXPECT_EQ(w.windowTitle(), title + "  [演示数据, 学习模式]");
    EXPECT_EQ(w.bannerTitle(), "翰墨文具店（演示）");
    EXPECT_TRUE(menuItem("wenj_sysjk")->isChecked());
    EXPECT_FALSE(menuItem("wenj_syyhsjk")->isChecked());

    menuItem("wenj_syyhsjk")->trigger();
    EXPECT_EQ(db.path(), data::shopDatabasePath(home));
    EXPECT_EQ(logins.size(), 2);
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_EQ(w.bannerTitle(), "本店");
    EXPECT_TRUE(menuItem("wenj_syyhsjk")->isChecked());
    // Neither box has a handler, so ModalAnswers records each one and closes it. They appear in
    // the order of the two switches.
    EXPECT_EQ(answers.boxes,
              (QStringList{"提示|当前使用演示数据库, 处于学习模式!", "提示|当前使用用户数据库!"}));
}

// The file is 4096 bytes of 'x', which the database layer cannot open as the practice database.
TEST_F(SwitchingTest, BrokenPracticeDatabase_KeepsTheUserDatabaseWithoutALogin) {
    QFile broken(data::sampleDatabasePath(home));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
    broken.close();
    auto& w = makeWindow();
    const QString titleBefore = w.windowTitle();
    ModalAnswers answers;
    menuItem("wenj_sysjk")->trigger();
    // The first box carries the database error text, so only its title prefix is compared. The
    // second box says the current database stays in use.
    ASSERT_EQ(answers.boxes.size(), 2);
    EXPECT_TRUE(answers.boxes[0].startsWith("※※错误 :-)|"));
    EXPECT_EQ(answers.boxes[1], "※※错误 :-)|程序仍使用现在的数据库!");
    EXPECT_EQ(db.path(), data::shopDatabasePath(home));
    // The company row of the shop database can still be read, so the connection really stayed on
    // the shop database.
    EXPECT_EQ(db.scalar("select userunitname from userunit").toString(), "本店");
    EXPECT_TRUE(logins.isEmpty());
    EXPECT_EQ(w.windowTitle(), titleBefore);
    EXPECT_TRUE(menuItem("wenj_syyhsjk")->isChecked());
    EXPECT_FALSE(menuItem("wenj_sysjk")->isChecked());
}

// The file choice is hidden in the menu, so the test calls `chooseDatabaseFile` directly and
// answers the selection dialog with queued handlers.
TEST_F(SwitchingTest, FileChoice_CancelKeepsTheConnectionAndOkConnectsAndIsRemembered) {
    app::CreateSampleDatabase(data::sampleDatabasePath(home));
    const QString chosen = data::sampleDatabasePath(home);
    // The remembered path is removed so that the first dialog starts with an empty field and a
    // disabled OK button.
    QSettings("Inkstone", "Inkstone").remove(app::ui::DatabaseFileSettingKey);
    auto& w = makeWindow();

    ModalAnswers answers;
    // This first handler is used up by the first call; the second handler is queued only after
    // that call returns.
    answers.then([](QWidget* dialog) {
        auto* choice = qobject_cast<app::ui::TfrmSelDB*>(dialog);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->windowTitle(), "「选择数据库文件」");
        EXPECT_FALSE(choice->okButton()->isEnabled());  // nothing typed yet
        choice->reject();
    });
    w.chooseDatabaseFile();
    EXPECT_EQ(db.path(), data::shopDatabasePath(home));
    EXPECT_TRUE(logins.isEmpty());

    answers.then([&chosen](QWidget* dialog) {
        auto* choice = qobject_cast<app::ui::TfrmSelDB*>(dialog);
        ASSERT_NE(choice, nullptr);
        // A path of spaces counts as empty: OK stays disabled until a real path is typed.
        choice->pathField()->setText("   ");
        EXPECT_FALSE(choice->okButton()->isEnabled());
        choice->pathField()->setText(chosen);
        EXPECT_TRUE(choice->okButton()->isEnabled());
        choice->okButton()->click();
    });
    w.chooseDatabaseFile();
    EXPECT_EQ(db.path(), chosen);
    // `boxes` holds only message boxes, so the selection dialog itself is not listed; only the
    // success notice is.
    EXPECT_EQ(answers.boxes, QStringList{"提示|\"" + chosen + "\"连接成功"});
    EXPECT_EQ(logins.size(), 1);
    // The chosen path is stored under the key "DBFileName" in the same settings scope that was
    // cleared above.
    EXPECT_EQ(QSettings("Inkstone", "Inkstone").value("DBFileName").toString(), chosen);

    // The next choice starts from the remembered file.
    app::ui::TfrmSelDB again;
    // A new dialog reads the stored path when it is constructed, and that path is enough to enable
    // OK.
    EXPECT_EQ(again.path(), chosen);
    EXPECT_TRUE(again.okButton()->isEnabled());
}

TEST_F(SwitchingTest, FileChoiceThatFails_ReportsItAndStaysOnTheWorkingDatabase) {
    // The file does not exist in the temporary folder, so connecting to it fails.
    const QString chosen = dir.filePath("nowhere.db");
    auto& w = makeWindow();
    ModalAnswers answers;
    answers.then([&chosen](QWidget* dialog) {
        auto* choice = qobject_cast<app::ui::TfrmSelDB*>(dialog);
        ASSERT_NE(choice, nullptr);
        choice->pathField()->setText(chosen);
        choice->okButton()->click();
    });
    w.chooseDatabaseFile();
    ASSERT_EQ(answers.boxes.size(), 1);
    // The message starts with the quoted path and "连接失败! 错误消息:" followed by a newline. The error
    // text after that comes from the database layer, so only the prefix is checked.
    EXPECT_TRUE(answers.boxes[0].startsWith("※※错误 :-)|\"" + chosen + "\"连接失败! 错误消息:\n"));
    EXPECT_EQ(db.path(), data::shopDatabasePath(home));
    EXPECT_TRUE(logins.isEmpty());
}

}  // namespace
