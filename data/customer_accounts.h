// Customer accounts: netting balance against debt, removing empty accounts, the walk-in customer.
#pragma once

#include "data/database.h"

namespace data {

// When the customer holds both a prepaid balance and a debt, offsets one against the other so
// that at most one of them stays above 0.
void NetCustomerAccount(Database& db, const QString& customerCode);
// Removes the account rows whose balance and debt are both 0.
void ClearEmptyAccounts(Database& db);
// Makes sure the walk-in customer "普通客户" exists; returns its code.
QString EnsureDefaultCustomer(Database& db);

inline const QString DefaultCustomerName = QStringLiteral("普通客户");

}  // namespace data
