// The database layer: opening files, parameters, transactions, typed reads, ALTER COLUMN.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <limits>

#include "data/database.h"
#include "data/schema.h"
#include "support/test_db.h"

using data::Money;
using testsupport::DbTest;

namespace {

// Runs f and returns the message of any data::SqlError it throws, or an empty string when it
// throws nothing; other exception types are not caught. Tests look for one key word in that
// message.
QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const data::SqlError& e) {
        return e.message();
    }
    return {};
}

}  // namespace

// Three files that cannot be used: one that does not exist, one that is not a database, and one
// the user may only read.
TEST(DatabaseOpen, RefusesFilesItCannotUseWithAClearMessage) {
    QTemporaryDir dir;
    data::Database db;
    EXPECT_TRUE(errorOf([&] { db.open(dir.filePath("missing.db")); }).contains("不存在"));

    QFile junk(dir.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' carry no SQLite header, so the open fails and the Database stays closed.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_TRUE(errorOf([&] { db.open(junk.fileName()); }).contains("不是数据库"));
    EXPECT_FALSE(db.isOpen());

    const QString ro = dir.filePath("ro.db");
    // Without the second argument a missing file is refused, as shown above; with true the file is
    // made.
    db.open(ro, true);
    db.execNative("CREATE TABLE t(a)");
    db.close();
    QFile::setPermissions(ro, QFile::ReadOwner);
    // Root may write any file, so the check only means something for other users.
    if (::geteuid() != 0) {
        db.open(ro);  // read-only files are opened for reading
        EXPECT_TRUE(db.isReadOnly());
        EXPECT_TRUE(errorOf([&] { db.exec("insert into t values (1)"); }).contains("只读"));
    }
}

TEST(DatabaseOpen, ReportsAFileLockedByAnotherProgram) {
    QTemporaryDir dir;
    const QString path = dir.filePath("locked.db");
    data::Database first;
    first.open(path, true);
    first.execNative("CREATE TABLE t(a)");
    first.close();
    // Another connection holding an exclusive lock stands for another program.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    // The exclusive locking mode together with an open write transaction keeps the file locked
    // until the ROLLBACK below, so the second open meets the lock.
    ASSERT_EQ(sqlite3_exec(
                  other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO t VALUES(1);",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    data::Database second;
    EXPECT_TRUE(errorOf([&] { second.open(path); }).contains("其他程序"));
    // The lock is released and the raw connection closed before the temporary folder is removed.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(DbTest, DatabaseUsesWalAndFullSync) {
    data::Database other;  // the fixture turns syncing off for speed; a new connection has it on
    other.open(db.path());
    EXPECT_EQ(other.queryNative("PRAGMA journal_mode").text(0, 0), "wal");
    // In SQLite, synchronous 2 is FULL.
    EXPECT_EQ(other.queryNative("PRAGMA synchronous").integer(0, 0), 2);
}

// Placeholder names match their bindings without regard to case (":No" takes "no", ":riqi" takes
// "RIQI"), and so do column names in the typed reads.
TEST_F(DbTest, ParametersBindByTypeAndNameWithoutRegardToCase) {
    db.exec(
        "insert into xf (luishuihao, riqi, xiaoshoushuliang, xiaojijine, beizhu) "
        "values (:No, :riqi, :qty, :amount, :note)",
        {{"no", "SF1"},
         {"RIQI", QDate(2024, 3, 5)},
         {"qty", 3},
         {"amount", *Money::parse(u"1.23456")},
         {"note", "it's \"quoted\""}});
    // Binding "sf1" still finds "SF1", since text compares without regard to case.
    const auto rs = db.query("select * from xf where luishuihao = :n", {{"n", "sf1"}});
    ASSERT_EQ(rs.rowCount(), 1);
    // A QDate goes in and comes back as ISO text.
    EXPECT_EQ(rs.text(0, u"riqi"), "2024-03-05");
    EXPECT_EQ(rs.integer(0, u"XIAOSHOUSHULIANG"), 3);
    EXPECT_EQ(rs.money(0, u"xiaojijine"), *Money::parse(u"1.2346"));  // four decimals kept
    EXPECT_EQ(rs.text(0, u"beizhu"), "it's \"quoted\"");
    EXPECT_EQ(rs.columnKind(rs.columnIndex(u"xiaojijine")), data::ResultSet::ColumnKind::Money);
    // zhiyuanbianhao was never given a value, so it reads as null.
    EXPECT_TRUE(rs.isNull(0, u"zhiyuanbianhao"));
}

// A placeholder with no binding, and a binding with no placeholder, both throw, and the message
// names ":n".
TEST_F(DbTest, MissingOrUnknownParametersAreErrorsNotSilentNulls) {
    EXPECT_TRUE(
        errorOf([&] { db.query("select * from xf where luishuihao = :n"); }).contains(":n"));
    EXPECT_TRUE(errorOf([&] { db.query("select * from xf", {{"n", 1}}); }).contains(":n"));
}

TEST_F(DbTest, EngineErrorsCarryTheEngineMessage) {
    EXPECT_TRUE(errorOf([&] { db.query("select nosuchcolumn from xf"); }).contains("nosuchcolumn"));
    EXPECT_TRUE(
        errorOf([&] { db.exec("insert into nosuchtable values (1)"); }).contains("nosuchtable"));
}

// A Transaction destroyed without commit rolls back only what was done since it began: the inner
// one drops SZ2, the outer commit keeps SZ1, and the dropped one discards SZ3.
TEST_F(DbTest, NestedTransactionsRollBackOnlyTheirOwnPart) {
    {
        data::Transaction outer(db);
        db.exec("insert into item (bianhao) values ('SZ1')");
        {
            data::Transaction inner(db);
            db.exec("insert into item (bianhao) values ('SZ2')");
        }  // rolled back
        outer.commit();
    }
    {
        data::Transaction dropped(db);
        db.exec("insert into item (bianhao) values ('SZ3')");
    }
    const auto rs = db.query("select bianhao from item order by bianhao");
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text(0, 0), "SZ1");
    EXPECT_FALSE(db.inTransaction());
}

// Both = and LIKE ignore case, and so do the table and column names.
TEST_F(DbTest, TextComparesWithoutRegardToCase) {
    db.exec("insert into spinfo (bianhao, mingcheng) values ('CP000001', 'Pencil HB')");
    EXPECT_EQ(db.scalar("select count(*) from spinfo where mingcheng = 'pencil hb'").toInt(), 1);
    EXPECT_EQ(db.scalar("select count(*) from SPINFO where BianHao like 'cp%'").toInt(), 1);
}

// ALTER COLUMN is not part of SQLite's own ALTER TABLE; here it must keep existing rows, leave at
// least five indexes on xf, and give the column its new default.
TEST_F(DbTest, AlterColumnKeepsRowsAndIndexesAndSetsTheNewDefault) {
    db.exec("insert into xf (luishuihao, posDiscount) values ('SF1', 0.25)");
    db.exec("ALTER TABLE xf ALTER COLUMN weixiufei Double default 7");
    db.exec("insert into xf (luishuihao) values ('SF2')");
    const auto rs =
        db.query("select luishuihao, posDiscount, weixiufei from xf order by luishuihao");
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_DOUBLE_EQ(rs.value(0, 1).toDouble(), 0.25);
    // SF2 was inserted after the change without weixiufei, so it takes the new default 7.
    EXPECT_EQ(rs.value(1, 2).toDouble(), 7.0);
    const auto idx =
        db.queryNative("select count(*) from sqlite_schema where type='index' and tbl_name='xf'");
    EXPECT_GE(idx.integer(0, 0), 5);
    EXPECT_TRUE(
        errorOf([&] { db.exec("ALTER TABLE xf ALTER COLUMN nosuch Integer"); }).contains("nosuch"));
}

// The hook is set after the fixture's open, so only the two reopens count.
TEST_F(DbTest, ReopenRunsTheAfterConnectHookEachTime) {
    int connects = 0;
    const QString path = db.path();
    db.setAfterConnect([&](data::Database&) { ++connects; });
    db.reopen(path);
    db.reopen(path);
    EXPECT_EQ(connects, 2);
    EXPECT_TRUE(db.isOpen());
}

TEST_F(DbTest, StatementCacheKeepsTheStatementsInUseWhenAdHocOnesOverflowIt) {
    // sqlite3_next_stmt walks every statement still prepared on the connection, so this lists the
    // SQL text of what the cache holds.
    auto cached = [&] {
        QStringList texts;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s;
             s = sqlite3_next_stmt(db.handle(), s))
            texts << QString::fromUtf8(sqlite3_sql(s)).toLower();
        return texts;
    };
    const QString everyday = "select count(*) from spinfo where bianhao = :b";
    // 5000 distinct ad-hoc statements overflow the cache, while the everyday query runs 50 times
    // among them, once every 100 iterations.
    for (int i = 0; i < 5000; ++i) {
        if (i % 100 == 0) db.scalar(everyday, {{"b", "CP1"}});
        db.scalar(QString("select %1").arg(i));
    }
    const QStringList texts = cached();
    // The cache keeps at most 2000 statements, and the everyday query appears in it once, reused
    // rather than prepared again.
    EXPECT_LE(texts.size(), 2000);
    EXPECT_EQ(texts.filter("from spinfo where bianhao").size(), 1);
    // The newest ad-hoc statements stay too; the oldest are gone.
    EXPECT_TRUE(texts.contains("select 4999"));
    EXPECT_FALSE(texts.contains("select 0"));
}

// Each kind of value the database holds comes back as it went in, also where a column mixes
// kinds and where the same text repeats.
TEST_F(DbTest, EveryKindOfValueReadsBackUnchanged) {
    // Column x has no declared type, so it keeps whatever kind each row puts in: integer, text,
    // real, null or empty text.
    db.execNative("create table kinds (t TEXT, i INTEGER, m CURRENCY, d DATE, x)");
    // 5000 repeats of three characters give a 15000-character text.
    const QString longText = QString("长文字").repeated(5000);
    struct Row {
        QVariant t, i, m, d, x;
    };
    const std::vector<Row> rows{
        {QString("铅笔 HB"), qint64(42), QVariant::fromValue(Money::fromUnits(123456)),
         QDate(2024, 3, 5), qint64(7)},
        {QString("铅笔 HB"), std::numeric_limits<qint64>::min(),
         QVariant::fromValue(Money::fromUnits(-5)), QDate(1999, 12, 31), QString("文字")},
        {QString(""), qint64(0), QVariant::fromValue(Money()), QVariant(), 2.5},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {longText, std::numeric_limits<qint64>::max(), QVariant::fromValue(Money::fromYuan(-90000)),
         QDate(2026, 12, 13), QString("")},
    };
    for (const Row& r : rows)
        db.exec("insert into kinds (t, i, m, d, x) values (:t, :i, :m, :d, :x)",
                {{"t", r.t}, {"i", r.i}, {"m", r.m}, {"d", r.d}, {"x", r.x}});
    const data::ResultSet rs = db.query("select t, i, m, d, x from kinds order by rowid");
    ASSERT_EQ(rs.rowCount(), int(rows.size()));
    for (int r = 0; r < rs.rowCount(); ++r) {
        const Row& in = rows[size_t(r)];
        SCOPED_TRACE(r);
        // Row 2 holds an empty string and row 3 a null; isNull must tell them apart.
        EXPECT_EQ(rs.isNull(r, 0), in.t.isNull());
        EXPECT_EQ(rs.value(r, 0), in.t);
        EXPECT_EQ(rs.value(r, 1), in.i);
        EXPECT_EQ(rs.integer(r, 1), in.i.toLongLong());
        EXPECT_EQ(rs.value(r, 2), in.m);
        EXPECT_EQ(rs.money(r, 2), in.m.value<Money>());
        EXPECT_EQ(rs.date(r, 3), in.d.toDate());
        EXPECT_EQ(rs.isNull(r, 3), in.d.isNull());
        EXPECT_EQ(rs.value(r, 4), in.x);
        // The type is compared too, so an integer 7 that came back as 7.0 or "7" would fail.
        EXPECT_EQ(rs.value(r, 4).typeId(), in.x.typeId());
    }
}

TEST_F(DbTest, FirstRowsSayWhetherTheStatementHasMore) {
    db.execNative("create table n (x integer)");
    for (int i = 1; i <= 5; ++i) db.exec("insert into n (x) values (:x)", {{"x", i}});
    struct Case {
        int maxRows;
        int rows;
        bool complete;
    };
    // Of the five rows, asking for 3 or 4 leaves more unread (not complete); asking for exactly 5
    // or for 9 reads them all (complete); asking for 0 gives no rows and counts as not complete.
    for (const Case c : {Case{3, 3, false}, Case{4, 4, false}, Case{5, 5, true}, Case{9, 5, true},
                         Case{0, 0, false}}) {
        SCOPED_TRACE(c.maxRows);
        // Starts at the opposite of the expected answer, so the check proves queryFirstRows writes
        // it.
        bool complete = !c.complete;
        const data::ResultSet rs =
            db.queryFirstRows("select x from n order by x", {}, c.maxRows, &complete);
        EXPECT_EQ(rs.rowCount(), c.rows);
        EXPECT_EQ(complete, c.complete);
        for (int r = 0; r < rs.rowCount(); ++r) EXPECT_EQ(rs.integer(r, 0), r + 1);
    }
    // The statement was reset: the next full read starts from its first row.
    EXPECT_EQ(db.query("select x from n order by x").rowCount(), 5);
}
