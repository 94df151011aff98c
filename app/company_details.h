// The using company's details (table userunit): reading and saving its one row.
#pragma once

#include <QString>
#include <optional>

#include "data/database.h"

namespace app {

struct CompanyDetails {
    QString name;  // userunitname, required
    QString address;
    QString phone;
    QString contact;
};

inline const QString CompanyNameMissingText = QStringLiteral("请输入公司名称!");
inline const QString CompanyDetailsSavedText = QStringLiteral("数据已保存.");

// The first userunit row; nothing when the table has none.
std::optional<CompanyDetails> FindCompanyDetails(data::Database& db);
// The first userunit row, or empty texts when the table has none.
CompanyDetails ReadCompanyDetails(data::Database& db);

// Writes the details into the first userunit row, or adds the row when there is none. Returns
// the message to show: CompanyNameMissingText (nothing written) or CompanyDetailsSavedText.
QString SaveCompanyDetails(data::Database& db, const CompanyDetails& details);

}  // namespace app
