// Which purchase screen each action opens, and how.
#include "purchase/ui/purchase_screens.h"

#include "basedata/ui/product_screens.h"
#include "purchase/ui/document_list_window.h"
#include "purchase/ui/net_purchase_window.h"
#include "purchase/ui/purchase_form.h"
#include "purchase/ui/return_form.h"
#include "purchase/ui/shelf_life_window.h"
#include "purchase/ui/stock_list_window.h"
#include "purchase/ui/stock_warning_window.h"
#include "purchase/ui/summary_window.h"

namespace purchase::ui {

namespace {

// The chooser closure captures ctx by reference. Each PurchaseEnv built here must therefore not
// outlive the action call that made it, and the blocking exec() in openModal keeps that call open.
PurchaseEnv envOf(app::ActionContext& ctx) {
    // The screens are modal: the context outlives every chooser they open.
    return {ctx.db, ctx.home, ctx.session.CompanyName, ctx.session.CurrentUserCategory,
            [&ctx](QWidget* parent, const basedata::ChooserCall& call,
                   basedata::ui::HandoverReceiver receiver) {
                // The chooser gets the database, session and home of the action but is parented to
                // the screen that asks for it, so it opens over that screen rather than over the
                // action's own parent.
                app::ActionContext here{ctx.db, ctx.session, ctx.home, parent};
                basedata::ui::chooseProduct(here, call, std::move(receiver));
            }};
}

// Opens a modal screen made from the environment (and the action's set-up).
template <typename Screen, typename... Args>
void openModal(app::ActionContext& ctx, Args&&... args) {
    // Extra arguments go between the environment and the parent, matching constructors such as
    // Ttuihuo_frm(env, productCode, parent). exec() blocks until the screen closes, so the screen
    // lives on this stack frame only.
    Screen screen(envOf(ctx), std::forward<Args>(args)..., ctx.parent);
    screen.exec();
}

// Both tests run on the whole set-up text. For example, "隐藏按钮:进货" hides 进货, while "进货" alone lacks
// the prefix and hides nothing.
bool hides(const app::ActionDef& def, const QString& button) {
    return def.setup.startsWith(QStringLiteral("隐藏按钮")) && def.setup.contains(button);
}

void add(app::ScreenRegistry& registry, const char* id, app::ScreenOpener opener) {
    registry.add(QString::fromUtf8(id), std::move(opener));
}

}  // namespace

// Several ids get the same opener, so two menu entries open the same screen with the same
// behaviour.
void registerPurchaseScreens(app::ScreenRegistry& registry) {
    add(registry, "caig_gsjhdj",
        [](const app::ActionDef&, app::ActionContext& ctx) { openModal<Tjinhuo_frm>(ctx); });
    for (const char* id : {"caig_kcgl", "tongj_sjkc"})
        add(registry, id, [](const app::ActionDef& def, app::ActionContext& ctx) {
            // The stock list gets false when the set-up hides 进货, and true otherwise.
            openModal<Tkucun_frm>(ctx, !hides(def, QStringLiteral("进货")));
        });
    add(registry, "caig_gsthdj", [](const app::ActionDef&, app::ActionContext& ctx) {
        // The empty product code makes the return form start with no product and the focus in its
        // barcode box.
        openModal<Ttuihuo_frm>(ctx, QString());
    });
    for (const char* id : {"caig_gsjhlb", "caig_jhmx"})
        add(registry, id, [](const app::ActionDef& def, app::ActionContext& ctx) {
            // The purchase lists get false when the set-up hides 删除单据. The return lists below
            // follow the same rule.
            openModal<Tjinhuo_m_all_frm>(ctx, !hides(def, QStringLiteral("删除单据")));
        });
    for (const char* id : {"caig_gsthlb", "caig_thmx"})
        add(registry, id, [](const app::ActionDef& def, app::ActionContext& ctx) {
            openModal<Ttuihuo_m_all_frm>(ctx, !hides(def, QStringLiteral("删除单据")));
        });
    add(registry, "caig_jhhz",
        [](const app::ActionDef&, app::ActionContext& ctx) { openModal<Tjinhuo_all_frm>(ctx); });
    add(registry, "caig_thhz",
        [](const app::ActionDef&, app::ActionContext& ctx) { openModal<Ttuihuo_all_frm>(ctx); });
    for (const char* id : {"caig_sjjh", "jingl_sjjhtj"})
        add(registry, id, [](const app::ActionDef&, app::ActionContext& ctx) {
            openModal<Tjinhuo_shiji_frm>(ctx);
        });
    add(registry, "caig_bzq", [](const app::ActionDef&, app::ActionContext& ctx) {
        openModal<TfrmGoodsOverDueRpt>(ctx);
    });
    add(registry, "jingl_sxkcyj",
        [](const app::ActionDef&, app::ActionContext& ctx) { openModal<Ttop_kucun_frm>(ctx); });
    add(registry, "jingl_xxkcyj",
        [](const app::ActionDef&, app::ActionContext& ctx) { openModal<Tbottom_kucun_frm>(ctx); });
}

}  // namespace purchase::ui
