// Which sales screen each action opens, and the choosers they are given.
#include "sales/ui/sales_screens.h"

#include "basedata/ui/contact_screens.h"
#include "basedata/ui/product_screens.h"
#include "sales/ui/sales_form.h"
#include "sales/ui/sales_list_window.h"
#include "users/ui/staff_screens.h"

namespace sales::ui {

namespace {

// A chooser that opens its list over the screen that asks, with the action's database,
// session and shop folder. The screens are modal: the context outlives every list they open.
template <typename Open>
Chooser chooserOf(app::ActionContext& ctx, Open open) {
    return [&ctx, open](QWidget* parent, const basedata::ChooserCall& call,
                        basedata::ui::HandoverReceiver receiver) {
        app::ActionContext here{ctx.db, ctx.session, ctx.home, parent};
        open(here, call, std::move(receiver));
    };
}

SalesEnv envOf(app::ActionContext& ctx) {
    return {ctx.db,
            ctx.session,
            ctx.home,
            chooserOf(ctx, &basedata::ui::chooseProduct),
            chooserOf(ctx, &basedata::ui::chooseCustomer),
            chooserOf(ctx, &users::ui::chooseStaff)};
}

void openDocument(const app::ActionDef&, app::ActionContext& ctx) {
    Tsf_frm document(envOf(ctx), ctx.parent);
    if (document.opened()) document.exec();
}

void openList(const app::ActionDef&, app::ActionContext& ctx) {
    Txfgl_frm list(envOf(ctx), ctx.parent);
    list.exec();
}

}  // namespace

void registerSalesScreens(app::ScreenRegistry& registry) {
    for (const char* id : {"xiaos_khthdj", "xiaos_wxdj"})
        registry.add(QString::fromUtf8(id), openDocument);
    for (const char* id : {"xiaos_khxslb", "xiaos_wxlb"})
        registry.add(QString::fromUtf8(id), openList);
}

}  // namespace sales::ui
