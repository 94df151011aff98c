// Which finance screen each action opens, and how.
#include "finance/ui/finance_screens.h"

#include "finance/items.h"
#include "finance/ui/account_screens.h"
#include "finance/ui/balances_window.h"
#include "finance/ui/funds_window.h"
#include "finance/ui/item_screens.h"
#include "finance/ui/money_entry_form.h"
#include "finance/ui/movement_list_window.h"

namespace finance::ui {

namespace {

// Wraps an opener that needs only the context into the registry's two-argument form and ignores
// the action definition. The id is converted from UTF-8 into the registry's QString key.
void add(app::ScreenRegistry& registry, const char* id,
         std::function<void(app::ActionContext&)> open) {
    registry.add(
        QString::fromUtf8(id),
        [open = std::move(open)](const app::ActionDef&, app::ActionContext& ctx) { open(ctx); });
}

// Opens the movement list limited to one kind (income or expense) as a modal dialog and returns
// when it closes.
void openMovements(app::ActionContext& ctx, const QString& kind) {
    Tgongshi_sz_m_frm list(ctx.db, ctx.session, ctx.home, {MovementScope::Mode::Kind, kind},
                           ctx.parent);
    list.exec();
}

// The entry dialog is a temporary; run() works it through to the end before the temporary is
// destroyed.
void openEntry(app::ActionContext& ctx, MoneyKind kind) {
    Tgongshi_in_frm(ctx.db, ctx.session, ctx.home, kind, ctx.parent).run();
}

void openFunds(app::ActionContext& ctx) {
    Tgongshi_zijin_frm funds(ctx.db, ctx.session, ctx.home, ctx.parent);
    funds.exec();
}

}  // namespace

// Each id ties one main-window action to a screen. "ric_gsszgl" and "jingl_gsrcsz" both open the
// same funds status window.
void registerFinanceScreens(app::ScreenRegistry& registry) {
    add(registry, "jib_gsszxmsz", [](app::ActionContext& ctx) {
        Tgongshi_inout_set_frm list(ctx.db, ctx.parent);
        list.exec();
    });
    add(registry, "jib_gsszzhsz", [](app::ActionContext& ctx) {
        Tzhanghao_list_frm list(ctx.db, ctx.parent);
        list.exec();
    });
    add(registry, "ric_gszhgl", [](app::ActionContext& ctx) {
        Tzhanghao_now_frm balances(ctx.db, ctx.session, ctx.home, ctx.parent);
        balances.exec();
    });
    add(registry, "ric_gssr", [](app::ActionContext& ctx) { openEntry(ctx, MoneyKind::Income); });
    add(registry, "ric_gszc", [](app::ActionContext& ctx) { openEntry(ctx, MoneyKind::Expense); });
    add(registry, "ric_srmx", [](app::ActionContext& ctx) { openMovements(ctx, IncomeKind); });
    add(registry, "ric_zcmx", [](app::ActionContext& ctx) { openMovements(ctx, ExpenseKind); });
    // openFunds already takes just the context, so it is passed directly without a wrapping
    // lambda.
    add(registry, "ric_gsszgl", openFunds);
    add(registry, "jingl_gsrcsz", openFunds);
}

}  // namespace finance::ui
