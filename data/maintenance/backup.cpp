// Backup through SQLite's online backup API into a snapshot file, then packing; restore by
// unpacking beside, checking, and renaming into place.
#include "data/maintenance/backup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>
#include <map>
#include <memory>

#include "data/maintenance/ttk_archive.h"
#include "data/maintenance/upgrade.h"
#include "data/shop_folder.h"

namespace data {

namespace {

const QString kDatabaseEntry = QStringLiteral("data.db");

// ---------------------------------------------------------------------------------------------
// Small helpers over raw SQLite handles and the file system.

struct CloseHandle {
    void operator()(sqlite3* h) const { sqlite3_close_v2(h); }
};
using Handle = std::unique_ptr<sqlite3, CloseHandle>;

Handle openRaw(const QString& target, int flags) {
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(target.toUtf8().constData(), &h, flags, nullptr);
    Handle handle(h);
    if (rc != SQLITE_OK)
        throw SqlError(QStringLiteral("无法打开数据库文件 %1: %2")
                           .arg(target, h ? QString::fromUtf8(sqlite3_errmsg(h))
                                          : QString::fromUtf8(sqlite3_errstr(rc))));
    sqlite3_busy_timeout(h, 10000);
    return handle;
}

void execRaw(sqlite3* h, const char* sql) {
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw SqlError(QString::fromUtf8(sqlite3_errmsg(h)));
}

// Forces a file's or a folder's contents (a folder's: its names) to the disk.
void syncPath(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void renameOrFail(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw SqlError(QStringLiteral("无法把 %1 改名为 %2: %3")
                           .arg(from, to, QString::fromLocal8Bit(strerror(errno))));
}

// A snapshot of the database at one moment: a read transaction is held on the source for the
// whole copy, so that writers on other connections (in WAL mode they go on working) never show
// half in it, and the copy does not start over when they commit.
void snapshot(const QString& source, const QString& target, const PercentProgress& progress) {
    if (!QFileInfo(source).isFile())
        throw SqlError(QStringLiteral("数据库文件不存在: %1").arg(source));
    Handle src = openRaw(source, SQLITE_OPEN_READONLY);
    execRaw(src.get(), "BEGIN");
    execRaw(src.get(), "SELECT count(*) FROM sqlite_schema");
    Handle dst = openRaw(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // A scratch file: it needs no journal and no syncs; the packed file is synced instead.
    execRaw(dst.get(), "PRAGMA journal_mode=OFF");
    execRaw(dst.get(), "PRAGMA synchronous=OFF");
    sqlite3_backup* copy = sqlite3_backup_init(dst.get(), "main", src.get(), "main");
    if (!copy) throw SqlError(QString::fromUtf8(sqlite3_errmsg(dst.get())));
    int rc = SQLITE_OK;
    while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        rc = sqlite3_backup_step(copy, 4096);
        const int total = sqlite3_backup_pagecount(copy);
        if (progress && total > 0)
            progress(int(100.0 * (total - sqlite3_backup_remaining(copy)) / total));
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(20);
    }
    sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE)
        throw SqlError(
            QStringLiteral("备份数据库出错: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))));
    execRaw(src.get(), "COMMIT");
}

// The database read straight from its own file under a read transaction, when that transaction
// sees nothing in a WAL: then the file holds exactly the transaction's pages, and no checkpoint
// can write into it until the transaction ends, while other connections go on committing to the
// WAL. The pages are read through SQLite's own handle of the file, never a second descriptor,
// whose closing would drop the locks this process holds on the file.
class DirectRead {
  public:
    // Nothing when the database cannot be read this way just now (a busy WAL, read-only media);
    // the caller then copies it through the backup API.
    static std::unique_ptr<DirectRead> open(const QString& source) {
        sqlite3* raw = nullptr;
        // Read-write only so that the WAL can be moved into the file first; nothing is written.
        if (sqlite3_open_v2(source.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            sqlite3_close_v2(raw);
            return nullptr;
        }
        std::unique_ptr<DirectRead> r(new DirectRead(Handle(raw)));
        sqlite3* h = r->db_.get();
        sqlite3_busy_timeout(h, 2000);
        sqlite3_exec(h, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        if (sqlite3_exec(h, "BEGIN; SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            return nullptr;
        // Frames in the transaction's view keep the WAL from being emptied while it lasts: an
        // empty WAL now means the view is the file alone.
        const QFileInfo wal(source + QStringLiteral("-wal"));
        if (wal.exists() && wal.size() > 0) return nullptr;
        const qint64 pages = r->pragma("PRAGMA page_count");
        const qint64 pageSize = r->pragma("PRAGMA page_size");
        if (pages <= 0 || pageSize <= 0) return nullptr;
        r->size_ = pages * pageSize;
        if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &r->file_) != SQLITE_OK ||
            !r->file_ || !r->file_->pMethods)
            return nullptr;
        return r;
    }

    ~DirectRead() { sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr); }

    qint64 size() const { return size_; }

    qint64 read(char* buffer, qint64 size) {
        const qint64 n = qMin(size, size_ - offset_);
        if (n <= 0) return 0;
        if (file_->pMethods->xRead(file_, buffer, int(n), offset_) != SQLITE_OK)
            throw SqlError(QStringLiteral("读取数据库文件出错"));
        offset_ += n;
        return n;
    }

  private:
    explicit DirectRead(Handle db) : db_(std::move(db)) {}

    qint64 pragma(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        qint64 value = -1;
        if (sqlite3_prepare_v2(db_.get(), sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return value;
    }

    Handle db_;
    sqlite3_file* file_ = nullptr;
    qint64 size_ = 0;
    qint64 offset_ = 0;
};

// The files and folders of the backed-up folders, by name relative to the shop folder. Links are
// not followed: a backup holds the shop's own files only.
struct FolderContent {
    QStringList folders;
    std::map<QString, qint64> files;  // name → size
    qint64 bytes = 0;
};

FolderContent folderContent(const QString& home) {
    FolderContent c;
    const QDir root(home);
    for (const QString& folder : BackedUpFolders()) {
        const QString top = root.filePath(folder);
        const QFileInfo info(top);
        if (!info.isDir() || info.isSymLink()) continue;
        c.folders << folder;
        QDirIterator it(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo f = it.fileInfo();
            if (f.isSymLink()) continue;
            const QString name = root.relativeFilePath(f.filePath());
            if (f.isDir()) {
                c.folders << name;
            } else if (f.isFile()) {
                c.files[name] = f.size();
                c.bytes += f.size();
            }
        }
    }
    c.folders.sort();
    return c;
}

// ---------------------------------------------------------------------------------------------
// Checks of the unpacked database before it goes into place.

void checkUnpackedDatabase(const QString& path, const QString& backupPath) {
    // Opened as an unchanging file: nothing is written beside it, no journal is looked for.
    const QString uri =
        QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded()) + QStringLiteral("?immutable=1");
    Handle h = openRaw(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    sqlite3_stmt* stmt = nullptr;
    QStringList tables;
    if (sqlite3_prepare_v2(h.get(), "SELECT name FROM sqlite_schema WHERE type = 'table'", -1,
                           &stmt, nullptr) != SQLITE_OK)
        throw SqlError(QStringLiteral("备份文件中的数据库已损坏: %1").arg(backupPath));
    while (sqlite3_step(stmt) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    for (const char* table : {"users", "spinfo", "khinfo", "xf"})
        if (!tables.contains(QLatin1String(table), Qt::CaseInsensitive))
            throw SqlError(QStringLiteral("备份文件中不是本系统的数据库 (缺少表 %1): %2")
                               .arg(QLatin1String(table), backupPath));
    int version = 0;
    if (sqlite3_prepare_v2(h.get(), "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    if (version > SchemaVersion)
        throw SqlError(
            QStringLiteral("备份中的数据库来自新版本的程序 (数据库版本 %1)，本程序不能使用它: %2")
                .arg(version)
                .arg(backupPath));
}

// After the program's own connection is closed, a WAL or hot journal left beside the database
// is either committed work of a crash, which one open and close moves into the file, or the sign
// that another program still has the database open, which a restore must not pull away from it.
void settle(const QString& path) {
    const auto leftovers = [&] {
        return QFileInfo::exists(path + QStringLiteral("-wal")) ||
               QFileInfo::exists(path + QStringLiteral("-journal"));
    };
    if (!QFileInfo::exists(path) || !leftovers()) return;
    {
        Handle h = openRaw(path, SQLITE_OPEN_READWRITE);
        execRaw(h.get(), "SELECT count(*) FROM sqlite_schema");
    }
    if (leftovers())
        throw SqlError(
            QStringLiteral("数据库正被其他程序使用，请先关闭使用它的程序再恢复: %1").arg(path));
}

QString keptFolderName(const QString& home) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = home + QStringLiteral("/恢复前-") + stamp;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = home + QStringLiteral("/恢复前-%1-%2").arg(stamp).arg(n);
    return name;
}

// Keeps the current database under a second name: a hard link costs nothing and is exactly the
// file; where links are not possible it is copied.
void keepDatabase(const QString& target, const QString& kept) {
    if (::link(QFile::encodeName(target).constData(), QFile::encodeName(kept).constData()) == 0)
        return;
    if (!QFile::copy(target, kept))
        throw SqlError(QStringLiteral("无法保存恢复前的数据库: %1").arg(kept));
    syncPath(kept);
}

// Moves the unpacked database and folders into the shop folder; what they replace goes into
// `kept`. The database moves last, in one rename: until then every step is undone on failure.
void install(const QString& home, const QString& staging, const QString& kept) {
    const QString target = shopDatabasePath(home);
    if (!QDir().mkpath(kept)) throw SqlError(QStringLiteral("无法创建文件夹: %1").arg(kept));
    std::vector<std::pair<QString, QString>> moved;  // (from, to), to be undone on failure
    const auto undo = [&] {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            ::rename(QFile::encodeName(it->second).constData(),
                     QFile::encodeName(it->first).constData());
        QFile::remove(kept + u'/' + kDatabaseEntry);
        QDir().rmdir(kept);
    };
    try {
        if (QFileInfo::exists(target)) keepDatabase(target, kept + u'/' + kDatabaseEntry);
        for (const QString& folder : BackedUpFolders()) {
            const QString live = home + u'/' + folder;
            const QString unpacked = staging + u'/' + folder;
            if (QFileInfo::exists(live)) {
                renameOrFail(live, kept + u'/' + folder);
                moved.emplace_back(live, kept + u'/' + folder);
            }
            if (!QFileInfo::exists(unpacked) && !QDir().mkpath(unpacked))
                throw SqlError(QStringLiteral("无法创建文件夹: %1").arg(unpacked));
            renameOrFail(unpacked, live);
            moved.emplace_back(unpacked, live);
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        renameOrFail(staging + u'/' + kDatabaseEntry, target);
    } catch (...) {
        undo();
        throw;
    }
    syncPath(QFileInfo(target).absolutePath());
    syncPath(home);
    syncPath(kept);
}

// Puts back what install() replaced, after the restored database would not open.
void putBack(const QString& home, const QString& kept) {
    const QString target = shopDatabasePath(home);
    if (QFileInfo::exists(kept + u'/' + kDatabaseEntry))
        ::rename(QFile::encodeName(kept + u'/' + kDatabaseEntry).constData(),
                 QFile::encodeName(target).constData());
    for (const QString& folder : BackedUpFolders()) {
        const QString old = kept + u'/' + folder;
        if (!QFileInfo::exists(old)) continue;
        QDir(home + u'/' + folder).removeRecursively();
        ::rename(QFile::encodeName(old).constData(),
                 QFile::encodeName(home + u'/' + folder).constData());
    }
    syncPath(QFileInfo(target).absolutePath());
    syncPath(home);
}

}  // namespace

const QStringList& BackedUpFolders() {
    static const QStringList folders = {QStringLiteral("txt"), QStringLiteral("chanpin")};
    return folders;
}

QString BackupPathFor(const QString& chosen) {
    if (chosen.isEmpty() || chosen.endsWith(QLatin1String(".ttk"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".ttk");
}

void BackupShop(const QString& home, const QString& backupPath, const PercentProgress& progress) {
    if (backupPath.trimmed().isEmpty()) throw SqlError(NoBackupPathText);
    const QString source = shopDatabasePath(home);
    if (!QFileInfo(source).isFile())
        throw SqlError(QStringLiteral("数据库文件不存在: %1").arg(source));
    const auto report = [&](int percent) {
        if (progress) progress(percent);
    };

    // Straight from the file when it can be; otherwise a snapshot through the backup API first,
    // which takes the first quarter of the bar.
    std::unique_ptr<DirectRead> direct = DirectRead::open(source);
    QTemporaryFile scratch(QFileInfo(source).absolutePath() + QStringLiteral("/.backup-XXXXXX.db"));
    int start = 0;
    if (!direct) {
        if (!scratch.open())
            throw SqlError(QStringLiteral("无法创建临时文件: %1").arg(scratch.errorString()));
        scratch.close();
        snapshot(source, scratch.fileName(), [&](int p) { report(p / 4); });
        start = 25;
    }

    const FolderContent content = folderContent(home);
    const qint64 total =
        (direct ? direct->size() : QFileInfo(scratch.fileName()).size()) + content.bytes;
    qint64 packed = 0;
    const auto packing = [&](qint64 bytes) {
        packed += bytes;
        report(start + int((100.0 - start) * packed / qMax<qint64>(total, 1)));
    };

    const QString part = backupPath + QStringLiteral(".part");
    try {
        ttk::Writer writer(part);
        if (direct) {
            writer.addContent(
                ttk::EntryKind::Database, kDatabaseEntry, source,
                [&](char* buffer, qint64 size) { return direct->read(buffer, size); }, packing);
            direct.reset();
        } else {
            writer.addFile(ttk::EntryKind::Database, kDatabaseEntry, scratch.fileName(), packing);
            scratch.remove();
        }
        for (const QString& folder : content.folders) writer.addFolder(folder);
        for (const auto& [name, size] : content.files)
            writer.addFile(ttk::EntryKind::File, name, home + u'/' + name, packing);
        writer.finish();
        renameOrFail(part, backupPath);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    syncPath(QFileInfo(backupPath).absolutePath());
    report(100);
}

QString CheckRestorePath(const QString& path) {
    if (path.trimmed().isEmpty()) return NoBackupChosenText;
    if (!QFileInfo(path.trimmed()).isFile()) return BackupNotFoundText;
    return {};
}

RestoreOutcome RestoreShop(Database& db, const QString& home, const QString& backupPath,
                           const Reopen& reopen, const PercentProgress& progress) {
    const QString problem = CheckRestorePath(backupPath);
    if (!problem.isEmpty()) throw SqlError(problem);
    const QString path = backupPath.trimmed();
    const auto report = [&](int percent) {
        if (progress) progress(percent);
    };

    // Unpack everything into a folder inside the shop folder (the same disk, so that the final
    // renames are atomic); it disappears with whatever is left in it.
    QTemporaryDir staging(home + QStringLiteral("/.restore-XXXXXX"));
    if (!staging.isValid())
        throw SqlError(
            QStringLiteral("无法在 %1 中创建临时文件夹: %2").arg(home, staging.errorString()));
    const QString stage = staging.path();
    bool haveDatabase = false;
    std::unique_ptr<QFile> current;
    const auto sink = [&](const ttk::Entry& entry) -> QIODevice* {
        QString target;
        if (entry.kind == ttk::EntryKind::Database) {
            if (haveDatabase || entry.name != kDatabaseEntry)
                throw SqlError(QStringLiteral("备份文件已损坏，无法恢复: %1").arg(path));
            haveDatabase = true;
            target = stage + u'/' + kDatabaseEntry;
        } else {
            if (!BackedUpFolders().contains(entry.name.section(u'/', 0, 0)))
                throw SqlError(QStringLiteral("备份文件中有不属于商店文件夹的内容 (%1): %2")
                                   .arg(entry.name, path));
            target = stage + u'/' + entry.name;
        }
        if (entry.kind == ttk::EntryKind::Folder) {
            if (!QDir().mkpath(target))
                throw SqlError(QStringLiteral("无法创建文件夹: %1").arg(target));
            return nullptr;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        current = std::make_unique<QFile>(target);
        if (!current->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw SqlError(QStringLiteral("无法写入 %1: %2").arg(target, current->errorString()));
        return current.get();
    };
    const auto done = [&](const ttk::Entry&) {
        if (!current) return;
        ::fsync(current->handle());
        current->close();
        current.reset();
    };
    ttk::Read(path, sink, done, [&](qint64 read, qint64 total) {
        report(int(90.0 * read / qMax<qint64>(total, 1)));
    });
    if (!haveDatabase) throw SqlError(QStringLiteral("备份文件中没有数据库: %1").arg(path));
    checkUnpackedDatabase(stage + u'/' + kDatabaseEntry, path);
    report(92);

    // Everything is checked; now the shop's database is let go and replaced.
    const QString target = shopDatabasePath(home);
    const bool wasOpen = db.isOpen() && QFileInfo(db.path()).absoluteFilePath() ==
                                            QFileInfo(target).absoluteFilePath();
    const QString openPath = db.path();
    if (wasOpen) db.close();
    const auto openAgain = [&](const QString& p) {
        if (reopen)
            reopen(db, p);
        else
            db.open(p);
    };
    const QString kept = keptFolderName(home);
    try {
        settle(target);
        install(home, stage, kept);
    } catch (...) {
        if (wasOpen) openAgain(openPath);
        throw;
    }
    report(96);

    // The restored database must open as the program opens it; if it does not, the replaced one
    // goes back.
    try {
        if (wasOpen) {
            openAgain(openPath);
        } else {
            Database probe;
            if (reopen)
                reopen(probe, target);
            else
                probe.open(target);
        }
    } catch (const SqlError& e) {
        db.close();
        putBack(home, kept);
        if (wasOpen) openAgain(openPath);
        throw SqlError(
            QStringLiteral("恢复的数据库无法打开，已换回原来的数据: %1").arg(e.message()));
    }
    report(100);
    return {kept};
}

}  // namespace data
