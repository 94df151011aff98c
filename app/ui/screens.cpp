// The screen registry: which screen each action opens.
#include "app/ui/screens.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "app/notes.h"
#include "app/startup.h"
#include "app/ui/company_details_dialog.h"
#include "app/ui/maintenance_screens.h"
#include "app/ui/notes_window.h"
#include "basedata/ui/contact_screens.h"
#include "basedata/ui/product_screens.h"
#include "finance/ui/finance_screens.h"
#include "pos/ui/pos_screens.h"
#include "purchase/ui/purchase_screens.h"
#include "reports/ui/stats_screens.h"
#include "sales/ui/sales_screens.h"
#include "users/ui/staff_screens.h"
#include "users/ui/users_screens.h"
#include "widgets/messages.h"

namespace app::ui {

namespace {

// Builds the page path from the shop folder, so home "/shop" gives "/shop/help.htm". The existence
// check runs first, so a missing file is never passed to the system. The same error shows whether
// the file is missing or the system cannot open it.
void openHelp(const ActionDef&, ActionContext& ctx) {
    const QString page = ctx.home + QStringLiteral("/help.htm");
    if (!QFileInfo::exists(page) || !QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        widgets::ShowError(ctx.parent, QStringLiteral("无法打开使用说明: %1").arg(page));
}

}  // namespace

void registerScreens(ScreenRegistry& registry) {
    // exec() returns only after the notes window closes, so a stack object lives exactly as long
    // as the window is open.
    registry.add(QStringLiteral("qit_bianqian"), [](const ActionDef&, ActionContext& ctx) {
        Tnote_frm notes(notePath(ctx.home), ctx.parent);
        notes.exec();
    });
    registry.add(QStringLiteral("qit_shuoming"), openHelp);
    // The saved details show at once (banner, printed lists), not only from the next start.
    registry.add(QStringLiteral("wenj_xggsmc"), [](const ActionDef&, ActionContext& ctx) {
        Tuser_unit_frm dialog(ctx.db, ctx.parent);
        if (dialog.exec() == QDialog::Accepted) LoadCompanyDetails(ctx.db, ctx.session);
    });
    registry.add(QStringLiteral("wenj_xgbrmm"), [](const ActionDef&, ActionContext& ctx) {
        users::ui::editOwnPassword(ctx.db, ctx.session, ctx.parent);
    });
    registry.add(QStringLiteral("wenj_fpzymm"), [](const ActionDef&, ActionContext& ctx) {
        users::ui::assignStaffPasswords(ctx.db, ctx.parent);
    });
    // Base data: the lists in manage mode.
    registry.add(QStringLiteral("jib_zyzl"),
                 [](const ActionDef&, ActionContext& ctx) { users::ui::openStaffList(ctx); });
    // The customer list receives two function pointers, so its rows can open the customer sales
    // detail from the reports module and the statement from the sales module.
    registry.add(QStringLiteral("jib_khzl"), [](const ActionDef&, ActionContext& ctx) {
        basedata::ui::openCustomerList(ctx, &reports::ui::openCustomerSalesDetail,
                                       &sales::ui::openCustomerStatement);
    });
    registry.add(QStringLiteral("jib_cpzl"),
                 [](const ActionDef&, ActionContext& ctx) { basedata::ui::openProductList(ctx); });
    registry.add(QStringLiteral("jib_ghszl"),
                 [](const ActionDef&, ActionContext& ctx) { basedata::ui::openSupplierList(ctx); });
    // The remaining screens come from each module's own registration function, called in this
    // order after the entries above.
    finance::ui::registerFinanceScreens(registry);
    pos::ui::registerPosScreens(registry);
    purchase::ui::registerPurchaseScreens(registry);
    reports::ui::registerStatsScreens(registry);
    sales::ui::registerSalesScreens(registry);
    registerMaintenanceScreens(registry);
}

}  // namespace app::ui
