// The statistics screens' printouts: the list fill of the report engine over the rows as shown.
#pragma once

#include <optional>

#include "data/result_set.h"
#include "reports/stats_common.h"
#include "reports/ui/stats_env.h"
#include "widgets/date_range.h"

class QWidget;

namespace reports {
class RReport;
}

namespace reports::ui {

// Fills the report: template, title, "Memo16" (the company, or `heading` when given), the range
// object with the range's text, and the print date.
void FillStatsReport(RReport& report, const StatsEnv& env, const ListTexts& texts,
                     const widgets::DateRange& range, data::ResultSet rows,
                     const std::optional<QString>& heading = std::nullopt);
// Fills the report and shows its preview.
void PreviewStatsReport(QWidget* parent, const StatsEnv& env, const ListTexts& texts,
                        const widgets::DateRange& range, data::ResultSet rows,
                        const std::optional<QString>& heading = std::nullopt);

// The period of a range: nothing when it was not applied.
OptionalPeriod PeriodOf(const widgets::DateRange& range);

}  // namespace reports::ui
