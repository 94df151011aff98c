// Goods going back into stock or out of it, as the sales documents move them.
#pragma once

#include "data/database.h"

namespace sales {

// Adds `quantity` (negative: takes it away) to the product's stock; a product without stock
// counts from 0. Returns the product's name; an unknown product changes nothing and gives an
// empty name. Runs inside the caller's transaction.
QString AddToStock(data::Database& db, const QString& productCode, qint64 quantity);

}  // namespace sales
