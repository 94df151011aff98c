// Start-up logic: opening the working database and the rows every database must hold.
#pragma once

#include "data/database.h"
#include "finance/items.h"
#include "session/session.h"

namespace app {

using finance::TransferItemName;

// Opens a shop database as the program works with it: creates a missing file with the schema,
// makes sure of the permission tables and turns plain-text passwords into hashes.
void OpenWorkingDatabase(data::Database& db, const QString& path);

// The main window's show handler runs these in this order, with the sales hub selected after
// the first and the company details asked for when LoadCompanyDetails finds none:
//
// Removes empty customer accounts, makes sure of "普通客户" and puts it into the session.
void PrepareDefaultCustomer(data::Database& db, Session& session);
// Reads the first userunit row into the session; false (and empty values) when there is none.
bool LoadCompanyDetails(data::Database& db, Session& session);
// Makes sure of the administrator "系统管理员" (empty password on a new database) and of the
// income/expense item "公司帐号之间划转" that transfers between company accounts are booked under.
void EnsureBuiltInRows(data::Database& db);

// Undoes what a crash or a power cut left half done: cancels the sales documents left open
// (their goods go back to stock) and removes the numbers a return screen held. Returns the
// message to show; empty when nothing was left open.
QString CleanUpInterruptedWork(data::Database& db);

// True when the administrator's password is the empty one: the main window then reminds the
// administrator to set a password.
bool AdministratorPasswordIsEmpty(data::Database& db);

}  // namespace app
