// Reading and writing the using company's userunit row.
#include "app/company_details.h"

namespace app {

std::optional<CompanyDetails> FindCompanyDetails(data::Database& db) {
    const data::ResultSet rs =
        db.query(QStringLiteral("select ID, UserunitName, Address, Phone, Contact from userunit"));
    if (rs.isEmpty()) return std::nullopt;
    return CompanyDetails{rs.text(0, u"UserunitName"), rs.text(0, u"Address"), rs.text(0, u"Phone"),
                          rs.text(0, u"Contact")};
}

CompanyDetails ReadCompanyDetails(data::Database& db) {
    return FindCompanyDetails(db).value_or(CompanyDetails{});
}

QString SaveCompanyDetails(data::Database& db, const CompanyDetails& details) {
    // Texts are stored trimmed, like every entry dialog's; only the name is required.
    if (details.name.trimmed().isEmpty()) return CompanyNameMissingText;
    // The four texts are trimmed once here and bound by the same names in both the insert and the
    // update.
    const data::Params values = {{"mc", details.name.trimmed()},
                                 {"dz", details.address.trimmed()},
                                 {"dh", details.phone.trimmed()},
                                 {"lxr", details.contact.trimmed()}};
    // The ID lookup and the write share one transaction, so the insert-or-update decision and the
    // write it leads to commit together.
    data::Transaction tx(db);
    // With order by ID, this picks the lowest ID. An empty table gives a null value, which leads
    // to the insert.
    const QVariant id = db.scalar(QStringLiteral("select Top 1 ID from userunit order by ID"));
    if (id.isNull()) {
        db.exec(QStringLiteral("insert into userunit (UserunitName, Address, Phone, Contact) "
                               "values (:mc, :dz, :dh, :lxr)"),
                values);
    } else {
        // The update binds the same four values plus :id, taken from the row found above, so only
        // that one row changes.
        data::Params withId = values;
        withId.emplace_back("id", id.toLongLong());
        db.exec(QStringLiteral("update userunit set UserunitName=:mc, Address=:dz, Phone=:dh, "
                               "Contact=:lxr where ID=:id"),
                withId);
    }
    // Commit is reached only when neither statement threw; the saved message is returned only
    // after it.
    tx.commit();
    return CompanyDetailsSavedText;
}

}  // namespace app
