// inkstone-cli as an administrator uses it: init, statements, numbering and its error handling.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "data/database.h"

namespace {

// Exit code and both output streams of one run of the command-line tool.
struct CliRun {
    int code;
    QString out;
    QString err;
};

// Runs the built tool at the path in INKSTONE_CLI and waits up to 60 seconds. Both streams are
// decoded as UTF-8.
CliRun cli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(INKSTONE_CLI), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// SHA-256 of the whole file, so the tests can prove a database was left byte-for-byte unchanged.
QByteArray digest(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class Cli : public ::testing::Test {
  protected:
    // Each test gets a fresh "shop" home inside its own temporary directory. The home must
    // initialise successfully before the test runs.
    void SetUp() override {
        home = dir.filePath("shop");
        ASSERT_EQ(cli({"init", "--home", home}).code, 0);
    }
    QString db() const { return home + "/data/data.db"; }
    QTemporaryDir dir;
    QString home;
};

}  // namespace

// A second init reports "already" and leaves the database file's bytes untouched.
TEST_F(Cli, InitTwiceChangesNothing) {
    const QByteArray before = digest(db());
    const CliRun again = cli({"init", "--home", home});
    EXPECT_EQ(again.code, 0);
    EXPECT_TRUE(again.out.contains("already")) << again.out.toStdString();
    EXPECT_EQ(digest(db()), before);
}

TEST_F(Cli, StatementsWithParametersPrintRowsOrTheChangedCount) {
    // Arguments after the statement are name=value parameters. A changing statement prints the
    // number of rows it changed, here 1.
    CliRun r = cli({"sql", "--home", home, "insert into khinfo (编号, 客户名称) values (:b, :m)",
                    "b=KH000001", "m=张三"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "1\n");
    // --db names the database file directly instead of the home. A select prints a header line,
    // then one tab-separated line per row.
    r = cli({"sql", "--db", db(),
             "select 编号, 客户名称 from khinfo where 客户名称 like \"%\"+(:m)+\"%\"", "m=张"});
    EXPECT_EQ(r.out, "编号\t客户名称\nKH000001\t张三\n");
    // The arguments are field, table and prefix. With KH000001 taken, the next code is KH000002.
    r = cli({"next-code", "--home", home, "编号", "khinfo", "KH"});
    EXPECT_EQ(r.out, "KH000002\n");
    // Typed parameters: "k:int=3" binds an integer, and "b:null" binds NULL. No row matches a NULL
    // code, so 0 rows change.
    r = cli({"sql", "--home", home, "update spinfo set kucun = :k where bianhao = :b", "k:int=3",
             "b:null"});
    EXPECT_EQ(r.out, "0\n");
}

TEST_F(Cli, TextHelpers) {
    EXPECT_EQ(cli({"pinyin", "普通客户"}).out, "ptkh\n");
    EXPECT_EQ(cli({"amount-in-words", "1234.56"}).out, "壹仟贰佰叁拾肆元伍角陆分\n");
    // The `delete *` form becomes plain `delete`, and the #month-day-year# literal 03-05-2024
    // becomes the quoted date '2024-03-05'.
    EXPECT_EQ(cli({"translate", "delete * from xf where riqi = #03-05-2024#"}).out,
              "delete from xf where riqi = '2024-03-05'\n");
    // A document number is the prefix, today's date as yyMMdd, then a six-digit counter starting
    // at 000001.
    EXPECT_TRUE(cli({"next-doc-no", "--home", home, "luishuihao", "xf", "SF"})
                    .out.startsWith("SF" + QDate::currentDate().toString("yyMMdd") + "000001"));
}

TEST_F(Cli, BadInputGivesOneLineOnStandardErrorAndWritesNothing) {
    const QByteArray before = digest(db());
    // Bad inputs include an unknown command, an unknown column, a missing home, a non-integer
    // value, an unbound parameter, two statements, and amounts that are not numbers or are
    // negative. Also included are a next-code call without a prefix and an unsupported
    // translation. Each must exit non-zero with exactly one line on stderr and nothing on stdout.
    const QList<QStringList> bad = {
        {"frob"},
        {"sql", "--home", home, "select nosuch from xf"},
        {"sql", "--home", dir.filePath("nowhere"), "select 1"},
        {"sql", "--home", home, "update spinfo set kucun = :k", "k:int=x"},
        {"sql", "--home", home, "insert into khinfo (编号) values (:b)"},
        {"sql", "--home", home, "insert into khinfo (编号) values ('A'); delete from khinfo"},
        {"amount-in-words", "abc"},
        {"amount-in-words", "-5"},
        {"next-code", "--home", home, "编号", "khinfo"},
        {"translate", "select top 10 percent * from xf"},
    };
    for (const QStringList& args : bad) {
        const CliRun r = cli(args);
        EXPECT_NE(r.code, 0) << args.join(' ').toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // None of the bad runs wrote to the database, including the delete after the insert in the
    // two-statement run.
    EXPECT_EQ(digest(db()), before);
    // A missing home is reported, not created.
    EXPECT_FALSE(QFile::exists(dir.filePath("nowhere")));
}

TEST_F(Cli, ValuesPrintWhole) {
    // A text value holding a NUL character must print whole. Blobs print as x'...' hex or as a
    // byte count, as the expected output shows.
    const CliRun r = cli({"sql", "--home", home,
                          "select 'a' || char(0) || 'b' as v, x'01ff' as blob "
                          "union all select 'c', zeroblob(100)"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // sizeof minus one drops only the terminating NUL and keeps the one inside the value.
    const char expected[] = "v\tblob\na\0b\tx'01ff'\nc\t<blob 100 bytes>\n";
    EXPECT_EQ(r.out, QString::fromUtf8(expected, sizeof expected - 1));
}

// Sums of money print as money, not as the doubles they add up to.
TEST_F(Cli, SumsOfMoneyPrintExactly) {
    // Each amount is bound as money. Summed as doubles, 0.1 + 0.2 would not print as 0.3.
    for (const char* amount : {"0.1", "0.2"})
        ASSERT_EQ(cli({"sql", "--home", home,
                       "insert into xf (luishuihao, xiaojijine) values ('SF1', :a)",
                       QStringLiteral("a:money=") + amount})
                      .code,
                  0);
    EXPECT_EQ(cli({"sql", "--home", home, "select sum(xiaojijine) as 合计 from xf"}).out,
              "合计\n0.3\n");
}

TEST_F(Cli, ErrorsShowRawArgumentsEscaped) {
    const CliRun r = cli({"frob\n\x1b[31mred\xe2\x80\xae"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QChar(0x1b)));
    EXPECT_FALSE(r.err.contains(QChar(0x202e)));
    EXPECT_TRUE(r.err.contains("frob\\n\\u001b[31mred\\u202e")) << r.err.toStdString();
    // A newline inside a parameter value is escaped the same way.
    const CliRun bad = cli({"sql", "--home", home, "select 1", "a:int=1\n2"});
    EXPECT_EQ(bad.err.count('\n'), 1) << bad.err.toStdString();
}

TEST_F(Cli, AHomeThatIsNotUtf8IsRefused) {
    QProcess p;
    p.setWorkingDirectory(dir.path());
    // The shell runs the tool (passed as $0) with a home name containing the byte 0xFF, which is
    // not valid UTF-8 and cannot be passed through a QString argument.
    p.start("/bin/sh", {"-c", "exec \"$0\" init --home \"$(printf 'odd\\377name')\"",
                        QStringLiteral(INKSTONE_CLI)});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("odd\\xffname"));
    // The refused init made no directory; only the fixture's "shop" exists.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"shop"});
}

TEST_F(Cli, AmountsOutOfRangeAreRefusedAndAmountsRoundOnce) {
    // The money value is past the range the tool accepts, so it is refused with exit code 2.
    const CliRun r = cli({"sql", "--home", home, "select :m as m", "m:money=922337203685477.9999"});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains("out of range")) << r.err.toStdString();
    // 0.0049999 must read as 0. Rounding in two steps would go 0.005, then 0.01.
    EXPECT_EQ(cli({"amount-in-words", "0.0049999"}).out, cli({"amount-in-words", "0"}).out);
}

// A first start cut short leaves a file with a header and no tables: init builds it whole.
TEST(CliInit, AnInterruptedFirstStartIsSetUpAndAForeignFileIsRefused) {
    QTemporaryDir dir;
    const QString home = dir.filePath("shop");
    QDir().mkpath(home + "/data");
    {
        // The header an interrupted start leaves, written by SQLite itself.
        data::Database db;
        db.open(home + "/data/data.db", true);
        // WAL mode plus a table created and dropped leaves a SQLite file with a header and no
        // tables.
        db.execNative("PRAGMA journal_mode=WAL; CREATE TABLE t(a); DROP TABLE t;");
    }
    CliRun r = cli({"init", "--home", home});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("created")) << r.out.toStdString();
    EXPECT_EQ(cli({"sql", "--home", home, "select count(*) as n from khinfo"}).out, "n\n0\n");

    const QString other = dir.filePath("other");
    QDir().mkpath(other + "/data");
    {
        data::Database db;
        db.open(other + "/data/data.db", true);
        // A SQLite file with a table of its own is not a shop database. Init refuses it with exit
        // code 1 and leaves its bytes unchanged.
        db.execNative("CREATE TABLE notes(t); INSERT INTO notes VALUES ('keep')");
    }
    const QByteArray before = digest(other + "/data/data.db");
    r = cli({"init", "--home", other});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("不是本系统的数据库")) << r.err.toStdString();
    EXPECT_EQ(digest(other + "/data/data.db"), before);
}
