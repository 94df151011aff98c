// The rows of the action table: every action the menu, the top bar and the hubs run.
#include "app/actions.h"

namespace app {

namespace {

// The two document modes of this table: RunAction copies a row's mode into the session before
// opening its screen, so Tsf_frm and Txfgl_frm each serve both the sales rows and the repair rows.
const QString kSale = QStringLiteral("销售");
const QString kRepair = QStringLiteral("维修");

// Builds one row from UTF-8 literals. The braces fill ActionDef's fields in declaration order, so
// the arguments must keep that order. An empty documentMode makes RunAction leave the session's
// mode as it was, and an empty setup gives an empty setup text.
ActionDef row(const char* id, const char* caption, const char* permission, const char* screen,
              const QString& documentMode = {}, const char* setup = "") {
    return {QString::fromUtf8(id),
            QString::fromUtf8(caption),
            QString::fromUtf8(permission),
            QString::fromUtf8(screen),
            documentMode,
            QString::fromUtf8(setup)};
}

// RunAction looks up the screen by the action id, not by the screen column. Two rows can therefore
// share one screen and still differ by their setup text: for example, caig_gsjhlb and caig_jhmx
// both name Tjinhuo_m_all_frm. FindAction returns the first row with a matching id, so a duplicate
// id would hide every later row with that id.
std::vector<ActionDef> buildTable() {
    // The permission column is its own text, not a copy of the caption. wenj_fpzymm asks for
    // 分配职员权限密码, caig_jhhz drops the caption's blanks, and the two data-clearing rows share 清空数据.
    // An empty permission, as in jingl_yyhz and the qit_ rows, makes RunAction skip the check.
    return {
        // Base data
        row("jib_zyzl", "职员资料", "职员资料", "Tzhiyuan_frm"),
        row("jib_khzl", "客户资料", "客户资料", "Tkehu_frm"),
        row("jib_cpzl", "产品资料", "产品资料", "Tchanpin_frm"),
        row("jib_gsszxmsz", "公司收支项目设置", "公司收支项目设置", "Tgongshi_inout_set_frm"),
        row("jib_gsszzhsz", "公司收支帐号设置", "公司收支帐号设置", "Tzhanghao_list_frm"),
        // The base data hub's hidden supplier entry: no permission item guards it.
        row("jib_ghszl", "供货商资料(此版本不显示)", "", "Tghs_frm"),
        // Sales
        row("xiaos_khthdj", "客户销售单据", "客户销售单据", "Tsf_frm", kSale),
        row("xiaos_khxslb", "客户销售列表", "客户销售列表", "Txfgl_frm", kSale),
        row("xiaos_wxdj", "维修单据", "维修单据", "Tsf_frm", kRepair),
        row("xiaos_wxlb", "维修列表", "维修列表", "Txfgl_frm", kRepair),
        row("xiaos_khthjj", "客户退货单据", "客户退货单据", "Tkh_tuihuo_frm"),
        row("xiaos_khthlb", "客户退货列表", "客户退货列表", "Tkh_tuihuo_m_frm"),
        row("xiaos_khzjwl", "客户资金往来", "客户资金往来", "Tkehu_zijin_wanglai_frm"),
        row("xiaos_khzjgl", "客户资金管理", "客户资金管理", "Tkehu_zijin_frm"),
        row("xiaos_khsjxs", "实际销售", "实际销售", "Txf_shiji_frm"),
        // Purchasing and stock
        row("caig_gsjhdj", "公司进货单据", "公司进货单据", "Tjinhuo_frm"),
        row("caig_gsthdj", "公司退货单据", "公司退货单据", "Ttuihuo_frm"),
        row("caig_gsjhlb", "公司进货列表", "公司进货列表", "Tjinhuo_m_all_frm"),
        row("caig_jhmx", "进货明细", "进货明细", "Tjinhuo_m_all_frm", {}, "隐藏按钮: 删除单据"),
        row("caig_gsthlb", "公司退货列表", "公司退货列表", "Ttuihuo_m_all_frm"),
        row("caig_thmx", "退货明细", "退货明细", "Ttuihuo_m_all_frm", {}, "隐藏按钮: 删除单据"),
        row("caig_jhhz", "进货汇总  [排行]", "进货汇总[排行]", "Tjinhuo_all_frm"),
        row("caig_thhz", "退货汇总  [排行]", "退货汇总[排行]", "Ttuihuo_all_frm"),
        row("caig_sjjh", "实际进货", "实际进货", "Tjinhuo_shiji_frm"),
        row("caig_kcgl", "库存管理", "库存管理", "Tkucun_frm"),
        row("caig_bzq", "保质期", "保质期", "TfrmGoodsOverDueRpt"),
        // Statistics
        row("tongj_sjkc", "实际库存", "实际库存", "Tkucun_frm", {}, "隐藏按钮: 进货, 退货"),
        row("tongj_khsjxs", "客户实际销售", "客户实际销售", "Txf_shiji_frm"),
        row("tongj_cpsjxs", "产品实际销售", "产品实际销售", "Tchanpin_shiji_xiaos_frm"),
        row("tongj_yyhz", "营业汇总", "营业汇总", "Tbaobiao_frm"),
        row("tongj_khxsmx", "客户销售明细", "客户销售明细", "Txiaofei_m_all_frm"),
        row("tongj_khxshz", "客户销售汇总[排行]", "客户销售汇总[排行]", "Ttj_kh_xiaos_frm"),
        row("tongj_zyjbhz", "职员经办汇总[排行]", "职员经办汇总[排行]", "Ttj_zhiyuan_frm"),
        row("tongj_cpxshz", "产品销售汇总[排行]", "产品销售汇总[排行]", "Ttj_chanpin_frm"),
        row("tongj_khthhz", "客户退货汇总[排行]", "客户退货汇总[排行]", "Ttj_kh_tuihuo_frm"),
        row("tongj_khthmx", "客户退货明细", "客户退货明细", "Txiaofeituihuo_m_all_frm"),
        // Company income and expense
        row("ric_gssr", "公司收入", "公司收入", "Tgongshi_in_frm"),
        row("ric_gszc", "公司支出", "公司支出", "Tgongshi_in_frm", {},
            "标题: 公司支出; 标签 收入项目 改为 支出项目"),
        row("ric_srmx", "收入明细", "收入明细", "Tgongshi_sz_m_frm", {},
            "标题: 本公司收入明细; 按钮 新增 改为 新增收入"),
        row("ric_zcmx", "支出明细", "支出明细", "Tgongshi_sz_m_frm", {},
            "标题: 本公司支出明细; 按钮 新增 改为 新增支出"),
        row("ric_gsszgl", "公司收支管理", "公司收支管理", "Tgongshi_zijin_frm"),
        row("ric_gszhgl", "公司帐号管理", "公司帐号管理", "Tzhanghao_now_frm"),
        // The manager's view
        row("jingl_sjxstj", "实际销售统计", "实际销售统计", "Txf_shiji_frm"),
        row("jingl_yyhz", "营业汇总", "", "Tbaobiao_frm"),
        row("jingl_zyjbtj", "职员经办统计", "职员经办统计", "Ttj_zhiyuan_frm"),
        row("jingl_sjjhtj", "实际进货统计", "实际进货统计", "Tjinhuo_shiji_frm"),
        row("jingl_sxkcyj", "上限库存预警", "上限库存预警", "Ttop_kucun_frm"),
        row("jingl_xxkcyj", "下限库存预警", "下限库存预警", "Tbottom_kucun_frm"),
        row("jingl_mltj", "毛利统计", "毛利统计", "Tuwox_frmQuery_MaoLi"),
        row("jingl_cpsjxstj", "产品实际销售统计", "产品实际销售统计", "Tchanpin_shiji_xiaos_frm"),
        row("jingl_khzjgl", "客户资金管理", "", "Tkehu_zijin_frm", {},
            "隐藏按钮: 从帐户向客户退现金"),
        row("jingl_gsrcsz", "公司日常收支", "公司日常收支", "Tgongshi_zijin_frm"),
        // Other
        row("qit_huanban", "换班", "", "Tpass_frm", {}, "换班: 隐藏 退出, 显示 返回"),
        row("qit_bianqian", "便签", "", "Tnote_frm"),
        row("qit_shuoming", "说明", "", "help.htm"),
        row("qit_tuichu", "退出", "", "Tmain_frm", {}, "关闭主窗口 (先询问)"),
        row("qit_pos", "pos", "pos销售", "Tpos_frm", {}, "覆盖屏幕工作区"),
        // The "文件" and "帮助" menus
        row("wenj_xggsmc", "修改公司名称", "修改公司名称", "Tuser_unit_frm"),
        row("wenj_fpzymm", "分配职员密码", "分配职员权限密码", "Tpw_set_frm"),
        row("wenj_xgbrmm", "修改本人密码", "", "Tpass_edit_frm"),
        row("wenj_xzsjkwj", "选择数据库文件", "", "TfrmSelDB"),
        // Reads a shop's old Access file into a new database (a maintenance step, like the
        // upgrade, and behind the same permission: it may replace a database file).
        row("wenj_drjsjk", "导入旧数据库…", "升级数据库", "TfrmImportMdb"),
        row("wenj_bfhf", "   备份恢复", "备份恢复", "Tfrm_DataBak"),
        row("wenj_qkqbsj", "清空全部数据", "清空数据", "清空全部数据"),
        row("wenj_bljbsj", "保留基本数据", "清空数据", "保留基本数据"),
        row("wenj_sjsjk", "升级数据库", "升级数据库", "TfrmUpdateDB"),
        row("wenj_sysjk", "使用演示数据库", "", "演示数据库"),
        row("wenj_syyhsjk", "使用用户数据库", "", "用户数据库"),
        row("bangz_gy", "关于", "", "关于窗口"),
        // The "开钱箱测试" menu: the drawer's pulse on LPT1.
        row("kqx_kqx", "开钱箱", "", "开钱箱"),
    };
}

}  // namespace

// The table is built once, on the first call; C++ makes that first initialisation of a
// function-local static run only once even across threads.
const std::vector<ActionDef>& ActionTable() {
    // The vector lives until the program ends and is never changed. The reference returned here,
    // and the row pointers FindAction hands out, therefore stay valid for that whole time.
    static const std::vector<ActionDef> table = buildTable();
    return table;
}

}  // namespace app
