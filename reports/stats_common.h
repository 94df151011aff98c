// What the statistics share: the period of a "查询", the texts of a screen's printout, and the
// binding of the period's dates.
#pragma once

#include <optional>

#include "data/database.h"
#include "purchase/purchase_lists.h"

namespace reports {

// Both ends included; no period means all dates.
using purchase::Period;
using OptionalPeriod = std::optional<Period>;
// Caption, template (relative to the shop folder), report title, range object, chart title.
using purchase::ListTexts;

// The parameters with :begindate and :enddate added when there is a period.
data::Params WithPeriod(const OptionalPeriod& period, data::Params params = {});

// The condition a period adds to a where line: " and xf.riqi between (:begindate) and
// (:enddate)", or nothing.
QString SalesDateCondition(const OptionalPeriod& period);

}  // namespace reports
