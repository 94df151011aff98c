// Suppliers (table ghsinfo): the list, adding, editing and deleting.
#pragma once

#include "basedata/contact_record.h"
#include "basedata/entry_result.h"
#include "data/database.h"

namespace basedata {

using SupplierInput = ContactInput;

data::ResultSet LoadSupplierList(data::Database& db);

// A new supplier form with the next code ("GHS" + six digits).
SupplierInput NewSupplierInput(data::Database& db);
// The supplier with this code, for its edit form; blank when there is none.
SupplierInput LoadSupplier(data::Database& db, const QString& code);

// Adds a supplier; the trimmed name must not be empty. Names may repeat on add.
EntryResult AddSupplier(data::Database& db, const SupplierInput& input);
// Writes an edited supplier; the name must not be another supplier's.
EntryResult EditSupplier(data::Database& db, const SupplierInput& input);

// A supplier named by a sales line cannot be deleted: the refusal, or an empty text.
QString CheckSupplierDeletion(data::Database& db, const QString& code);
Question DeleteSupplierQuestion(const QString& code, const QString& name);
EntryResult DeleteSupplier(data::Database& db, const QString& code);

}  // namespace basedata
