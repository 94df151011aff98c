// Work tables (temp_baobiao, temp_xf, ...) private to one connection.
#pragma once

#include <QString>

#include "data/database.h"

namespace data {

// Gives this connection its own empty copy of a shared work table: a temporary table of the same
// definition, which the engine finds first for every statement that names the table without a
// schema. Fills of two connections (two users of one shop file) then never mix, and a fill
// writes nothing to the shop file. Does nothing when the copy exists already.
void UsePrivateWorkTable(Database& db, const QString& table);

}  // namespace data
