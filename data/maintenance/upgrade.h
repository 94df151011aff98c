// The database upgrade: brings a database made by an earlier version up to the current tables
// and columns, step by step, each step checking before it acts.
#pragma once

#include <functional>
#include <vector>

#include "data/database.h"
#include "data/schema.h"

namespace data {

inline const QString UpgradeDoneText = QStringLiteral("数据库升级成功!");

// Runs the upgrade's statements on one database and hands each one it ran to a log.
class TDBUPdate {
  public:
    using Log = std::function<void(const QString& statement)>;

    explicit TDBUPdate(Database& db, Log log = {}) : db_(db), log_(std::move(log)) {}

    // Adds the column unless the table has it (names compared without regard to case); true
    // when it was added.
    bool addColumn(const QString& table, const QString& column, const QString& type);
    // Changes the column's type when the table has the column and its type differs. Not logged.
    void alterColumn(const QString& table, const QString& column, const QString& type);
    bool tableExists(const QString& name);
    // Runs an Access-dialect statement, then logs it.
    void execute(const QString& statement);
    // Runs a statement in SQLite's own dialect, then logs it.
    void executeNative(const QString& statement);

    // Every step in order, in one transaction: the database is upgraded whole, or, when a step
    // fails, left as it was and the engine's message raised as SqlError. A database of a newer
    // schema version than this program's is refused untouched. The missing average prices are
    // filled last. The schema version is recorded on success.
    void run();

    Database& database() { return db_; }

  private:
    Database& db_;
    Log log_;
};

struct UpgradeStep {
    QString name;
    std::function<void(TDBUPdate&)> apply;
};

// The steps of the upgrade, in the order they run.
const std::vector<UpgradeStep>& UpgradeSteps();

}  // namespace data
