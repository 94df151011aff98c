// Which sales screen each action opens, and the choosers they are given.
#include "sales/ui/sales_screens.h"

#include "basedata/ui/contact_screens.h"
#include "basedata/ui/product_screens.h"
#include "sales/ui/customer_return_form.h"
#include "sales/ui/customer_return_list_window.h"
#include "sales/ui/customer_statement_window.h"
#include "sales/ui/funds_overview_window.h"
#include "sales/ui/money_movements_window.h"
#include "sales/ui/sales_form.h"
#include "sales/ui/sales_list_window.h"
#include "users/ui/staff_screens.h"

namespace sales::ui {

namespace {

// A chooser that opens its list over the screen that asks, with the action's database,
// session and shop folder. The screens are modal: the context outlives every list they open.
template <typename Open>
Chooser chooserOf(app::ActionContext& ctx, Open open) {
    // ctx is captured by reference and the opener by value. Each call builds a fresh context whose
    // parent is the screen asking, so the chosen list opens over that screen rather than over the
    // main window.
    return [&ctx, open](QWidget* parent, const basedata::ChooserCall& call,
                        basedata::ui::HandoverReceiver receiver) {
        app::ActionContext here{ctx.db, ctx.session, ctx.home, parent};
        open(here, call, std::move(receiver));
    };
}

// Every sales screen gets the same database, session and shop folder, plus choosers for products,
// customers and staff in that order.
SalesEnv envOf(app::ActionContext& ctx) {
    return {ctx.db,
            ctx.session,
            ctx.home,
            chooserOf(ctx, &basedata::ui::chooseProduct),
            chooserOf(ctx, &basedata::ui::chooseCustomer),
            chooserOf(ctx, &users::ui::chooseStaff)};
}

// The sales document and the repair record share this opener. Which one appears depends on the
// DocumentMode already in the session.
void openDocument(const app::ActionDef&, app::ActionContext& ctx) {
    Tsf_frm document(envOf(ctx), ctx.parent);
    if (document.opened()) document.exec();
}

void openList(const app::ActionDef&, app::ActionContext& ctx) {
    Txfgl_frm list(envOf(ctx), ctx.parent);
    list.exec();
}

void openReturn(const app::ActionDef&, app::ActionContext& ctx) {
    Tkh_tuihuo_frm entry(envOf(ctx), ctx.parent);
    // The return entry is shown only when it could take a number, as with the sales document.
    if (!entry.number().isEmpty()) entry.exec();
}

void openReturnList(const app::ActionDef&, app::ActionContext& ctx) {
    Tkh_tuihuo_m_frm list(envOf(ctx), ctx.parent);
    list.exec();
}

// The refund stays available unless the setup both starts with "隐藏按钮" and names the refund button.
// A setup that names the button without that prefix keeps the refund.
void openFundsOverview(const app::ActionDef& def, app::ActionContext& ctx) {
    // The manager's view hides the refund.
    const bool canRefund = !(def.setup.startsWith(QStringLiteral("隐藏按钮")) &&
                             def.setup.contains(QStringLiteral("从帐户向客户退现金")));
    Tkehu_zijin_frm overview(envOf(ctx), canRefund, ctx.parent);
    overview.exec();
}

void openMovements(const app::ActionDef&, app::ActionContext& ctx) {
    // The movements screen opens with an empty customer code instead of one customer's.
    Tkehu_zijin_wanglai_frm movements(envOf(ctx), QString(), ctx.parent);
    movements.exec();
}

}  // namespace

void openCustomerStatement(app::ActionContext& ctx, const QString& customerCode, const QString&) {
    TForm1 statement(envOf(ctx), customerCode, ctx.parent);
    statement.exec();
}

// The registry is a hash, so registering an id again replaces its opener. Each of the paired ids
// here maps to one shared opener.
void registerSalesScreens(app::ScreenRegistry& registry) {
    for (const char* id : {"xiaos_khthdj", "xiaos_wxdj"})
        registry.add(QString::fromUtf8(id), openDocument);
    for (const char* id : {"xiaos_khxslb", "xiaos_wxlb"})
        registry.add(QString::fromUtf8(id), openList);
    registry.add(QStringLiteral("xiaos_khthjj"), openReturn);
    registry.add(QStringLiteral("xiaos_khthlb"), openReturnList);
    registry.add(QStringLiteral("xiaos_khzjwl"), openMovements);
    for (const char* id : {"xiaos_khzjgl", "jingl_khzjgl"})
        registry.add(QString::fromUtf8(id), openFundsOverview);
}

}  // namespace sales::ui
