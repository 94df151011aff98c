// The purchase lists' printouts.
#include "purchase/ui/list_print.h"

#include "reports/engine/list_report.h"
#include "reports/engine/report_faces.h"

namespace purchase::ui {

void FillListReport(reports::RReport& report, const QString& home, const ListTexts& texts,
                    const QString& companyName, const widgets::DateRange& range,
                    data::ResultSet rows) {
    // Converts the range to its printed text and passes the engine's own report object on. The
    // rows are moved through, not copied.
    reports::FillListReport(report.report(), home, texts, companyName, range.printText(),
                            std::move(rows));
}

}  // namespace purchase::ui
