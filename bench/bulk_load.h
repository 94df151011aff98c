// The frame of a generated benchmark database written once through SQLite's C API: a file in
// the temporary folder, loaded without journal or syncs with one table's indexes dropped and
// rebuilt by sorting afterwards, and put in place only when complete.
#pragma once

#include <sqlite3.h>

#include <QString>
#include <QStringList>

#include "data/database.h"

void execOrDie(sqlite3* db, const char* sql);
sqlite3_stmt* prepareOrDie(sqlite3* db, const QString& sql);

class BulkLoad {
  public:
    // `fileName` inside the benchmarks' temporary folder; `table` is the big table whose indexes
    // are built after its rows. When the file exists already, nothing is opened (`done()`).
    BulkLoad(const QString& fileName, const QString& table);

    bool done() const { return done_; }
    const QString& path() const { return path_; }
    data::Database& db() { return db_; }
    sqlite3* handle() { return db_.handle(); }
    // Commits the load, rebuilds the indexes, analyses and puts the file in place.
    void finish();

  private:
    QString path_;
    QString building_;
    bool done_ = false;
    data::Database db_;
    QStringList indexes_;
};
