// Which statistics screen each action opens.
#include "reports/ui/stats_screens.h"

#include "reports/ui/business_summary_window.h"
#include "reports/ui/drill_window.h"
#include "reports/ui/gross_profit_window.h"
#include "reports/ui/line_list_windows.h"
#include "reports/ui/net_sales_windows.h"
#include "reports/ui/ranking_windows.h"

namespace reports::ui {

namespace {

// The environment a screen is built with: the context's database, its home, and the session's
// company name.
StatsEnv envOf(const app::ActionContext& ctx) {
    return {ctx.db, ctx.home, ctx.session.CompanyName};
}

// One opener per screen type: each call constructs a new Screen from the context's environment and
// parent and calls exec on it; the screen lives only for that call.
template <typename Screen>
app::ScreenOpener opener() {
    return [](const app::ActionDef&, app::ActionContext& ctx) {
        Screen screen(envOf(ctx), ctx.parent);
        screen.exec();
    };
}

// Every id in the list gets the same opener, so several actions open one screen: "tongj_yyhz" and
// "jingl_yyhz" both open Tbaobiao_frm.
void add(app::ScreenRegistry& registry, std::initializer_list<const char*> ids,
         const app::ScreenOpener& open) {
    for (const char* id : ids) registry.add(QString::fromUtf8(id), open);
}

}  // namespace

void registerStatsScreens(app::ScreenRegistry& registry) {
    add(registry, {"tongj_yyhz", "jingl_yyhz"}, opener<Tbaobiao_frm>());
    add(registry, {"tongj_cpxshz"}, opener<Ttj_chanpin_frm>());
    add(registry, {"tongj_khxshz"}, opener<Ttj_kh_xiaos_frm>());
    add(registry, {"tongj_zyjbhz", "jingl_zyjbtj"}, opener<Ttj_zhiyuan_frm>());
    add(registry, {"tongj_khthhz"}, opener<Ttj_kh_tuihuo_frm>());
    add(registry, {"tongj_khxsmx"}, opener<Txiaofei_m_all_frm>());
    add(registry, {"tongj_khthmx"}, opener<Txiaofeituihuo_m_all_frm>());
    add(registry, {"tongj_cpsjxs", "jingl_cpsjxstj"}, opener<Tchanpin_shiji_xiaos_frm>());
    add(registry, {"tongj_khsjxs", "xiaos_khsjxs", "jingl_sjxstj"}, opener<Txf_shiji_frm>());
    add(registry, {"jingl_mltj"}, opener<Tuwox_frmQuery_MaoLi>());
}

// Opens the customer-sales drill for one customer's code and name; the empty braces and the last
// text are passed to ShowDrill as they stand.
void openCustomerSalesDetail(app::ActionContext& ctx, const QString& code, const QString& name) {
    ShowDrill(envOf(ctx), Drill::CustomerSales, code, name, {}, ctx.parent,
              QStringLiteral("仅显示数量"));
}

}  // namespace reports::ui
