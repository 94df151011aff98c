// The printout of a list or statistics screen: its template, title, company, range and print date
// over the rows as shown. The screens and inkstone-cli fill a report the same way.
#pragma once

#include "data/result_set.h"
#include "reports/engine/report.h"
#include "reports/stats_common.h"

namespace reports {

// Loads the list's template from the shop folder and fills the report title, "Memo16" (the
// company), the range object (when the list has one) with `rangeText` and "Memo17" (the print
// date). False (with the report's errorText) when the template cannot be read.
bool FillListReport(Report& report, const QString& home, const ListTexts& texts,
                    const QString& companyName, const QString& rangeText, data::ResultSet rows);

// "(从2024-03-01到2024-03-05)" for a period, "(全部数据)" for all dates.
QString RangeText(const OptionalPeriod& period);

}  // namespace reports
