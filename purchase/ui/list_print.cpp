// The purchase lists' printouts.
#include "purchase/ui/list_print.h"

#include "data/sql_text.h"
#include "reports/engine/report_faces.h"

namespace purchase::ui {

void FillListReport(reports::RReport& report, const QString& home, const ListTexts& texts,
                    const QString& companyName, const widgets::DateRange& range,
                    data::ResultSet rows) {
    report.Load(home + u'/' + texts.reportTemplate);
    report.setName(texts.reportTitle);
    report.FindObject(QStringLiteral("Memo16"))->setText(companyName);
    if (!texts.rangeObject.isEmpty())
        report.FindObject(texts.rangeObject)->setText(range.printText());
    report.FindObject(QStringLiteral("Memo17"))
        ->setText(QStringLiteral("打印日期：") + data::TodayCN());
    report.setData(std::move(rows));
}

}  // namespace purchase::ui
