// Opening files: what counts as a new shop database, foreign files left unwritten, read-only media.
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "data/database.h"
#include "data/schema.h"

namespace {

QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const data::SqlError& e) {
        return e.message();
    }
    return {};
}

QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "(missing)";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Runs SQL on a file through SQLite itself, as another program would.
void sqliteRun(const QString& path, const char* sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

// The states a first start can leave behind when it is cut short.
struct Leftover {
    const char* name;
    std::function<void(const QString& path)> make;
};

class InterruptedFirstStart : public ::testing::TestWithParam<Leftover> {};

}  // namespace

TEST_P(InterruptedFirstStart, NextOpenBuildsTheWholeSchema) {
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    GetParam().make(path);
    data::Database db;
    EXPECT_TRUE(data::openShopDatabase(db, path));
    EXPECT_TRUE(db.hasTable("khinfo"));
    EXPECT_TRUE(db.hasTable("xf"));
    EXPECT_EQ(db.queryNative("PRAGMA user_version").integer(0, 0), data::SchemaVersion);
    EXPECT_EQ(db.queryNative("PRAGMA journal_mode").text(0, 0), "wal");
    db.close();
    EXPECT_FALSE(data::openShopDatabase(db, path));  // set up now: not built again
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, InterruptedFirstStart,
    ::testing::Values(
        Leftover{"EmptyFile",
                 [](const QString& path) {
                     QFile f(path);
                     ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                 }},
        // Killed after the journal switch, before the schema: a header and nothing else.
        Leftover{"HeaderOnly",
                 [](const QString& path) { sqliteRun(path, "PRAGMA journal_mode=WAL"); }},
        // Killed in the middle of the schema's transaction: a hot journal to roll back.
        Leftover{"HalfWrittenSchema",
                 [](const QString& path) {
                     const pid_t child = fork();
                     if (child == 0) {
                         sqlite3* h = nullptr;
                         sqlite3_open(path.toUtf8().constData(), &h);
                         sqlite3_exec(h, "BEGIN; CREATE TABLE users(a); CREATE TABLE spinfo(b);",
                                      nullptr, nullptr, nullptr);
                         for (int i = 0; i < 200; ++i)
                             sqlite3_exec(h,
                                          "CREATE TABLE IF NOT EXISTS big(x); "
                                          "INSERT INTO big VALUES (zeroblob(4000))",
                                          nullptr, nullptr, nullptr);
                         _exit(0);  // no commit, no close: as a kill -9 leaves it
                     }
                     int status = 0;
                     waitpid(child, &status, 0);
                     ASSERT_TRUE(QFile::exists(path + "-journal"));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShopDatabase, AFileOfAnotherProgramIsRefusedAndLeftUnchanged) {
    QTemporaryDir dir;
    const QString path = dir.filePath("other.db");
    sqliteRun(path, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES ('keep me')");
    const QByteArray before = digest(path);
    data::Database db;
    EXPECT_TRUE(errorOf([&] { data::openShopDatabase(db, path); }).contains("不是本系统的数据库"));
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(digest(path), before);
    EXPECT_FALSE(QFile::exists(path + "-wal"));
}

// Merely opening and reading a file writes nothing to it: not the journal mode, not a header.
TEST(DatabaseOpen, OpeningAndReadingWritesNothing) {
    QTemporaryDir dir;
    const QString foreign = dir.filePath("foreign.db");
    sqliteRun(foreign, "CREATE TABLE t(a); INSERT INTO t VALUES (1)");
    const QString empty = dir.filePath("empty.db");
    QFile(empty).open(QIODevice::WriteOnly);
    for (const QString& path : {foreign, empty}) {
        const QByteArray before = digest(path);
        data::Database db;
        db.open(path);
        db.tables();
        db.close();
        EXPECT_EQ(digest(path), before) << path.toStdString();
    }
    EXPECT_EQ(QFile(empty).size(), 0);
}

// A shop database on a read-only mount (a backup disc, a write-protected stick) can be read;
// a write says the file is read-only. Runs in a child with a private mount namespace, where a
// read-only bind mount stands for the media; skipped where the system allows no such mount.
TEST(DatabaseOpen, AFileOnReadOnlyMediaIsReadAndWritesSaySo) {
    QTemporaryDir dir;
    const QString media = dir.filePath("media");
    QDir().mkpath(media);
    const QString path = media + "/data.db";
    {
        data::Database db;
        data::openShopDatabase(db, path);  // a WAL file, as every shop database is
        db.exec("insert into khinfo (编号) values ('KH000001')");
    }
    ASSERT_FALSE(QFile::exists(path + "-shm"));  // the last close removed it
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        auto report = [&](int code, const QString& text) {
            const QByteArray bytes = text.toUtf8();
            (void)!write(pipeFds[1], bytes.constData(), bytes.size());
            _exit(code);
        };
        const QByteArray m = QFile::encodeName(media);
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
            mount(m.constData(), m.constData(), nullptr, MS_BIND, nullptr) ||
            mount(nullptr, m.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr))
            report(77, "no mount namespace");
        try {
            data::Database db;
            db.open(path);
            if (!db.isReadOnly()) report(1, "not opened read-only");
            const int n = db.scalar("select count(*) from khinfo").toInt();
            if (n != 1) report(1, QStringLiteral("read %1 rows").arg(n));
            const QString err = errorOf([&] { db.exec("delete from khinfo"); });
            if (!err.contains("只读")) report(1, "write said: " + err);
        } catch (const data::SqlError& e) {
            report(1, e.message());
        }
        report(0, {});
    }
    close(pipeFds[1]);
    QByteArray said;
    char buf[512];
    for (ssize_t got; (got = read(pipeFds[0], buf, sizeof buf)) > 0;) said.append(buf, got);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << said.toStdString();
    EXPECT_EQ(WEXITSTATUS(status), 0) << said.toStdString();
}
