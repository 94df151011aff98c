// The sales screens the main window's actions open.
#pragma once

#include "session/actions.h"

namespace sales::ui {

// Registers the openers of the sales document and the repair record, the sales and repair
// lists, the customer return and its list, and the customer funds screens.
void registerSalesScreens(app::ScreenRegistry& registry);
// "客户收支情况" of one customer (the customer list's menu entry).
void openCustomerStatement(app::ActionContext& ctx, const QString& customerCode,
                           const QString& customerName);

}  // namespace sales::ui
