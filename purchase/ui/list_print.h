// Printing of the purchase lists and stock views through report engine R.
#pragma once

#include "data/result_set.h"
#include "purchase/purchase_lists.h"
#include "widgets/date_range.h"

namespace reports {
class RReport;
}

namespace purchase::ui {

// Loads the list's template and fills the report title, "Memo16" (the company), the range
// object (when the list has one) and "Memo17" (the print date) over the rows as shown.
void FillListReport(reports::RReport& report, const QString& home, const ListTexts& texts,
                    const QString& companyName, const widgets::DateRange& range,
                    data::ResultSet rows);

}  // namespace purchase::ui
