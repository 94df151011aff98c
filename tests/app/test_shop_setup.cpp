// The shop folder a first start creates, its branding file, and a second start that changes
// nothing.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <memory>

#include "app/branding.h"
#include "app/shop_setup.h"
#include "data/shop_folder.h"

namespace {

// Every file of a folder with its size and modification time.
QMap<QString, QString> snapshot(const QString& root) {
    // Each key is the path relative to root, keeping its leading "/"; each value is "size
    // mtime-in-ms", so a rewritten file shows up even when its size stays the same.
    QMap<QString, QString> files;
    QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        files.insert(
            info.filePath().mid(root.size()),
            QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()));
    }
    return files;
}

// All tests share one home made by a single first start, and later tests see changes made by
// earlier ones, such as a removed help page.
class ShopSetupTest : public ::testing::Test {
  protected:
    // One first start for the suite: the practice database takes a moment to make.
    static void SetUpTestSuite() {
        home_ = std::make_unique<QTemporaryDir>();
        // Uses the default timing, so sampleCreated is expected to be true.
        first_ = app::PrepareShopFolder(home_->path());
    }
    static void TearDownTestSuite() { home_.reset(); }
    static QString home() { return home_->path(); }

    static std::unique_ptr<QTemporaryDir> home_;
    static app::ShopSetup first_;
};
std::unique_ptr<QTemporaryDir> ShopSetupTest::home_;
app::ShopSetup ShopSetupTest::first_;

TEST_F(ShopSetupTest, FirstStart_CreatesTheCompleteFolder) {
    EXPECT_TRUE(first_.databaseCreated);
    EXPECT_TRUE(first_.sampleCreated);
    for (const char* folder : {"data", "txt", "chanpin", "rm", "img", "nowicon"})
        EXPECT_TRUE(QFileInfo(home() + "/" + folder).isDir()) << folder;
    for (const char* file : {"data/data.db", "data/SampleData.db", "winresn.rcc", "img/b.bmp",
                             "nowicon/nowicon.ico", "help.htm"}) {
        const QFileInfo info(home() + "/" + file);
        EXPECT_TRUE(info.isFile() && info.size() > 0) << file;
        // The shop must be able to replace each installed file itself.
        EXPECT_TRUE(info.isWritable()) << file;  // the shop may replace its own files
    }
    QFile help(home() + "/help.htm");
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(help.readAll());
    // The help page covers login, the administrator, the till, backup and the practice database;
    // "1111" is the practice manager's password.
    for (const char* topic : {"登录", "系统管理员", "POS", "备份", "演示数据库", "1111"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(topic))) << topic;
}

// A second start reports nothing created, and every file keeps the same size and modification
// time, so nothing was rewritten.
TEST_F(ShopSetupTest, SecondStart_ChangesNothing) {
    const QMap<QString, QString> before = snapshot(home());
    const app::ShopSetup again = app::PrepareShopFolder(home());
    EXPECT_FALSE(again.databaseCreated);
    EXPECT_FALSE(again.sampleCreated);
    const QMap<QString, QString> after = snapshot(home());
    EXPECT_EQ(after.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
}

// title() joins softname and softver with no separator, and companyLine() joins company and phone
// the same way; an unknown key reads as empty.
TEST_F(ShopSetupTest, InstalledBranding_HasItsPicturesAndProductTexts) {
    const app::Branding b = app::loadBranding(app::brandingPath(home()));
    EXPECT_FALSE(b.about.isEmpty());
    EXPECT_FALSE(b.pass.isEmpty());
    EXPECT_FALSE(b.left.isEmpty());
    EXPECT_FALSE(b.top.isEmpty());
    EXPECT_FALSE(b.oem("softname").isEmpty());
    EXPECT_EQ(b.title(), b.oem("softname") + b.oem("softver"));
    EXPECT_EQ(b.companyLine(), b.oem("company") + b.oem("phone"));
    EXPECT_EQ(b.oem("nosuchkey"), QString());
}

// A file deleted from the folder is copied back at the next start.
TEST_F(ShopSetupTest, RemovedFile_IsPutBackAtTheNextStart) {
    ASSERT_TRUE(QFile::remove(home() + "/help.htm"));
    app::PrepareShopFolder(home());
    EXPECT_TRUE(QFileInfo(home() + "/help.htm").isFile());
}

TEST(Branding, MissingOrBrokenFile_GivesTheMessageOfTheFatalError) {
    QTemporaryDir dir;
    try {
        app::loadBranding(dir.filePath("winresn.rcc"));
        // Reached only if no exception was thrown.
        FAIL() << "a missing branding file must fail";
    } catch (const app::BrandingError& e) {
        // A missing file gives the fixed message, and brandingFatalText wraps it in the text shown
        // before the program exits.
        EXPECT_EQ(e.message(), "Resource file Not find");
        EXPECT_EQ(app::brandingFatalText(e.message()),
                  "致命错误(34)：\"Resource file Not find\", 程序将退出！");
    }
    QFile broken(dir.filePath("winresn.rcc"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is no resource file");
    broken.close();
    try {
        app::loadBranding(broken.fileName());
        FAIL() << "a broken branding file must fail";
    } catch (const app::BrandingError& e) {
        // A file that exists but is not a resource file gives a message that starts "Can Not Load
        // ".
        EXPECT_TRUE(e.message().startsWith("Can Not Load ")) << e.what();
    }
}

// Each line is split at its first '=': the value keeps its leading blank and any later '=', "\r\n"
// and "\n" both end a line, and a line without '=' is dropped, which leaves 3 keys.
TEST(Branding, OemInfoLines_KeepBlanksAfterTheEqualsSign) {
    const QMap<QString, QString> v =
        app::parseOemInfo("softname=砚台\r\nsoftver= 1.0\r\ncompany=甲=乙\nbroken line\n");
    EXPECT_EQ(v.value("softname"), "砚台");
    EXPECT_EQ(v.value("softver"), " 1.0");
    EXPECT_EQ(v.value("company"), "甲=乙");
    EXPECT_EQ(v.size(), 3);
}

}  // namespace
