// inkstone-cli as an administrator uses it: init, statements, numbering and its error handling.
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CliRun {
    int code;
    QString out;
    QString err;
};

CliRun cli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(INKSTONE_CLI), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QByteArray digest(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        home = dir.filePath("shop");
        ASSERT_EQ(cli({"init", "--home", home}).code, 0);
    }
    QString db() const { return home + "/data/data.db"; }
    QTemporaryDir dir;
    QString home;
};

}  // namespace

TEST_F(Cli, InitTwiceChangesNothing) {
    const QByteArray before = digest(db());
    const CliRun again = cli({"init", "--home", home});
    EXPECT_EQ(again.code, 0);
    EXPECT_TRUE(again.out.contains("already")) << again.out.toStdString();
    EXPECT_EQ(digest(db()), before);
}

TEST_F(Cli, StatementsWithParametersPrintRowsOrTheChangedCount) {
    CliRun r = cli({"sql", "--home", home,
                 "insert into khinfo (编号, 客户名称) values (:b, :m)", "b=KH000001", "m=张三"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "1\n");
    r = cli({"sql", "--db", db(), "select 编号, 客户名称 from khinfo where 客户名称 like \"%\"+(:m)+\"%\"",
             "m=张"});
    EXPECT_EQ(r.out, "编号\t客户名称\nKH000001\t张三\n");
    r = cli({"next-code", "--home", home, "编号", "khinfo", "KH"});
    EXPECT_EQ(r.out, "KH000002\n");
    r = cli({"sql", "--home", home, "update spinfo set kucun = :k where bianhao = :b", "k:int=3", "b:null"});
    EXPECT_EQ(r.out, "0\n");
}

TEST_F(Cli, TextHelpers) {
    EXPECT_EQ(cli({"pinyin", "普通客户"}).out, "ptkh\n");
    EXPECT_EQ(cli({"amount-in-words", "1234.56"}).out, "壹仟贰佰叁拾肆元伍角陆分\n");
    EXPECT_EQ(cli({"translate", "delete * from xf where riqi = #03-05-2024#"}).out,
              "delete from xf where riqi = '2024-03-05'\n");
    EXPECT_TRUE(cli({"next-doc-no", "--home", home, "luishuihao", "xf", "SF"})
                    .out.startsWith("SF" + QDate::currentDate().toString("yyMMdd") + "000001"));
}

TEST_F(Cli, BadInputGivesOneLineOnStandardErrorAndWritesNothing) {
    const QByteArray before = digest(db());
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
    EXPECT_EQ(digest(db()), before);
    EXPECT_FALSE(QFile::exists(dir.filePath("nowhere")));
}
