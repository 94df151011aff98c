// Switching databases: the practice and the user database, a chosen file, and how a failed
// switch keeps the program on a working connection.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "app/database_switch.h"
#include "app/sample_shop.h"
#include "app/shop_setup.h"
#include "app/startup.h"
#include "data/shop_folder.h"

namespace {

// Each test gets its own home holding a working database whose only company is "本店", so company()
// tells which file db is connected to.
class DatabaseSwitchTest : public ::testing::Test {
  protected:
    // The practice database is built once for the suite and copied into a test's home only by
    // installSample.
    static void SetUpTestSuite() {
        sampleDir_ = std::make_unique<QTemporaryDir>();
        app::CreateSampleDatabase(sampleDir_->filePath("SampleData.db"));
    }
    static void TearDownTestSuite() { sampleDir_.reset(); }

    void SetUp() override {
        home = dir.path();
        // Creates the shop database with its schema, then the company row is added.
        app::OpenWorkingDatabase(db, data::shopDatabasePath(home));
        db.exec("insert into userunit (userunitname) values ('本店')");
    }
    void installSample() {
        ASSERT_TRUE(
            QFile::copy(sampleDir_->filePath("SampleData.db"), data::sampleDatabasePath(home)));
    }
    // 4096 bytes of 'x' are not a database file, so connecting to it fails.
    void writeGarbage(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    QString company() { return db.scalar("select userunitname from userunit").toString(); }

    QTemporaryDir dir;
    QString home;
    data::Database db;
    static std::unique_ptr<QTemporaryDir> sampleDir_;
};
std::unique_ptr<QTemporaryDir> DatabaseSwitchTest::sampleDir_;

// A first start makes the practice database on a worker thread; switching to it right away
// waits for it instead of finding no file.
TEST_F(DatabaseSwitchTest, PracticeDatabaseMadeInTheBackground_IsThereWhenFirstOpened) {
    // InBackground returns at once with sampleCreated set while the file is still being made; the
    // switch must wait for it, and no ".part" file is left behind afterwards.
    EXPECT_TRUE(app::PrepareShopFolder(home, app::SampleTiming::InBackground).sampleCreated);
    const app::SwitchOutcome out = app::UseSampleDatabase(db, home);
    EXPECT_TRUE(out.switched) << out.errors.join(u'\n').toStdString();
    EXPECT_EQ(company(), "翰墨文具店（演示）");
    EXPECT_FALSE(QFile::exists(data::sampleDatabasePath(home) + ".part"));
    // The file now exists, so a later start does not create it again.
    EXPECT_FALSE(app::PrepareShopFolder(home, app::SampleTiming::InBackground).sampleCreated);
}

TEST_F(DatabaseSwitchTest, SampleThenUserDatabase_SwitchesBothWays) {
    installSample();
    app::SwitchOutcome out = app::UseSampleDatabase(db, home);
    EXPECT_TRUE(out.switched);
    EXPECT_TRUE(out.errors.isEmpty());
    EXPECT_EQ(out.message, "当前使用演示数据库, 处于学习模式!");
    EXPECT_EQ(db.path(), data::sampleDatabasePath(home));
    EXPECT_EQ(company(), "翰墨文具店（演示）");

    out = app::UseUserDatabase(db, home);
    EXPECT_TRUE(out.switched);
    EXPECT_EQ(out.message, "当前使用用户数据库!");
    EXPECT_EQ(company(), "本店");
}

// With no practice file the switch fails before touching the connection: one error naming the
// path, no quit, still on "本店".
TEST_F(DatabaseSwitchTest, MissingSample_IsReportedAndNothingChanges) {
    const app::SwitchOutcome out = app::UseSampleDatabase(db, home);
    EXPECT_FALSE(out.switched);
    ASSERT_EQ(out.errors.size(), 1);
    EXPECT_EQ(out.errors[0], "没有找到示例数据库文件\"" + data::sampleDatabasePath(home) + "\"");
    EXPECT_FALSE(out.mustQuit);
    EXPECT_EQ(company(), "本店");
}

// A practice file that will not open gives the engine's message plus a notice, and db is
// reconnected to the shop database.
TEST_F(DatabaseSwitchTest, BrokenSample_RestoresTheWorkingConnection) {
    writeGarbage(data::sampleDatabasePath(home));
    const app::SwitchOutcome out = app::UseSampleDatabase(db, home);
    EXPECT_FALSE(out.switched);
    EXPECT_FALSE(out.mustQuit);
    ASSERT_EQ(out.errors.size(), 2);
    EXPECT_FALSE(out.errors[0].isEmpty());  // the engine's message
    EXPECT_EQ(out.errors[1], "程序仍使用现在的数据库!");
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(db.path(), data::shopDatabasePath(home));
    EXPECT_EQ(company(), "本店");
}

// When the user database itself cannot be opened there is no working file to fall back to, so the
// outcome asks the program to quit.
TEST_F(DatabaseSwitchTest, UserDatabaseThatWillNotOpen_EndsTheProgram) {
    installSample();
    ASSERT_TRUE(app::UseSampleDatabase(db, home).switched);
    writeGarbage(data::shopDatabasePath(home));
    const app::SwitchOutcome out = app::UseUserDatabase(db, home);
    EXPECT_FALSE(out.switched);
    EXPECT_TRUE(out.mustQuit);
    ASSERT_EQ(out.errors.size(), 1);
    EXPECT_TRUE(out.errors[0].startsWith("发生错误: \""));
    EXPECT_TRUE(out.errors[0].endsWith("\" 程序将关闭,请重新启动程序!"));
}

TEST_F(DatabaseSwitchTest, ChosenShopDatabase_ConnectsAndSaysSo) {
    installSample();
    const QString chosen = data::sampleDatabasePath(home);
    const app::SwitchOutcome out = app::OpenChosenDatabase(db, chosen);
    EXPECT_TRUE(out.switched);
    EXPECT_EQ(out.message, "\"" + chosen + "\"连接成功");
    EXPECT_EQ(company(), "翰墨文具店（演示）");
}

// Three failure kinds, each leaving the connection on the shop database: a non-database file, a
// path that does not exist, and a SQLite file of another program.
TEST_F(DatabaseSwitchTest, ChosenFileThatFails_KeepsTheWorkingConnection) {
    const QString garbage = dir.filePath("garbage.db");
    writeGarbage(garbage);
    const QString missing = dir.filePath("nowhere.db");
    // A SQLite file of another program: refused before anything is written into it.
    const QString foreign = dir.filePath("foreign.db");
    {
        // Opened in its own scope so this connection is closed before the switch tries the file.
        data::Database other;
        other.open(foreign, true);
        other.execNative("create table notes (t text)");
    }
    for (const QString& chosen : {garbage, missing, foreign}) {
        SCOPED_TRACE(chosen.toStdString());
        const app::SwitchOutcome out = app::OpenChosenDatabase(db, chosen);
        EXPECT_FALSE(out.switched);
        EXPECT_FALSE(out.mustQuit);
        ASSERT_EQ(out.errors.size(), 1);
        EXPECT_TRUE(out.errors[0].startsWith("\"" + chosen + "\"连接失败! 错误消息:\n"));
        ASSERT_TRUE(db.isOpen());
        EXPECT_EQ(db.path(), data::shopDatabasePath(home));
        EXPECT_EQ(company(), "本店");
    }
    // After the failed attempt the foreign file still holds only its own table, so nothing was
    // written into it.
    data::Database other;
    other.open(foreign);
    EXPECT_EQ(other.tables(), QStringList{"notes"});
}

}  // namespace
