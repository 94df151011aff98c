// Database: the program's one connection to its SQLite file, speaking the Access dialect.
//
// Statements are given as the Access text with ":name" parameters; the layer translates them
// once (cached), binds the values, and keeps prepared statements for reuse. Every engine error
// surfaces as SqlError with the engine's message.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/access_sql.h"
#include "data/param.h"
#include "data/result_set.h"
#include "data/sql_error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace data {

class Database {
  public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing database file, or creates an empty one when `create` is set. A file
    // that is not a database or is locked by another program gives a SqlError with a message a
    // shop owner can act on. A file that cannot be written is opened for reading, its journal
    // left alone; writes then fail with the read-only message. Opening writes nothing to the
    // file. The after-connect hook runs each time.
    void open(const QString& path, bool create = false);
    bool isReadOnly() const { return readOnly_; }
    // Switches a database opened for writing to WAL (the rollback journal on a network share).
    // The switch rewrites the file's header: only for the program's own databases.
    void useDurableJournal();
    void close();
    bool isOpen() const { return db_ != nullptr; }
    QString path() const { return path_; }
    // Closes and opens another file; on failure the database is left closed.
    void reopen(const QString& path) {
        close();
        open(path);
    }
    void setAfterConnect(std::function<void(Database&)> hook) { afterConnect_ = std::move(hook); }

    // Schema.
    QStringList tables();  // user tables, in the case they were created with
    QStringList columns(const QString& table);
    bool hasTable(const QString& table);
    bool hasColumn(const QString& table, const QString& column);

    // Transactions nest: the outermost begin() starts one, inner ones are savepoints.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return depth_ > 0; }

    // Access-dialect statements.
    ResultSet query(const QString& sql, const Params& params = {});
    // The first `maxRows` rows only; `complete` tells whether they are all the statement has.
    ResultSet queryFirstRows(const QString& sql, const Params& params, int maxRows, bool* complete);
    int exec(const QString& sql, const Params& params = {});  // rows changed
    // First column of the first row; a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    // Names of the ":name" parameters of a statement, in order of first appearance.
    QStringList parameterNames(const QString& sql);
    QString translate(const QString& sql) { return translations_.get(sql).sql; }

    // SQLite text run as it stands, several statements allowed (the schema, pragmas).
    void execNative(const QString& script);
    // One native SQLite statement with rows (used by the layer and by tests).
    ResultSet queryNative(const QString& sql, const Params& params = {});

    qint64 lastInsertRowId() const;
    sqlite3* handle() const { return db_; }

  private:
    sqlite3_stmt* prepare(const QString& sqliteSql);
    void bind(sqlite3_stmt* stmt, const Params& params);
    // Every row, or at most maxRows when it is not negative.
    ResultSet collect(sqlite3_stmt* stmt,
                      const std::vector<access::Translation::ResultColumn>& known = {},
                      int maxRows = -1, bool* complete = nullptr);
    // Whether a column name is a money column in every table that has it.
    bool isMoneyColumnName(const QString& name);
    int step(sqlite3_stmt* stmt);
    void alterColumn(const access::Translation& t);
    [[noreturn]] void fail(const QString& context = {});
    QString engineMessage(int code, const QString& message) const;
    void finalizeAll();

    sqlite3* db_ = nullptr;
    QString path_;
    bool readOnly_ = false;
    int depth_ = 0;
    std::function<void(Database&)> afterConnect_;
    access::TranslationCache translations_;
    // Prepared statements by their SQLite text, with the tick of their last use.
    struct Prepared {
        sqlite3_stmt* stmt;
        quint64 lastUse;
    };
    static constexpr int kPreparedCap = 2000;
    void evictLeastRecentlyUsed();
    QHash<QString, Prepared> prepared_;
    quint64 useClock_ = 0;
    // Money column names (lower case) of the schema version they were read at.
    QSet<QString> moneyNames_;
    qint64 moneyNamesVersion_ = -1;
};

// Rolls the transaction back when the scope ends without commit().
class Transaction {
  public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    Database& db_;
    bool done_ = false;
};

}  // namespace data
