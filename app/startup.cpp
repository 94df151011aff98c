// Start-up logic: the working database and the rows the main window's show handler makes sure of.
#include "app/startup.h"

#include "app/company_details.h"
#include "data/codes.h"
#include "data/customer_accounts.h"
#include "data/schema.h"
#include "sales/customer_return.h"
#include "sales/unfinished_documents.h"
#include "users/login.h"
#include "users/passwords.h"

namespace app {

// The database must be open before passwords are hashed, because HashPlainTextPasswords works on
// the connection that openShopDatabase has just set up.
void OpenWorkingDatabase(data::Database& db, const QString& path) {
    data::openShopDatabase(db, path);
    users::HashPlainTextPasswords(db);
}

void PrepareDefaultCustomer(data::Database& db, Session& session) {
    // Empty accounts are cleared before the default customer is ensured, so the lookup below sees
    // the table after both steps.
    data::ClearEmptyAccounts(db);
    data::EnsureDefaultCustomer(db);
    // The customer is found by name, not by a remembered code, so the session gets whatever 编号 the
    // ensure step left in the table; when several rows share the name, row 0 is taken.
    const data::ResultSet rs = db.query(QStringLiteral("select * from khinfo where 客户名称=:mc"),
                                        {{"mc", data::DefaultCustomerName}});
    // With no matching row, the session keeps its earlier default customer code and name
    // untouched.
    if (rs.isEmpty()) return;
    session.DefaultCustomerCode = rs.text(0, u"编号");
    session.DefaultCustomerName = rs.text(0, u"客户名称");
}

bool LoadCompanyDetails(data::Database& db, Session& session) {
    const std::optional<CompanyDetails> found = FindCompanyDetails(db);
    // When nothing is found, a default-constructed CompanyDetails is written into the session, so
    // values from an earlier load are overwritten either way.
    const CompanyDetails details = found.value_or(CompanyDetails{});
    session.CompanyName = details.name;
    session.CompanyAddress = details.address;
    session.CompanyPhone = details.phone;
    session.CompanyContact = details.contact;
    // The result only says whether a row was found; the session fields were written in both cases.
    return found.has_value();
}

void EnsureBuiltInRows(data::Database& db) {
    users::EnsureAdministrator(db);
    finance::EnsureTransferItem(db);
}

QString CleanUpInterruptedWork(data::Database& db) {
    // Open documents are cancelled first and their message text built from that result; the return
    // placeholders are removed afterwards, whatever the text is.
    const QString cancelled = sales::UnfinishedDocumentsText(sales::CancelUnfinishedDocuments(db));
    sales::RemoveReturnPlaceholders(db);
    return cancelled;
}

bool AdministratorPasswordIsEmpty(data::Database& db) {
    // A missing administrator row gives a null value, which counts as not empty; only a stored
    // password that verifies against the empty string returns true.
    const QVariant stored = db.scalar(QStringLiteral("select pw from users where mingc=:mingc"),
                                      {{"mingc", users::AdministratorName}});
    return !stored.isNull() && users::VerifyPassword(stored.toString(), QString());
}

}  // namespace app
