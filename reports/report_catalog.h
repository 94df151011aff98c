// Every statistics report by a name a shell user types (inkstone-cli report NAME): what it
// needs, and its rows with the columns its screen shows, ready for CSV or the screen's template.
#pragma once

#include <optional>
#include <vector>

#include "reports/gross_profit.h"
#include "reports/stats_common.h"

namespace reports {

struct CatalogEntry {
    QString name;             // "business-summary"
    QString caption;          // "营业汇总"
    bool takesCode = false;   // a drill-down: the customer, product or staff code
    bool takesTop10 = false;  // has a top-10 list
    bool takesGroup = false;  // the gross profit: grouping or year
};
const std::vector<CatalogEntry>& StatisticsCatalog();
const CatalogEntry* FindCatalogEntry(const QString& name);

struct CatalogQuery {
    OptionalPeriod period;
    bool top10 = false;
    QString code;
    ProfitGrouping grouping = ProfitGrouping::Customer;
    std::optional<int> year;  // the gross profit's year view
};

struct CatalogReport {
    ListTexts texts;
    QStringList fields;  // the columns the screen shows, in its order
    QStringList titles;  // their titles
    data::ResultSet rows;
    // What the printout's "Memo16" holds: the company, or for the customer drill-down the
    // customer's name.
    std::optional<QString> heading;
    // The range text's period: the query's, or none where the report ignores it.
    OptionalPeriod printedPeriod;
};
// Runs the report; the entry must come from the catalog.
CatalogReport RunCatalogReport(data::Database& db, const CatalogEntry& entry,
                               const CatalogQuery& query);

}  // namespace reports
