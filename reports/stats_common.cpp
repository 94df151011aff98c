// The period binding shared by the statistics.
#include "reports/stats_common.h"

namespace reports {

// Appends to the given parameters. The names must match the :begindate and :enddate placeholders,
// and without a period nothing is added.
data::Params WithPeriod(const OptionalPeriod& period, data::Params params) {
    if (period) {
        params.emplace_back("begindate", period->from);
        params.emplace_back("enddate", period->to);
    }
    return params;
}

QString SalesDateCondition(const OptionalPeriod& period) {
    return period ? QStringLiteral(" and xf.riqi between (:begindate) and (:enddate)") : QString();
}

}  // namespace reports
