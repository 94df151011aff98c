// The schema of a shop database: creating a new one, and the permission tables' start-up.
#pragma once

#include "data/database.h"

namespace data {

// The schema version a new database records in PRAGMA user_version; upgrades read it.
inline constexpr int SchemaVersion = 1;

// Creates every table and index of a new database, with the permission items, in one
// transaction, records SchemaVersion and switches the file to WAL. The database must be empty.
void createSchema(Database& db);

enum class SchemaState {
    Empty,    // no tables and schema version 0: a new file, or a first start cut short
    Shop,     // the program's own tables are there
    Foreign,  // some other database: never written
};
SchemaState schemaState(Database& db);

// Creates the permission tables and their default items when "Promise" is missing, in one
// transaction; runs after every connect. Failure rolls back and raises "更新权限表出错!".
void EnsurePermissionTables(Database& db);

// Opens a shop database, creating the schema when the file is missing or has no schema yet,
// and runs the permission start-up. A file that is some other database is refused unchanged.
// The after-connect hook of `db` is set to that start-up. Returns true when the schema was
// created now.
bool openShopDatabase(Database& db, const QString& path);

}  // namespace data
