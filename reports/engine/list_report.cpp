// The list printouts' common fill.
#include "reports/engine/list_report.h"

#include "data/sql_text.h"

namespace reports {

namespace {

// Sets the text of a named object when the template has one and silently skips it otherwise, so a
// template without a company or date box still fills.
void setText(Report& report, const QString& object, const QString& text) {
    if (ReportObject* o = report.findObject(object)) o->setText(text);
}

}  // namespace

bool FillListReport(Report& report, const QString& home, const ListTexts& texts,
                    const QString& companyName, const QString& rangeText, data::ResultSet rows) {
    // The title, texts and rows are set even when loading fails, so the caller receives a filled
    // report and the false result together.
    const bool loaded = report.load(home + u'/' + texts.reportTemplate);
    report.setName(texts.reportTitle);
    setText(report, QStringLiteral("Memo16"), companyName);
    // A list whose texts name no range object prints no range.
    if (!texts.rangeObject.isEmpty()) setText(report, texts.rangeObject, rangeText);
    setText(report, QStringLiteral("Memo17"), QStringLiteral("打印日期：") + data::TodayCN());
    report.setData(std::move(rows));
    return loaded;
}

QString RangeText(const OptionalPeriod& period) {
    if (!period) return QStringLiteral("(全部数据)");
    // Dates are written in ISO form, for example 2024-03-01; an unset period gives the all-data
    // text instead.
    return QStringLiteral("(从%1到%2)")
        .arg(period->from.toString(Qt::ISODate), period->to.toString(Qt::ISODate));
}

}  // namespace reports
