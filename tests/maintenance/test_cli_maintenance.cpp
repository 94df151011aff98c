// inkstone-cli backup, restore and check as a cron job or a recovery would run them.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/cli_run.h"

namespace {

using testsupport::cli;
using testsupport::CliRun;

// Each test gets a new shop home, created with the init command inside a temporary directory that
// goes away with the fixture.
class CliMaintenance : public ::testing::Test {
  protected:
    void SetUp() override {
        home = dir.filePath("shop");
        ASSERT_EQ(cli({"init", "--home", home}).code, 0);
    }
    // Runs one statement through the command line and returns its standard output. For a query
    // that is the header line and then one line per row.
    QString sql(const QString& statement) { return cli({"sql", "--home", home, statement}).out; }
    QTemporaryDir dir;
    QString home;
};

TEST_F(CliMaintenance, BackupThenRestore_BringsTheRowsBack) {
    sql("insert into khinfo (编号, 客户名称) values ('KH000001', '张三')");
    // Given a path without an extension, backup writes the file with .ttk appended.
    const CliRun b = cli({"backup", "--home", home, dir.filePath("nightly")});
    ASSERT_EQ(b.code, 0) << b.err.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("nightly.ttk")));
    sql("delete from khinfo");
    const CliRun r = cli({"restore", "--home", home, dir.filePath("nightly.ttk")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("恢复前-"))) << r.out.toStdString();
    EXPECT_EQ(sql("select 客户名称 from khinfo"), QStringLiteral("客户名称\n张三\n"));
}

TEST_F(CliMaintenance, RestoreOfAFileThatIsNoBackup_FailsWithTheReason) {
    QFile text(dir.filePath("notes.ttk"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just some text\n");
    text.close();
    const CliRun r = cli({"restore", "--home", home, text.fileName()});
    // Exit code 1 means the command ran and failed, with its reason on standard error. Code 2 is
    // kept for usage errors.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("不是本系统的备份文件"))) << r.err.toStdString();
}

TEST_F(CliMaintenance, Check_PassesACleanShopAndFailsOnALeftOverDocument) {
    CliRun c = cli({"check", "--home", home});
    EXPECT_EQ(c.code, 0) << c.out.toStdString();
    // Each output line is a level word padded to eight characters followed by the text. The
    // integrity line comes first.
    EXPECT_TRUE(c.out.startsWith("ok      integrity\n")) << c.out.toStdString();

    sql("insert into xf (luishuihao) values ('SF200101000001')");
    sql("insert into spinfo (bianhao, cptype, kucun) values ('CP000001', '计库存产品', 4)");
    // Check also accepts the database file itself through --db, here the data.db under the home's
    // data folder.
    c = cli({"check", "--db", home + "/data/data.db"});
    // The old placeholder is a FAULT, so the exit code becomes 1. The stock of 4 against no
    // movements is only reported as a warning.
    EXPECT_EQ(c.code, 1);
    EXPECT_TRUE(c.out.contains("FAULT   number-holding row SF200101000001 (xf) from 2020-01-01\n"))
        << c.out.toStdString();
    EXPECT_TRUE(c.out.contains("warning stock CP000001: 4 on hand, movements give 0\n"));
}

// A backup or restore without a file, a check with an extra argument, and a backup with --db all
// give exit code 2.
TEST_F(CliMaintenance, MissingArguments_AreUsageErrors) {
    EXPECT_EQ(cli({"backup", "--home", home}).code, 2);
    EXPECT_EQ(cli({"restore", "--home", home}).code, 2);
    EXPECT_EQ(cli({"check", "--home", home, "extra"}).code, 2);
    EXPECT_EQ(cli({"backup", "--db", "x.db", "f"}).code, 2);
}

}  // namespace
