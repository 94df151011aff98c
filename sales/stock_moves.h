// Goods going back into stock or out of it, as the sales documents move them.
#pragma once

#include <vector>

#include "data/database.h"

namespace sales {

// A quantity given back to stock.
struct ReturnedStock {
    QString productCode;
    QString productName;
    qint64 quantity = 0;
};

// Adds `quantity` (negative: takes it away) to the product's stock; a product without stock
// counts from 0. Returns the product's name; an unknown product changes nothing and gives an
// empty name. Runs inside the caller's transaction.
QString AddToStock(data::Database& db, const QString& productCode, qint64 quantity);

// Gives every line of the document back to stock and removes all its rows. Returns what went
// back, line by line in the order entered (lines of quantity 0 left out).
std::vector<ReturnedStock> RemoveDocumentRows(data::Database& db, const QString& number);

}  // namespace sales
