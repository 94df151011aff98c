// Which till screen each action opens.
#include "pos/ui/pos_screens.h"

#include "pos/cash_drawer.h"
#include "pos/ui/till_window.h"
#include "widgets/messages.h"

namespace pos::ui {

void registerPosScreens(app::ScreenRegistry& registry) {
    registry.add(QStringLiteral("qit_pos"), [](const app::ActionDef&, app::ActionContext& ctx) {
        const app::Session& s = ctx.session;
        const TillOperator op{s.CurrentUserCode,
                              s.isAdministrator() ? QString() : s.CurrentUserCode,
                              s.DefaultCustomerCode};
        Tpos_frm till(
            ctx.db, ctx.home, op,
            {s.CompanyName, s.isAdministrator() ? QString() : s.CurrentUserName, s.OemCompany},
            ctx.parent);
        till.exec();
    });
    // "开钱箱测试" → "开钱箱": the pulse straight to LPT1; a missing or busy port says so.
    registry.add(QStringLiteral("kqx_kqx"), [](const app::ActionDef&, app::ActionContext& ctx) {
        widgets::RunShowingErrors(ctx.parent, QStringLiteral("开钱箱时出错"),
                                  [] { KickDrawerTest(); });
    });
}

}  // namespace pos::ui
