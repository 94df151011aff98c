// The practice shop's year of purchases and purchase returns, written through the purchase logic.
#pragma once

#include <QDate>

#include "data/database.h"

namespace app {

// Writes the purchases and returns of the year up to `today` into a practice shop that already
// holds its products: the stock they were entered with as an opening purchase a year ago, a
// restock every ten days, inks and paints with expiry dates (some of them
// due within the coming week), and now and then goods sent back. Products the practice shop
// keeps beyond a stock limit, so that the warnings have something to show, are not restocked.
void AddSamplePurchases(data::Database& db, const QDate& today = QDate::currentDate());

}  // namespace app
