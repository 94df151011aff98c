// The statistics screens the main window's actions open.
#pragma once

#include "session/actions.h"

namespace reports::ui {

// Registers the business summary, the four summaries with rankings, the period lists, the net
// sales per product and per customer, and the gross profit.
void registerStatsScreens(app::ScreenRegistry& registry);

// The customer list's "查看销售明细": the customer's sales lines over all dates.
void openCustomerSalesDetail(app::ActionContext& ctx, const QString& code, const QString& name);

}  // namespace reports::ui
