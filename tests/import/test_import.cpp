// Import of the old Access files: counts, control totals, edge cases, the upgrade of the older
// file, passwords, and the refusal of bad files.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "data/database.h"
#include "data/schema.h"
#include "import/mdb_import.h"
#include "session/session.h"
#include "support/cli_run.h"
#include "users/login.h"
#include "users/passwords.h"

namespace {

// Fixtures sit under the mdb folder of the test data path compiled in as INKSTONE_TEST_DATA; the
// name is taken as UTF-8.
QString fixture(const char* name) {
    return QStringLiteral(INKSTONE_TEST_DATA "/mdb/") + QString::fromUtf8(name);
}

// One import per file for the whole suite: the file is read once, the tests look at the result.
struct Imported {
    // Declared first, so it is built before the database is written into it and destroyed only
    // after db.
    QTemporaryDir dir;
    importing::ImportReport report;
    data::Database db;

    // The import runs in the constructor, so whichever test first calls current() or old() pays
    // for it.
    explicit Imported(const char* file) {
        const QString path = dir.filePath("data.db");
        report = importing::ImportMdb(fixture(file), path, false);
        data::openShopDatabase(db, path);
    }

    QString text(const QString& sql) { return db.scalar(sql).toString(); }
    qint64 integer(const QString& sql) { return db.scalar(sql).toLongLong(); }
    // A sum of money, exact to the ten-thousandth, as text with four decimals.
    QString money(const QString& sql) {
        // A Money result is formatted as it is; anything else, a count or a real sum, goes through
        // fromDouble. A count of 1603 therefore reads "1603.0000", which is why the control totals
        // below state counts with four decimals.
        const QVariant v = db.scalar(sql);
        if (v.userType() == qMetaTypeId<data::Money>()) return v.value<data::Money>().toString(4);
        return data::Money::fromDouble(v.toDouble()).toString(4);
    }
    // True when any kept note has this kind and its row text contains row; a part such as
    // "编号=KH12" is enough to match a longer row.
    bool noted(const QString& kind, const QString& row) const {
        for (const auto& n : report.kept)
            if (n.kind == kind && n.row.contains(row)) return true;
        return false;
    }
};

// Built on first call and shared by every test of the run; the pointer is never deleted, so the
// database stays open until the process ends.
Imported& current() {
    static Imported* imported = new Imported("shop_current.mdb");
    return *imported;
}
Imported& old() {
    static Imported* imported = new Imported("shop_old.mdb");
    return *imported;
}

// Expected row counts of one table in each of the two files.
struct CountCase {
    const char* table;
    qint64 current;
    qint64 old;  // -1: the old file lacks the table
};

class TableCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(TableCounts, EveryRowOfTheFileArrives) {
    const CountCase& c = GetParam();
    const QString table = QString::fromUtf8(c.table);
    // For each table listed in the report, the counts found in the file, read and written must all
    // equal the expected number; the table must also hold that many rows.
    const auto check = [&](Imported& im, qint64 expected) {
        bool listed = false;
        for (const auto& t : im.report.tables)
            if (t.name == table) {
                listed = true;
                EXPECT_EQ(t.inFile, expected);
                EXPECT_EQ(t.read, expected);
                EXPECT_EQ(t.written, expected);
            }
        // A table expected at -1 must be absent from the report: Promise is listed for the current
        // file only, and the row count is then not queried.
        EXPECT_EQ(listed, expected >= 0) << c.table;
        if (expected >= 0)
            EXPECT_EQ(im.integer(QStringLiteral("select count(*) from [%1]").arg(table)), expected)
                << c.table;
    };
    check(current(), c.current);
    check(old(), c.old);
}

// Each case is named after its table, giving test names such as
// BothFiles/TableCounts.EveryRowOfTheFileArrives/spinfo.
INSTANTIATE_TEST_SUITE_P(
    BothFiles, TableCounts,
    ::testing::Values(CountCase{"spinfo", 64, 61}, CountCase{"sptype", 13, 13},
                      CountCase{"khinfo", 25, 22}, CountCase{"ghsinfo", 5, 5},
                      CountCase{"zyinfo", 6, 6}, CountCase{"userunit", 1, 1},
                      CountCase{"item", 10, 8}, CountCase{"xf", 4070, 2900},
                      CountCase{"inout", 286, 217}, CountCase{"khjiaofei_m", 1681, 1209},
                      CountCase{"zhuangwu", 13, 11}, CountCase{"tuixianjin", 18, 11},
                      CountCase{"gongshizijin", 267, 176}, CountCase{"users", 6, 6},
                      CountCase{"temp", 0, 0}, CountCase{"temptable", 0, 0},
                      CountCase{"temp_xf", 83, 27}, CountCase{"temp_inout", 64, 62},
                      CountCase{"temp_baobiao", 147, 133}, CountCase{"Promise", 64, -1},
                      CountCase{"UserPromis", 316, -1}, CountCase{"chanpinpic", 4, -1},
                      CountCase{"zhanghao", 3, -1}, CountCase{"SpJianGe", 6, -1},
                      CountCase{"temp_Kh_ShouZhi", 191, -1}, CountCase{"PosSetting", 4, -1},
                      CountCase{"PosCustomer", 101, -1}, CountCase{"PosDiscountSetting", 0, -1}),
    [](const auto& info) { return std::string(info.param.table); });

// One SQL sum or count and its expected results, as the four-decimal text money() returns.
struct TotalCase {
    const char* name;
    const char* sql;
    const char* current;
    const char* old;  // nullptr: not for the old file
};

class ControlTotals : public ::testing::TestWithParam<TotalCase> {};

TEST_P(ControlTotals, MatchTheFile) {
    const TotalCase& c = GetParam();
    // Counts and sums are compared as text, so an exact ten-thousandth must agree; a null old
    // value skips the old file.
    EXPECT_EQ(current().money(c.sql), c.current) << c.name;
    if (c.old) EXPECT_EQ(old().money(c.sql), c.old) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    BothFiles, ControlTotals,
    ::testing::Values(
        TotalCase{"documents", "select count(*) from (select distinct luishuihao from xf) as d",
                  "1603.0000", "1145.0000"},
        TotalCase{"lineAmounts", "select sum(xiaojijine) from xf", "173011.6000", "115335.3300"},
        TotalCase{"lineAmounts2023", "select sum(xiaojijine) from xf where Year(riqi) = 2023",
                  "67724.6200", "67724.6200"},
        TotalCase{"lineAmountsNoDate", "select sum(xiaojijine) from xf where riqi is null",
                  "28.6000", "28.6000"},
        TotalCase{"linesWithoutAmount", "select count(*) from xf where xiaojijine is null",
                  "25.0000", "16.0000"},
        TotalCase{"quantities", "select sum(xiaoshoushuliang) from xf", "77930.0000", "55955.0000"},
        TotalCase{"tillCommission", "select sum(xiaojijine * posDiscount) from xf", "1.5500",
                  nullptr},
        TotalCase{"stock", "select sum(kucun) from spinfo", "5310.0000", "7513.0000"},
        TotalCase{"stockValue",
                  "select sum(iif(kucun < 0, 0, AvgPrice * kucun)) from spinfo where "
                  "cptype = '计库存产品'",
                  "12858.4012", nullptr},
        TotalCase{"purchases", "select sum(jtjg * shuliang) from inout where leibei = '进货'",
                  "117960.5200", "81376.6000"},
        TotalCase{"purchaseReturns", "select sum(jtjg * shuliang) from inout where leibei = '退货'",
                  "248.0700", "248.0700"},
        TotalCase{"customerMoney", "select sum(shijijine) from khjiaofei_m", "169765.7500",
                  "110997.7500"},
        TotalCase{"balances", "select sum(jieyujine) from zhuangwu", "351.9000", "529.7000"},
        TotalCase{"debts", "select sum(quankuanjine) from zhuangwu", "3504.0500", "4946.6000"},
        TotalCase{"refunds", "select sum(shijijine) from tuixianjin", "242.2000", "84.2000"},
        TotalCase{"companyMoney", "select sum(jine) from gongshizijin", "-53205.7800",
                  "-106432.8400"},
        TotalCase{"cashAccount",
                  "select sum(jine) from gongshizijin where zhanghaobianhao = 'ZH000001'",
                  "5772.0000", nullptr},
        TotalCase{"bankAccount",
                  "select sum(jine) from gongshizijin where zhanghaobianhao = 'ZH000002'",
                  "46965.0000", nullptr},
        TotalCase{"alipayAccount",
                  "select sum(jine) from gongshizijin where zhanghaobianhao = 'ZH000003'",
                  "490.0600", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MdbImport, EdgeCasesArriveAsTheFileHoldsThem) {
    Imported& im = current();
    EXPECT_EQ(im.text("select 客户名称 from khinfo where 编号 = 'KH000013'"),
              QString::fromUtf8("Tom's \"好运来\" 咖啡店"));
    const QString remark = im.text("select 备注 from khinfo where 编号 = 'KH000002'");
    // The remark keeps its 387 characters and its six CR LF pairs, so line breaks arrive as the
    // file stored them.
    EXPECT_EQ(remark.size(), 387);
    EXPECT_EQ(remark.count(QStringLiteral("\r\n")), 6);
    EXPECT_EQ(im.text("select beizhu from xf where luishuihao = 'SF230520000001'"),
              QString::fromUtf8("全款结算::Tom说\"明天来取\""));
    EXPECT_EQ(im.text("select mingcheng from spinfo where bianhao = 'CP000022'"),
              QString::fromUtf8("Ａ４纸 彩色80g"));
    // The smallest ten-thousandth survives as itself, both in the purchase price and in the
    // average price.
    EXPECT_EQ(im.money("select jinjia from spinfo where bianhao = 'CP000055'"), "0.0001");
    EXPECT_EQ(im.money("select AvgPrice from spinfo where bianhao = 'CP000055'"), "0.0001");
    // A negative line amount is kept with its sign.
    EXPECT_EQ(im.money("select xiaojijine from xf where luishuihao = 'SF240705000003'"), "-4.0000");
    // The hand-corrected time of day is kept after the date; other dates have none.
    EXPECT_EQ(im.integer("select count(*) from xf where riqi = '2023-12-31 18:45:00'"), 2);
    // A date alone is ten characters, so only values carrying a time are longer; two such rows
    // match the two at 18:45 above.
    EXPECT_EQ(im.integer("select count(*) from xf where length(riqi) > 10"), 2);
    EXPECT_EQ(im.text("select riqi from khjiaofei_m where pingzhenghao = 'PZ231231000001'"),
              "2023-12-31");
    // Blank form fields are texts; document columns left unset are NULL.
    EXPECT_EQ(im.integer("select count(*) from khinfo where 编号 = 'KH000001' and 联系电话 = ''"),
              1);
    EXPECT_EQ(im.integer("select count(*) from xf where luishuihao in ('SF240815000001', "
                         "'SF241105000001') and chanpinbianhao is null and weixiufei > 0"),
              2);
    EXPECT_EQ(im.integer("select count(*) from item where bianhao = 'SZ000001' and py is null"), 1);
    // Yes/no as the old engine stored it; keys and their gaps as in the file.
    EXPECT_EQ(im.integer("select IsUsed from PosCustomer where ID = 1"), -1);
    EXPECT_EQ(im.integer("select count(*) from PosCustomer where IsUsed = 0"), 100);
    EXPECT_EQ(im.integer("select max(ID) from PosCustomer"), 101);
    // ID 6 is missing and ZY000006 has ID 7, so keys are copied from the file, not renumbered.
    EXPECT_EQ(im.integer("select count(*) from zyinfo where ID = 6"), 0);
    EXPECT_EQ(im.integer("select ID from zyinfo where 编号 = 'ZY000006'"), 7);
    EXPECT_EQ(im.integer("select count(*) from inout where ID in (72, 82, 130)"), 0);
    EXPECT_EQ(im.integer("select count(*) from Promise where ID = 67"), 1);
    // Till commission rates: NULL on lines from before the upgrade.
    EXPECT_EQ(im.integer("select count(*) from xf where posDiscount is null"), 2900);
}

// Each note kind is matched by a part of the row text it names.
TEST(MdbImport, ReportsRowsThatBreakTheProgramsAssumptions) {
    Imported& im = current();
    EXPECT_TRUE(im.noted("编号格式", "编号=KH12"));
    EXPECT_TRUE(im.noted("无法读出的字符", "KH000020"));
    for (const char* doc : {"SF230321000001", "SF230502000002", "SF230930000001", "SF231007000001"})
        EXPECT_TRUE(im.noted("产品不存在", QString::fromUtf8(doc))) << doc;
    EXPECT_TRUE(im.noted("日期带时刻", "SF231231000001"));
    EXPECT_TRUE(im.noted("未结算的单据", "SF231114000001"));
    // Stock agrees with the movements in both files.
    for (Imported* each : {&current(), &old()})
        for (const auto& n : each->report.kept)
            EXPECT_NE(n.kind, "库存不符") << n.row.toStdString();
    // Nothing left out of the good files.
    EXPECT_TRUE(im.report.skipped.empty());
    EXPECT_TRUE(old().report.skipped.empty());
    // The old file has no unreadable characters on KH000020, so that note belongs to the current
    // file only.
    EXPECT_FALSE(old().noted("无法读出的字符", "KH000020"));
    const QString text = im.report.text();
    EXPECT_TRUE(text.contains("KH12")) << text.toStdString();
    // Characters that could not be read appear as question marks in the report text.
    EXPECT_TRUE(text.contains(QString::fromUtf8("邱??宁")));
}

TEST(MdbImport, OlderFileGainsWhatTheUpgradeAdds) {
    Imported& im = old();
    for (const char* column : {"bottom2", "top2", "AvgPrice", "Discount", "PosDiscount"})
        EXPECT_TRUE(im.db.hasColumn("spinfo", column)) << column;
    for (const char* column :
         {"weixiufei", "weixiuxiangmu", "weixiubeizhu", "AvgPrice", "posGroupID", "posDiscount"})
        EXPECT_TRUE(im.db.hasColumn("xf", column)) << column;
    EXPECT_TRUE(im.db.hasColumn("gongshizijin", "zhanghaobianhao"));
    EXPECT_TRUE(im.db.hasColumn("inout", "OverDueDate"));
    for (const char* table : {"chanpinpic", "zhanghao", "SpJianGe", "temp_Kh_ShouZhi", "PosSetting",
                              "PosCustomer", "PosDiscountSetting"})
        EXPECT_TRUE(im.db.hasTable(table)) << table;
    // 61 is every product row of the old file, so the upgrade gave each one these defaults.
    EXPECT_EQ(im.integer("select count(*) from spinfo where bottom2 = 0 and top2 = 1000000"), 61);
    EXPECT_EQ(im.integer("select count(*) from spinfo where AvgPrice is null"), 0);
    // 2900 is every sales line of the old file, so each got a zero repair fee.
    EXPECT_EQ(im.integer("select count(*) from xf where weixiufei = 0"), 2900);
    // The permission items a new database starts with.
    EXPECT_EQ(im.integer("select count(*) from Promise"), 63);
    EXPECT_FALSE(im.report.upgrade.isEmpty());
    // The current file already has top2, so its upgrade log says nothing about that column.
    EXPECT_TRUE(current().report.upgrade.filter("top2").isEmpty());
    // Every index of a new database is there.
    EXPECT_EQ(im.integer("select count(*) from sqlite_schema where name = 'xf_riqi_cover'"), 1);
    EXPECT_EQ(current().integer("select count(*) from sqlite_schema where type = 'index' and "
                                "name = 'spinfo_bianhao' and sql like 'CREATE UNIQUE%'"),
              1);
}

// Each stored password must be a hash, and three staff still log in with their old plain
// passwords; a wrong one is refused.
TEST(MdbImport, PasswordsArriveHashedAndStaffLogInWithTheirOldOnes) {
    for (Imported* im : {&current(), &old()}) {
        const data::ResultSet pw = im->db.query("select pw from users");
        for (int r = 0; r < pw.rowCount(); ++r)
            EXPECT_TRUE(users::IsPasswordHash(pw.text(r, 0))) << pw.text(r, 0).toStdString();
        for (const auto& [name, password] :
             {std::pair{"林海", "lh1978"}, {"周敏", "0000"}, {"刘芳", "123456"}}) {
            app::Session session;
            EXPECT_EQ(
                users::LoginAttempts()
                    .attempt(im->db, session, QString::fromUtf8(name), QString::fromUtf8(password))
                    .status,
                users::LoginStatus::LoggedIn)
                << name;
        }
        app::Session session;
        EXPECT_EQ(users::LoginAttempts().attempt(im->db, session, "周敏", "1111").status,
                  users::LoginStatus::Refused);
    }
}

struct BadCase {
    const char* file;
    const char* message;  // part of the refusal
};

class BadFiles : public ::testing::TestWithParam<BadCase> {};

// The target lies two folders deep in a fresh dir; after the refusal the dir must be empty, so no
// folder, database or leftover may remain.
TEST_P(BadFiles, AreRefusedAndNothingIsWritten) {
    QTemporaryDir dir;
    const QString target = dir.filePath("shop/data/data.db");
    try {
        importing::ImportMdb(fixture(GetParam().file), target, false);
        // Reached only when the import did not throw.
        ADD_FAILURE() << "imported " << GetParam().file;
    } catch (const importing::ImportError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().message)))
            << e.message().toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BadFiles,
                         ::testing::Values(BadCase{"not_access.mdb", "不是 Access 数据库文件"},
                                           BadCase{"truncated.mdb", "不完整或已损坏"},
                                           BadCase{"truncated_mid.mdb", "不完整"}),
                         [](const auto& info) {
                             // The test is named after the file up to its first dot:
                             // truncated_mid.mdb gives truncated_mid.
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// The middle-cut copy is whole in pages at a cut that keeps the catalogue: then mdbtools itself
// reads it only partly, and the import still refuses it.
TEST(MdbImport, CopyCutAtAPageBoundaryIsRefusedByWhatMdbtoolsReports) {
    QTemporaryDir dir;
    QFile in(fixture("truncated_mid.mdb"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QString cut = dir.filePath("cut.mdb");
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The first 201 pages of 4096 bytes, 823296 bytes in all.
    out.write(in.read(201 * 4096));
    out.close();
    const QString target = dir.filePath("data.db");
    EXPECT_THROW(importing::ImportMdb(cut, target, false), importing::ImportError);
    // Neither the database nor its .importing working file may remain after the refusal.
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(target + ".importing"));
}

// A first import into a new path succeeds; a second without --replace fails with exit code 1 and
// leaves the bytes unchanged; a third with --replace writes the current file and keeps the old
// database beside it.
TEST(MdbImportCli, RefusesToReplaceADatabaseUnlessAsked) {
    QTemporaryDir dir;
    const QString db = dir.filePath("shop.db");
    const auto first = testsupport::cli({"import-mdb", fixture("shop_old.mdb"), "--db", db});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QString::fromUtf8("xf"))) << first.out.toStdString();
    const QByteArray before = [&] {
        QFile f(db);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    const auto second = testsupport::cli({"import-mdb", fixture("shop_current.mdb"), "--db", db});
    EXPECT_EQ(second.code, 1);
    EXPECT_TRUE(second.err.contains("--replace")) << second.err.toStdString();
    QFile unchanged(db);
    ASSERT_TRUE(unchanged.open(QIODevice::ReadOnly));
    EXPECT_EQ(unchanged.readAll(), before);

    const auto replaced =
        testsupport::cli({"import-mdb", fixture("shop_current.mdb"), "--db", db, "--replace"});
    ASSERT_EQ(replaced.code, 0) << replaced.err.toStdString();
    data::Database now;
    now.open(db);
    // 4070 sales lines are the current file's, so the replacement took place.
    EXPECT_EQ(now.scalar("select count(*) from xf").toInt(), 4070);
    // The replaced database is kept whole beside it.
    const QStringList kept = QDir(dir.path()).entryList({"shop.db.before-import-*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    data::Database previous;
    previous.open(dir.filePath(kept[0]));
    EXPECT_EQ(previous.scalar("select count(*) from xf").toInt(), 2900);
}

TEST(MdbImportCli, TextsFromOutsideReachTheTerminalWithoutControlCharacters) {
    QTemporaryDir dir;
    const auto run = testsupport::cli(
        {"import-mdb", dir.filePath("\x1b[2Jshop.mdb"), "--db", dir.filePath("a.db")});
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(run.err.contains(u'\x1b')) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("\\u001b[2Jshop.mdb")) << run.err.toStdString();
}

TEST(MdbImportCli, ABadFileIsRefusedWithItsReason) {
    QTemporaryDir dir;
    const auto run =
        testsupport::cli({"import-mdb", fixture("not_access.mdb"), "--home", dir.filePath("shop")});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("不是 Access 数据库文件")))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("shop/data/data.db")));
}

}  // namespace
