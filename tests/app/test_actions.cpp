// The action table: every row with its caption, permission item and screen, and how running an
// action checks the permission, sets the document mode and opens (or does not open) a screen.
#include <QSet>

#include "app/actions.h"
#include "session/permission_manager.h"
#include "support/staff_login.h"
#include "support/test_db.h"

namespace {

// One expected row of the action table; every field is compared as exact text, so an empty
// permission is a real value, and the later tests show an action with an empty permission opening
// for a staff member who holds no grants.
struct ExpectedAction {
    const char* id;
    const char* caption;
    const char* permission;
    const char* screen;
    const char* documentMode;
};

// The main window's actions and menu items as the shop sees them.
const ExpectedAction kExpected[] = {
    {"jib_zyzl", "职员资料", "职员资料", "Tzhiyuan_frm", ""},
    {"jib_khzl", "客户资料", "客户资料", "Tkehu_frm", ""},
    {"jib_cpzl", "产品资料", "产品资料", "Tchanpin_frm", ""},
    {"jib_gsszxmsz", "公司收支项目设置", "公司收支项目设置", "Tgongshi_inout_set_frm", ""},
    {"jib_gsszzhsz", "公司收支帐号设置", "公司收支帐号设置", "Tzhanghao_list_frm", ""},
    {"jib_ghszl", "供货商资料(此版本不显示)", "", "Tghs_frm", ""},
    {"xiaos_khthdj", "客户销售单据", "客户销售单据", "Tsf_frm", "销售"},
    {"xiaos_khxslb", "客户销售列表", "客户销售列表", "Txfgl_frm", "销售"},
    {"xiaos_wxdj", "维修单据", "维修单据", "Tsf_frm", "维修"},
    {"xiaos_wxlb", "维修列表", "维修列表", "Txfgl_frm", "维修"},
    {"xiaos_khthjj", "客户退货单据", "客户退货单据", "Tkh_tuihuo_frm", ""},
    {"xiaos_khthlb", "客户退货列表", "客户退货列表", "Tkh_tuihuo_m_frm", ""},
    {"xiaos_khzjwl", "客户资金往来", "客户资金往来", "Tkehu_zijin_wanglai_frm", ""},
    {"xiaos_khzjgl", "客户资金管理", "客户资金管理", "Tkehu_zijin_frm", ""},
    {"xiaos_khsjxs", "实际销售", "实际销售", "Txf_shiji_frm", ""},
    {"caig_gsjhdj", "公司进货单据", "公司进货单据", "Tjinhuo_frm", ""},
    {"caig_gsthdj", "公司退货单据", "公司退货单据", "Ttuihuo_frm", ""},
    {"caig_gsjhlb", "公司进货列表", "公司进货列表", "Tjinhuo_m_all_frm", ""},
    {"caig_jhmx", "进货明细", "进货明细", "Tjinhuo_m_all_frm", ""},
    {"caig_gsthlb", "公司退货列表", "公司退货列表", "Ttuihuo_m_all_frm", ""},
    {"caig_thmx", "退货明细", "退货明细", "Ttuihuo_m_all_frm", ""},
    {"caig_jhhz", "进货汇总  [排行]", "进货汇总[排行]", "Tjinhuo_all_frm", ""},
    {"caig_thhz", "退货汇总  [排行]", "退货汇总[排行]", "Ttuihuo_all_frm", ""},
    {"caig_sjjh", "实际进货", "实际进货", "Tjinhuo_shiji_frm", ""},
    {"caig_kcgl", "库存管理", "库存管理", "Tkucun_frm", ""},
    {"caig_bzq", "保质期", "保质期", "TfrmGoodsOverDueRpt", ""},
    {"tongj_sjkc", "实际库存", "实际库存", "Tkucun_frm", ""},
    {"tongj_khsjxs", "客户实际销售", "客户实际销售", "Txf_shiji_frm", ""},
    {"tongj_cpsjxs", "产品实际销售", "产品实际销售", "Tchanpin_shiji_xiaos_frm", ""},
    {"tongj_yyhz", "营业汇总", "营业汇总", "Tbaobiao_frm", ""},
    {"tongj_khxsmx", "客户销售明细", "客户销售明细", "Txiaofei_m_all_frm", ""},
    {"tongj_khxshz", "客户销售汇总[排行]", "客户销售汇总[排行]", "Ttj_kh_xiaos_frm", ""},
    {"tongj_zyjbhz", "职员经办汇总[排行]", "职员经办汇总[排行]", "Ttj_zhiyuan_frm", ""},
    {"tongj_cpxshz", "产品销售汇总[排行]", "产品销售汇总[排行]", "Ttj_chanpin_frm", ""},
    {"tongj_khthhz", "客户退货汇总[排行]", "客户退货汇总[排行]", "Ttj_kh_tuihuo_frm", ""},
    {"tongj_khthmx", "客户退货明细", "客户退货明细", "Txiaofeituihuo_m_all_frm", ""},
    {"ric_gssr", "公司收入", "公司收入", "Tgongshi_in_frm", ""},
    {"ric_gszc", "公司支出", "公司支出", "Tgongshi_in_frm", ""},
    {"ric_srmx", "收入明细", "收入明细", "Tgongshi_sz_m_frm", ""},
    {"ric_zcmx", "支出明细", "支出明细", "Tgongshi_sz_m_frm", ""},
    {"ric_gsszgl", "公司收支管理", "公司收支管理", "Tgongshi_zijin_frm", ""},
    {"ric_gszhgl", "公司帐号管理", "公司帐号管理", "Tzhanghao_now_frm", ""},
    {"jingl_sjxstj", "实际销售统计", "实际销售统计", "Txf_shiji_frm", ""},
    {"jingl_yyhz", "营业汇总", "", "Tbaobiao_frm", ""},
    {"jingl_zyjbtj", "职员经办统计", "职员经办统计", "Ttj_zhiyuan_frm", ""},
    {"jingl_sjjhtj", "实际进货统计", "实际进货统计", "Tjinhuo_shiji_frm", ""},
    {"jingl_sxkcyj", "上限库存预警", "上限库存预警", "Ttop_kucun_frm", ""},
    {"jingl_xxkcyj", "下限库存预警", "下限库存预警", "Tbottom_kucun_frm", ""},
    {"jingl_mltj", "毛利统计", "毛利统计", "Tuwox_frmQuery_MaoLi", ""},
    {"jingl_cpsjxstj", "产品实际销售统计", "产品实际销售统计", "Tchanpin_shiji_xiaos_frm", ""},
    {"jingl_khzjgl", "客户资金管理", "", "Tkehu_zijin_frm", ""},
    {"jingl_gsrcsz", "公司日常收支", "公司日常收支", "Tgongshi_zijin_frm", ""},
    {"qit_huanban", "换班", "", "Tpass_frm", ""},
    {"qit_bianqian", "便签", "", "Tnote_frm", ""},
    {"qit_shuoming", "说明", "", "help.htm", ""},
    {"qit_tuichu", "退出", "", "Tmain_frm", ""},
    {"qit_pos", "pos", "pos销售", "Tpos_frm", ""},
    {"wenj_xggsmc", "修改公司名称", "修改公司名称", "Tuser_unit_frm", ""},
    {"wenj_fpzymm", "分配职员密码", "分配职员权限密码", "Tpw_set_frm", ""},
    {"wenj_xgbrmm", "修改本人密码", "", "Tpass_edit_frm", ""},
    {"wenj_xzsjkwj", "选择数据库文件", "", "TfrmSelDB", ""},
    {"wenj_drjsjk", "导入旧数据库…", "升级数据库", "TfrmImportMdb", ""},
    {"wenj_bfhf", "   备份恢复", "备份恢复", "Tfrm_DataBak", ""},
    {"wenj_qkqbsj", "清空全部数据", "清空数据", "清空全部数据", ""},
    {"wenj_bljbsj", "保留基本数据", "清空数据", "保留基本数据", ""},
    {"wenj_sjsjk", "升级数据库", "升级数据库", "TfrmUpdateDB", ""},
    {"wenj_sysjk", "使用演示数据库", "", "演示数据库", ""},
    {"wenj_syyhsjk", "使用用户数据库", "", "用户数据库", ""},
    {"bangz_gy", "关于", "", "关于窗口", ""},
    {"kqx_kqx", "开钱箱", "", "开钱箱", ""},
};

// Checks both directions: every expected row must exist with equal fields, and every row of the
// table must be expected and listed once, so adding, dropping or duplicating a row in either place
// fails here.
TEST(ActionTable, HoldsExactlyTheExpectedRows) {
    QSet<QString> expectedIds;
    for (const ExpectedAction& e : kExpected) {
        SCOPED_TRACE(e.id);
        expectedIds.insert(QString::fromUtf8(e.id));
        // Captions are compared with their spacing kept, e.g. "进货汇总  [排行]" has two spaces while
        // its permission "进货汇总[排行]" has none.
        const app::ActionDef* a = app::FindAction(QString::fromUtf8(e.id));
        // ASSERT inside the loop returns from the whole test, so the first missing id stops the
        // remaining rows from being checked; SCOPED_TRACE names that id.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->caption, QString::fromUtf8(e.caption));
        EXPECT_EQ(a->permission, QString::fromUtf8(e.permission));
        EXPECT_EQ(a->screen, QString::fromUtf8(e.screen));
        EXPECT_EQ(a->documentMode, QString::fromUtf8(e.documentMode));
    }
    QSet<QString> ids;
    for (const app::ActionDef& a : app::ActionTable()) {
        // Set membership only: the count of rows is implied by these two checks, not compared
        // directly.
        EXPECT_TRUE(expectedIds.contains(a.id)) << "unexpected action " << a.id.toStdString();
        EXPECT_FALSE(ids.contains(a.id)) << "action listed twice: " << a.id.toStdString();
        ids.insert(a.id);
    }
}

class ActionPermissionTest : public testsupport::DbTest {};

// Every checked name must match the permission items seeded into the database, or no staff member
// could ever be granted it.
TEST_F(ActionPermissionTest, EveryCheckedNameIsADefaultItemOrOneOfTheThreeExtraNames) {
    // A staff member can be granted only what the permission items hold; three checked names
    // are not default items and are granted only once added in design mode.
    const QSet<QString> extra = {"保质期", "实际库存", "实际销售统计"};
    // Names that are seeded under two parents, so two matching rows are expected, e.g. "营业汇总" is
    // checked by tongj_yyhz while jingl_yyhz checks nothing.
    const QSet<QString> twice = {"营业汇总", "客户资金管理", "职员经办统计"};
    for (const app::ActionDef& a : app::ActionTable()) {
        // Unchecked actions and the three design-mode names are skipped; all others must match
        // exactly one row, or two when listed in twice.
        if (a.permission.isEmpty() || extra.contains(a.permission)) continue;
        // ParentID<>0 counts only rows that sit under a parent, so a top-level row carrying the
        // same name does not count.
        EXPECT_EQ(db.scalar("select count(*) from Promise where PromiseName=:n and ParentID<>0",
                            {{"n", a.permission}})
                      .toLongLong(),
                  twice.contains(a.permission) ? 2 : 1)
            << a.id.toStdString() << " checks " << a.permission.toStdString();
    }
}

// The registry starts empty, so only actions given a screen through addScreen can open; any other
// action ends as NotAvailable.
class RunActionTest : public testsupport::DbTest {
  protected:
    app::Session session;
    app::ScreenRegistry registry;
    QStringList opened;

    // The last member of the context is passed as nullptr; these tests do not use it.
    app::ActionContext context() { return {db, session, dir.path(), nullptr}; }
    // The registered screen does not open a window; it appends the action id to opened, so opened
    // records which screens ran and in what order.
    void addScreen(const char* id) {
        registry.add(QString::fromUtf8(id),
                     [this](const app::ActionDef& a, app::ActionContext&) { opened << a.id; });
    }
    // Replaces the session's user with a staff member whose permission items are exactly the
    // granted names.
    void logInStaff(const QStringList& granted) { testsupport::LogInStaff(db, session, granted); }
};

// jib_khzl checks "客户资料" while the staff member holds only "产品资料", so the check fails before the
// registered screen is reached.
TEST_F(RunActionTest, RefusedAction_ShowsTheRefusalAndOpensNothing) {
    addScreen("jib_khzl");
    logInStaff({QStringLiteral("产品资料")});
    auto ctx = context();
    const app::ActionOutcome out = app::RunAction(registry, "jib_khzl", ctx);
    EXPECT_EQ(out.status, app::ActionStatus::Refused);
    // The refusal quotes the caption inside ASCII double quotes and ends with a full-width
    // exclamation mark.
    EXPECT_EQ(out.message, "您没有权限执行 \"客户资料\" 功能!");
    EXPECT_TRUE(opened.isEmpty());
}

// xiaos_wxdj carries the document mode "维修"; opening it changes the session from its default "销售".
TEST_F(RunActionTest, GrantedAction_SetsTheDocumentModeAndOpensItsScreen) {
    addScreen("xiaos_wxdj");
    logInStaff({QStringLiteral("维修单据")});
    auto ctx = context();
    EXPECT_EQ(app::RunAction(registry, "xiaos_wxdj", ctx).status, app::ActionStatus::Opened);
    EXPECT_EQ(opened, QStringList{"xiaos_wxdj"});
    EXPECT_EQ(session.DocumentMode, "维修");
}

TEST_F(RunActionTest, AdministratorPassesEveryCheck_AndUncheckedActionsOpenForStaff) {
    // caig_bzq checks "保质期", one of the three names that are not seeded, so staff cannot hold it.
    addScreen("caig_bzq");  // "保质期" is no default item: only the administrator passes it
    addScreen("jingl_yyhz");
    // Only the category is set and Permissions stays empty: the administrator passes on category
    // alone.
    session.CurrentUserCategory = QStringLiteral("系统管理员");
    auto ctx = context();
    EXPECT_EQ(app::RunAction(registry, "caig_bzq", ctx).status, app::ActionStatus::Opened);

    // The same ctx is reused after the login changes session, so the refusal below depends on the
    // context seeing the fixture's session.
    logInStaff({});
    EXPECT_EQ(app::RunAction(registry, "caig_bzq", ctx).status, app::ActionStatus::Refused);
    // jingl_yyhz has an empty permission, so a staff member with no grants still opens it.
    EXPECT_EQ(app::RunAction(registry, "jingl_yyhz", ctx).status, app::ActionStatus::Opened);
    // The refused run records nothing, so only the administrator's run and the unchecked action
    // appear.
    EXPECT_EQ(opened, (QStringList{"caig_bzq", "jingl_yyhz"}));
}

// No screen is registered for xiaos_wxlb, so even the administrator gets NotAvailable, and its
// mode "维修" is not applied.
TEST_F(RunActionTest, ScreenNotInThisVersion_SaysSoAndKeepsTheDocumentMode) {
    session.CurrentUserCategory = QStringLiteral("系统管理员");
    session.DocumentMode = QStringLiteral("销售");
    auto ctx = context();
    const app::ActionOutcome out = app::RunAction(registry, "xiaos_wxlb", ctx);
    EXPECT_EQ(out.status, app::ActionStatus::NotAvailable);
    // The notice is built by the same helper the code uses, and it names the caption.
    EXPECT_EQ(out.message, app::NotAvailableText("维修列表"));
    EXPECT_TRUE(out.message.contains("维修列表"));
    EXPECT_EQ(session.DocumentMode, "销售");
}

// caig_kcgl has no registered screen either, yet staff without its item get Refused rather than
// NotAvailable, because the permission check runs first.
TEST_F(RunActionTest, RefusalComesBeforeTheNotAvailableNotice) {
    logInStaff({});
    auto ctx = context();
    EXPECT_EQ(app::RunAction(registry, "caig_kcgl", ctx).status, app::ActionStatus::Refused);
}

}  // namespace
