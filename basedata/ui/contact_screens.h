// The customer and supplier screens the main window's actions and the document screens open.
#pragma once

#include <functional>

#include "basedata/choosers.h"
#include "basedata/ui/chooser.h"
#include "session/actions.h"

namespace basedata::ui {

// Opens another screen for a customer of the list, over the list.
using CustomerScreenOpener =
    std::function<void(app::ActionContext& ctx, const QString& code, const QString& name)>;

// "客户资料": the customer list; "查看销售明细" opens the customer's sales through `salesDetail`
// and "客户收支情况" the statement through `statement` (unset: that screen is not available).
void openCustomerList(app::ActionContext& ctx, const CustomerScreenOpener& salesDetail = {},
                      const CustomerScreenOpener& statement = {});
// The customer chooser for a document screen; the chosen customer goes to `receiver`.
void chooseCustomer(app::ActionContext& ctx, const ChooserCall& call, HandoverReceiver receiver);
// "供货商资料": the supplier list.
void openSupplierList(app::ActionContext& ctx);

}  // namespace basedata::ui
