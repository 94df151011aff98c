// The schema of a shop database: creating a new one, and the permission tables' start-up.
#pragma once

#include "data/database.h"

namespace data {

// Creates every table and index of a new database, with the permission items, in one
// transaction. The database must be empty.
void createSchema(Database& db);

// Creates the permission tables and their default items when "Promise" is missing, in one
// transaction; runs after every connect. Failure rolls back and raises "更新权限表出错!".
void EnsurePermissionTables(Database& db);

// Opens a shop database, creating it with the schema when the file does not exist yet, and
// runs the permission start-up. The after-connect hook of `db` is set to that start-up.
// Returns true when the database was created now.
bool openShopDatabase(Database& db, const QString& path);

}  // namespace data
