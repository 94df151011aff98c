// Writing a generated benchmark database in one bulk load.
#include "bulk_load.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/schema.h"

void execOrDie(sqlite3* db, const char* sql) {
    // Any failure aborts the process without a message; a benchmark build has no way to go on from
    // a broken load.
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

sqlite3_stmt* prepareOrDie(sqlite3* db, const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    // The returned statement belongs to the caller, who must finalize it.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        std::abort();
    return stmt;
}

BulkLoad::BulkLoad(const QString& fileName, const QString& table) {
    const QString dir = QDir::tempPath() + QStringLiteral("/inkstone-bench");
    path_ = dir + u'/' + fileName;
    // An existing file counts as finished, and nothing is opened for it.
    if (QFileInfo::exists(path_)) {
        done_ = true;
        return;
    }
    QDir().mkpath(dir);
    // Rows go into a ".part" file, and only finish renames it. An interrupted load never leaves a
    // file under the final name, and the next run deletes its leftover first.
    building_ = path_ + QStringLiteral(".part");
    QFile::remove(building_);
    db_.open(building_, true);
    data::createSchema(db_);
    // No journal, no syncs, and a cache that holds the indexes being filled.
    execOrDie(handle(), "PRAGMA journal_mode=OFF");
    execOrDie(handle(), "PRAGMA synchronous=OFF");
    execOrDie(handle(), "PRAGMA cache_size=-400000");
    // Saves the SQL of each index on the table and then drops it. finish recreates the indexes
    // once the rows are in, which is the sort the header describes.
    const data::ResultSet defs = db_.queryNative(
        QStringLiteral(
            "select name, sql from sqlite_master where type = 'index' and tbl_name = :t"),
        {{"t", table}});
    for (int r = 0; r < defs.rowCount(); ++r) {
        indexes_ << defs.text(r, 1);
        db_.execNative(QStringLiteral("DROP INDEX \"") + defs.text(r, 0) + u'"');
    }
    // The whole load runs in one transaction, committed by finish.
    execOrDie(handle(), "BEGIN");
}

void BulkLoad::finish() {
    // Commit first, then rebuild the indexes over the complete table, then ANALYZE. The connection
    // closes before the rename, so the file is complete when it takes its final name.
    execOrDie(handle(), "COMMIT");
    for (const QString& index : indexes_) db_.execNative(index);
    db_.execNative(QStringLiteral("ANALYZE"));
    db_.close();
    QFile::rename(building_, path_);
    done_ = true;
}
