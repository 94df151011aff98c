// Product services: barcode lookups, the moving-average cost, and whole-table resets.
#pragma once

#include "data/database.h"

namespace data {

// True when a product other than none already carries this barcode (compared trimmed).
bool BarcodeExists(Database& db, const QString& barcode);
// Product code of the barcode, or an empty text when no product carries it.
QString ProductCodeByBarcode(Database& db, const QString& barcode);

// Moving-average cost before `quantity` units at `price` are added to stock:
// new = (old × |stock| + price × quantity) / (|stock| + quantity); with no cost yet (null or 0)
// the cost becomes the price. Call it before the quantity is added to spinfo.kucun.
void UpdateAveragePrice(Database& db, const QString& productCode, qint64 quantity, Money price);
// Sets the product's cost to the price of its latest inout row, when it has one.
void AveragePriceFromLastPurchase(Database& db, const QString& productCode);
// AveragePriceFromLastPurchase for every product whose cost is null or 0, in one transaction.
void FillMissingAveragePrices(Database& db);

// Every product's stock to 0.
void ZeroAllStock(Database& db);
// Deletes every row of a table of the schema; a name that is no table of the database is refused.
void EmptyTable(Database& db, const QString& table);

}  // namespace data
