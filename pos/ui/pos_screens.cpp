// Which till screen each action opens.
#include "pos/ui/pos_screens.h"

#include "pos/ui/till_window.h"

namespace pos::ui {

void registerPosScreens(app::ScreenRegistry& registry) {
    registry.add(QStringLiteral("qit_pos"), [](const app::ActionDef&, app::ActionContext& ctx) {
        const app::Session& s = ctx.session;
        const TillOperator op{s.CurrentUserCode,
                              s.isAdministrator() ? QString() : s.CurrentUserCode,
                              s.DefaultCustomerCode};
        Tpos_frm till(ctx.db, ctx.home, op,
                      {s.CompanyName, s.isAdministrator() ? QString() : s.CurrentUserName, {}},
                      ctx.parent);
        till.exec();
    });
}

}  // namespace pos::ui
