// The customer and supplier screens the main window's actions and the document screens open.
#pragma once

#include "basedata/choosers.h"
#include "basedata/ui/chooser.h"
#include "session/actions.h"

namespace basedata::ui {

// "客户资料": the customer list.
void openCustomerList(app::ActionContext& ctx);
// The customer chooser for a document screen; the chosen customer goes to `receiver`.
void chooseCustomer(app::ActionContext& ctx, const ChooserCall& call, HandoverReceiver receiver);
// "供货商资料": the supplier list.
void openSupplierList(app::ActionContext& ctx);

}  // namespace basedata::ui
