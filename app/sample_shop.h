// The practice shop: a small stationery shop written into a new database through the logic layer.
#pragma once

#include <QString>

#include "data/database.h"

namespace app {

// A staff member of the practice shop who can log in; the help page lists them.
struct SampleLogin {
    const char* name;
    const char* category;
    const char* password;
};
inline constexpr SampleLogin SampleLogins[] = {
    {"张丽", "管理人员", "1111"},
    {"王强", "普通职员", "2222"},
    {"李娜", "普通职员", "3333"},
};

// Fills an empty shop database with the practice shop: company details, categories, products
// with EAN-13 barcodes, prices, stock and warning levels, customers, suppliers, staff with
// logins and rights, income/expense items, company accounts with the last three months of
// company income, expense and transfers, till groups and a year of sales.
void FillSampleShop(data::Database& db);

// Writes a new practice database at `path` (replacing what is there only once it is complete).
void CreateSampleDatabase(const QString& path);

// The EAN-13 check digit of the first twelve digits.
int Ean13CheckDigit(const QString& twelveDigits);

}  // namespace app
