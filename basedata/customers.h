// Customers (table khinfo): the list and the chooser's rows, adding, editing and deleting, and
// the rules of the walk-in customer "普通客户".
#pragma once

#include "basedata/contact_record.h"
#include "basedata/entry_result.h"
#include "data/database.h"

namespace basedata {

// The hint names the field by the label the form shows ("地址", column 其他联系方式).
inline const QString CustomerHint =
    QStringLiteral("提示：如果不是个人客户而是企业客户，可以在“地址”项输入该企业的联系人。");
// The list's print template (relative to the shop folder) and its report title.
inline const QString CustomerListTemplate = QStringLiteral("rm/kh_list.rmf");
inline const QString CustomerListTitle = QStringLiteral("客户资料");

// 其他联系方式 is shown as "地址".
using CustomerInput = ContactInput;

// The customer list: every customer except the walk-in customer.
data::ResultSet LoadCustomerList(data::Database& db);
// The chooser's rows: every customer, the walk-in customer included.
data::ResultSet LoadCustomerChooser(data::Database& db);

// A new customer form: makes sure the walk-in customer exists, then gives the next code.
CustomerInput NewCustomerInput(data::Database& db);
// The customer with this code, for its edit form; blank when there is none.
CustomerInput LoadCustomer(data::Database& db, const QString& code);

// Adds a customer; the name must be given and not be taken. A code taken meanwhile is replaced
// by the next free one (returned as `code`).
EntryResult AddCustomer(data::Database& db, const CustomerInput& input);
// Writes an edited customer. Another customer's name may be reused, but not the walk-in
// customer's, and the walk-in customer keeps its name.
EntryResult EditCustomer(data::Database& db, const CustomerInput& input);

// Whether the customer may be deleted: the refusal, or an empty text.
QString CheckCustomerDeletion(data::Database& db, const QString& code);
Question DeleteCustomerQuestion(const QString& code, const QString& name);
// Deletes the customer after the same checks. Payments and account rows stay.
EntryResult DeleteCustomer(data::Database& db, const QString& code);

}  // namespace basedata
