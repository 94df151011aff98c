// The practice shop's till sales of the past weeks, written through the till logic.
#pragma once

#include <QDate>

#include "data/database.h"

namespace app {

// Writes four weeks of till sales up to `today` into a practice shop that already holds its
// products, staff and year of sales: each day a few till groups, each with a handful of walk-in
// sales scanned line by line, some with a line or whole-order discount, some rounded off at the
// checkout, and now and then a customer bringing an item back (a sale in return mode). Goods
// that would fall below their lower stock level are not sold. A shop without receipt columns
// gets those of a 58 mm printer. The same every time but for the dates.
void AddSampleTillSales(data::Database& db, const QDate& today = QDate::currentDate());

}  // namespace app
