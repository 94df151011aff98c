// The practice shop's year of sales, written through the sales logic.
#pragma once

#include <QDate>

#include "data/database.h"

namespace app {

// Writes the sales documents of the year up to `today` into a practice shop that already holds
// its products, customers and staff: cash sales to walk-in customers, reduced and credit sales
// to schools, sales paid from a training school's prepaid balance, repairs with and without
// parts, the payments that settle the schools' debts, goods the schools bring back, a payment in
// advance and cash refunds, and a library's debt still open. The same every time but for the dates.
void AddSampleSales(data::Database& db, const QDate& today = QDate::currentDate());

}  // namespace app
