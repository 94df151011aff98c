// Till customer groups: the numbered groups a tour or party is booked under at the till.
#pragma once

#include "data/database.h"

namespace data {

// Adds 101 groups numbered on from the highest existing ID, each named "第<ID>组", unused.
void AddPosGroups(Database& db);

}  // namespace data
