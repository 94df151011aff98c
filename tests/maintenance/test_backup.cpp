// Backup and restore: the round trip, files that must be refused, writers during a backup, and
// a database another program holds.
#include <QRandomGenerator>
#include <QThread>
#include <atomic>
#include <thread>

#include "data/maintenance/backup.h"
#include "data/maintenance/ttk_archive.h"
#include "shop_fixture.h"

namespace {

// Passed to RestoreShop as the way to open the restored database again.
void openAsTheProgramDoes(data::Database& db, const QString& path) {
    data::openShopDatabase(db, path);
}

// The fixed seed gives the same bytes on every run, so a failure repeats.
QByteArray randomBytes(int size) {
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator gen(7);
    for (char& c : b) c = char(gen.bounded(256));
    return b;
}

// Open errors are ignored here, so a file that can't be read gives empty bytes.
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& content) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(content);
}

class BackupTest : public testsupport::ShopTest {
  protected:
    // Covers rows in three tables, a text file, a large picture, a nested file and an empty
    // folder. folders() records folders with a trailing slash, so the empty folder must survive
    // the round trip too.
    void fill() {
        db.exec("insert into khinfo (编号, 客户名称) values ('KH000001', '张三')");
        db.exec(
            "insert into spinfo (bianhao, mingcheng, kucun, AvgPrice) values "
            "('CP000001', '铅笔', 7, 1.25)");
        db.exec(
            "insert into xf (luishuihao, chanpinbianhao, xiaoshoushuliang, xiaojijine) values "
            "('SF250101000001', 'CP000001', 2, 3.5)");
        writeFile("txt/note.txt", QStringLiteral("进货：复印纸 20 包").toUtf8());
        writeFile(QStringLiteral("chanpin/铅笔.jpg"), randomBytes(300000));
        writeFile("chanpin/sub/b.png", "png");
        QDir().mkpath(home + "/chanpin/empty");
    }
    QString backupFile() const { return dir.filePath("shop-backup.ttk"); }
    data::RestoreOutcome restore(const QString& file) {
        return data::RestoreShop(db, home, file, openAsTheProgramDoes);
    }
};

// Progress must never go down and must end at 100, and no ".part" file may remain. The changes
// made after the backup must then be undone by the restore and kept in keptFolder.
TEST_F(BackupTest, BackupThenRestore_GivesBackTheSameRowsAndFolders_AndKeepsWhatItReplaced) {
    fill();
    const QString rowsBefore = rows();
    const auto foldersBefore = folders();
    std::vector<int> seen;
    data::BackupShop(home, backupFile(), [&](int p) { seen.push_back(p); });
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);
    EXPECT_FALSE(QFileInfo::exists(backupFile() + ".part"));

    db.exec("delete from khinfo");
    db.exec("insert into khinfo (编号, 客户名称) values ('KH000002', '李四')");
    QFile::remove(home + "/txt/note.txt");
    writeFile("chanpin/new.jpg", "after the backup");
    const QString rowsReplaced = rows();

    const data::RestoreOutcome out = restore(backupFile());
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(db.path(), data::shopDatabasePath(home));
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_EQ(folders(), foldersBefore);

    // What the restore replaced can be gone back to.
    data::Database kept;
    // The kept folder holds the database and folders exactly as they were just before the restore.
    // note.txt had been deleted by then, so it must be absent there.
    kept.open(out.keptFolder + "/data.db");
    EXPECT_EQ(rows(kept), rowsReplaced);
    EXPECT_EQ(readAll(out.keptFolder + "/chanpin/new.jpg"), "after the backup");
    EXPECT_FALSE(QFileInfo::exists(out.keptFolder + "/txt/note.txt"));
    // Nothing of the work is left behind but the kept folder.
    for (const QString& entry : shopEntries())
        EXPECT_FALSE(entry.startsWith(".")) << entry.toStdString();
}

struct Damage {
    const char* name;
    std::function<void(QByteArray&)> apply;
    const char* message;
};

class DamagedBackup : public BackupTest, public ::testing::WithParamInterface<Damage> {};

// KH000002 is added after the backup, so any restore that did happen would show in the rows. Every
// damaged file must throw SqlError with its message fragment, and must leave the database open and
// the rows, folders, names and file bytes unchanged.
TEST_P(DamagedBackup, IsRefusedWithAClearMessage_AndNothingChanges) {
    fill();
    data::BackupShop(home, backupFile());
    QByteArray bytes = readAll(backupFile());
    GetParam().apply(bytes);
    const QString damaged = dir.filePath("damaged.ttk");
    writeAll(damaged, bytes);

    db.exec("insert into khinfo (编号, 客户名称) values ('KH000002', '李四')");
    const QString rowsBefore = rows();
    const auto foldersBefore = folders();
    const QStringList entriesBefore = shopEntries();
    const QByteArray fileBefore = readAll(data::shopDatabasePath(home));
    try {
        restore(damaged);
        FAIL() << "the damaged file was restored";
    } catch (const data::SqlError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().message)))
            << e.message().toStdString();
    }
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_EQ(folders(), foldersBefore);
    EXPECT_EQ(shopEntries(), entriesBefore);
    EXPECT_EQ(readAll(data::shopDatabasePath(home)), fileBefore);
}

// Offsets are counted in bytes: 17 falls in the header, 8 is set to 2 to give a format version of
// 2, and a cut at 20 stops inside the header.
INSTANTIATE_TEST_SUITE_P(
    Backups, DamagedBackup,
    ::testing::Values(
        Damage{"ByteFlippedInTheDatabase", [](QByteArray& b) { b[b.size() / 3] ^= 0x20; },
               "已损坏"},
        Damage{"ByteFlippedInThePictures", [](QByteArray& b) { b[b.size() - 5000] ^= 0x01; },
               "已损坏"},
        Damage{"ByteFlippedInTheHeader", [](QByteArray& b) { b[17] ^= 0x01; }, "已损坏"},
        Damage{"LastByteFlipped", [](QByteArray& b) { b[b.size() - 1] ^= 0x80; }, "已损坏"},
        Damage{"Truncated", [](QByteArray& b) { b.truncate(b.size() * 2 / 3); }, "不完整"},
        Damage{"CutInsideTheHeader", [](QByteArray& b) { b.truncate(20); }, "不完整"},
        Damage{"BytesAppended", [](QByteArray& b) { b.append("tail"); }, "已损坏"},
        Damage{"TextFileRenamed",
               [](QByteArray& b) { b = QStringLiteral("这是一份文本文件。\n").toUtf8(); },
               "不是本系统的备份文件"},
        Damage{"EmptyFile", [](QByteArray& b) { b.clear(); }, "不是本系统的备份文件"},
        Damage{"NewerFormatVersion", [](QByteArray& b) { b[8] = 2; }, "格式版本是 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of the right form whose names would lead out of the shop's folders.
TEST_F(BackupTest, EntryNamesLeadingOutOfTheShopFolders_AreRefused) {
    // Each crafted file is a valid database snapshot plus one entry named with "..", an absolute
    // path, or a path under rm rather than txt or chanpin. Every one must be refused before
    // anything in the shop folder changes.
    fill();
    const QString snapshot = dir.filePath("snapshot.db");
    ASSERT_TRUE(QFile::copy(data::shopDatabasePath(home), snapshot));
    writeAll(dir.filePath("evil.txt"), "x");
    for (const QString& name :
         {QStringLiteral("../outside.txt"), QStringLiteral("txt/../../outside.txt"),
          QStringLiteral("rm/replaced.fr3"), QStringLiteral("/tmp/outside.txt")}) {
        const QString crafted = dir.filePath("crafted.ttk");
        {
            data::ttk::Writer w(crafted);
            w.addFile(data::ttk::EntryKind::Database, "data.db", snapshot);
            w.addFile(data::ttk::EntryKind::File, name, dir.filePath("evil.txt"));
            w.finish();
        }
        const QStringList entriesBefore = shopEntries();
        EXPECT_THROW(restore(crafted), data::SqlError) << name.toStdString();
        EXPECT_EQ(shopEntries(), entriesBefore);
        EXPECT_FALSE(QFileInfo::exists(home + "/outside.txt"));
        EXPECT_FALSE(QFileInfo::exists(home + "/rm/replaced.fr3"));
    }
}

// 60000 rows, each with a 300-character note, make the snapshot take several steps. A second
// thread meanwhile commits documents of five xf rows plus a stock decrease of 5, one transaction
// each. The callback sleeps during the snapshot's progress so that commits land while it runs.
TEST_F(BackupTest, BackupWhileAnotherConnectionWrites_RestoresToAConsistentDatabase) {
    // Large enough that the snapshot is copied in several steps.
    db.execNative(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
        "INSERT INTO xf (luishuihao, chanpinbianhao, xiaoshoushuliang, beizhu) "
        "SELECT 'OLD' || i, 'CP000001', 1, printf('%.300c', 'x') FROM n");
    db.exec("insert into spinfo (bianhao, kucun) values ('CP000002', 1000000)");

    // The till of another program: documents of five lines and their stock, one transaction each.
    std::atomic<bool> stop{false};
    std::atomic<int> committed{0};
    std::thread till([&] {
        data::Database w;
        w.open(data::shopDatabasePath(home));
        for (int doc = 1; !stop; ++doc) {
            data::Transaction tx(w);
            for (int line = 0; line < 5; ++line)
                w.exec(
                    "insert into xf (luishuihao, chanpinbianhao, xiaoshoushuliang) values "
                    "(:n, 'CP000002', 1)",
                    {{"n", QStringLiteral("W%1").arg(doc)}});
            w.exec("update spinfo set kucun = kucun - 5 where bianhao = 'CP000002'");
            tx.commit();
            ++committed;
        }
    });
    while (committed == 0) QThread::msleep(1);
    int duringSnapshot = 0;
    data::BackupShop(home, backupFile(), [&](int p) {
        if (p >= 25) return;  // the first quarter is the snapshot
        const int before = committed;
        QThread::msleep(40);
        duringSnapshot += committed - before;
    });
    stop = true;
    till.join();
    EXPECT_GT(duringSnapshot, 0) << "no document was written while the snapshot was taken";

    restore(backupFile());
    // A document caught half-written would have fewer than five rows, so the count of such
    // documents must be 0.
    EXPECT_EQ(
        db.scalar("select count(*) from (select luishuihao from xf where luishuihao like 'W%' "
                  "group by luishuihao having count(*) <> 5)")
            .toInt(),
        0);
    const int documents = db.scalar(
                                "select count(*) from (select distinct luishuihao from xf where "
                                "luishuihao like 'W%')")
                              .toInt();
    EXPECT_GT(documents, 0);
    // The stock must match the documents present. For example, 40 documents give 1000000 - 200 =
    // 999800.
    EXPECT_EQ(db.scalar("select kucun from spinfo where bianhao = 'CP000002'").toInt(),
              1000000 - 5 * documents);
    EXPECT_EQ(db.queryNative("PRAGMA integrity_check").text(0, 0), "ok");
}

// Another program reading keeps committed rows in the WAL, where the file alone does not hold
// them: the backup must still carry them.
TEST_F(BackupTest, RowsOnlyInTheWal_AreInTheBackup) {
    fill();
    data::Database reader;
    reader.open(data::shopDatabasePath(home));
    db.exec("insert into khinfo (编号, 客户名称) values ('KH000009', '赵六')");
    reader.execNative("BEGIN");
    reader.scalar("select count(*) from khinfo");  // holds the WAL from here
    db.exec("insert into khinfo (编号, 客户名称) values ('KH000010', '钱七')");
    // Checks that the second row really sits in the WAL before the backup runs.
    ASSERT_GT(QFileInfo(data::shopDatabasePath(home) + "-wal").size(), 0);
    data::BackupShop(home, backupFile());
    reader.execNative("COMMIT");
    reader.close();
    const QString rowsBefore = rows();
    db.exec("delete from khinfo");
    restore(backupFile());
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_EQ(
        db.scalar("select count(*) from khinfo where 编号 in ('KH000009', 'KH000010')").toInt(), 2);
}

// other keeps its connection open through the restore. The restore must throw with a message about
// the other program and must replace nothing.
TEST_F(BackupTest, DatabaseHeldByAnotherProgram_StopsTheRestoreBeforeAnythingIsReplaced) {
    fill();
    data::BackupShop(home, backupFile());
    data::Database other;
    other.open(data::shopDatabasePath(home));
    other.exec("insert into khinfo (编号, 客户名称) values ('KH000003', '王五')");
    const QString rowsBefore = rows();
    const QStringList entriesBefore = shopEntries();
    try {
        restore(backupFile());
        FAIL() << "restored under another program's feet";
    } catch (const data::SqlError& e) {
        EXPECT_TRUE(e.message().contains("其他程序")) << e.message().toStdString();
    }
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_EQ(shopEntries(), entriesBefore);
}

// ".ttk" is added only when it is absent, and an existing extension is matched without regard to
// case.
TEST(BackupPaths, ChosenNameGetsTheExtensionOnce) {
    EXPECT_EQ(data::BackupPathFor("abc"), "abc.ttk");
    EXPECT_EQ(data::BackupPathFor("/media/usb/周一"), "/media/usb/周一.ttk");
    EXPECT_EQ(data::BackupPathFor("abc.ttk"), "abc.ttk");
    EXPECT_EQ(data::BackupPathFor("ABC.TTK"), "ABC.TTK");
}

// Empty or blank text means no file was chosen, while a missing path or a folder counts as not
// found.
TEST(BackupPaths, RestorePathMustNameAnExistingFile) {
    EXPECT_EQ(data::CheckRestorePath(""), data::NoBackupChosenText);
    EXPECT_EQ(data::CheckRestorePath("   "), data::NoBackupChosenText);
    EXPECT_EQ(data::CheckRestorePath("/nonexistent/x.ttk"), data::BackupNotFoundText);
    EXPECT_EQ(data::CheckRestorePath("/tmp"), data::BackupNotFoundText);
}

}  // namespace
