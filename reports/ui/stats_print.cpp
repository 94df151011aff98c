// The statistics printouts.
#include "reports/ui/stats_print.h"

#include "reports/engine/list_report.h"
#include "reports/engine/report_faces.h"

namespace reports::ui {

// When heading is nullopt the company name is printed. A heading that is given but empty is
// printed as given. Only the range's printText reaches the report, not its dates.
void FillStatsReport(RReport& report, const StatsEnv& env, const ListTexts& texts,
                     const widgets::DateRange& range, data::ResultSet rows,
                     const std::optional<QString>& heading) {
    FillListReport(report.report(), env.home, texts, heading.value_or(env.companyName),
                   range.printText(), std::move(rows));
}

// The report is built on the stack under parent and shown right after it is filled.
void PreviewStatsReport(QWidget* parent, const StatsEnv& env, const ListTexts& texts,
                        const widgets::DateRange& range, data::ResultSet rows,
                        const std::optional<QString>& heading) {
    RReport report(parent);
    FillStatsReport(report, env, texts, range, std::move(rows), heading);
    report.ShowReport();
}

// An unapplied range gives no period even though its from and to still hold dates.
OptionalPeriod PeriodOf(const widgets::DateRange& range) {
    if (!range.applied) return std::nullopt;
    return Period{range.from, range.to};
}

}  // namespace reports::ui
