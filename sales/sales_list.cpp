// The sales and repair lists, the document view, and the delete that undoes a document.
#include "sales/sales_list.h"

#include <QLocale>
#include <cstdlib>

#include "data/customer_accounts.h"
#include "data/sql_text.h"
#include "sales/stock_moves.h"

namespace sales {

namespace {

const QString SalesSelect = QStringLiteral(
    "select khinfo.编号 as 编号,xf.weixiufei as 维修工时费,xf.luishuihao as 流水号,"
    "xf.riqi as 日期,khinfo.客户名称 as 客户名称,sum(xf.xiaoshoushuliang) as 总数量,"
    "sum(xf.xiaoshoudanjia * xf.xiaoshoushuliang) as 总金额,xf.bdss as 本单实收金额,"
    "zyinfo.姓名 as 经办职员,xf.beizhu as 备注 from xf, khinfo,spinfo,zyinfo");
const QString SalesPeriodSelect = QStringLiteral(
    "select xf.luishuihao as 流水号,xf.riqi as 日期,khinfo.编号 as 编号,"
    "xf.weixiufei as 维修工时费,khinfo.客户名称 as 客户名称,sum(xf.xiaoshoushuliang) as 总数量,"
    "sum(xf.xiaoshoudanjia * xf.xiaoshoushuliang) as 总金额,xf.bdss as 本单实收金额,"
    "zyinfo.姓名 as 经办职员,xf.beizhu as 备注 from xf, khinfo,spinfo,zyinfo");
const QString SalesToday = QStringLiteral(
    " where khinfo.编号=xf.kehubianhao and spinfo.bianhao=xf.chanpinbianhao and "
    "zyinfo.编号=xf.zhiyuanbianhao and xiaoshoushuliang>0 and xf.weixiufei=0   and xf.riqi "
    "between (:begindate) and (:enddate) group by khinfo.编号,xf.weixiufei,xf.luishuihao,"
    "xf.riqi,khinfo.客户名称,zyinfo.姓名,xf.beizhu,xf.bdss");
const QString SalesPeriod = QStringLiteral(
    " where khinfo.编号=xf.kehubianhao and spinfo.bianhao=xf.chanpinbianhao and "
    "zyinfo.编号=xf.zhiyuanbianhao and xiaoshoushuliang>0 and xf.riqi between (:begindate) and "
    "(:enddate) group by khinfo.编号,xf.weixiufei,xf.luishuihao,xf.riqi,khinfo.客户名称,"
    "zyinfo.姓名,xf.beizhu,xf.bdss");
const QString SalesAll = QStringLiteral(
    " where khinfo.编号=xf.kehubianhao and spinfo.bianhao=xf.chanpinbianhao and "
    "zyinfo.编号=xf.zhiyuanbianhao and xiaoshoushuliang>0  group by khinfo.编号,xf.weixiufei,"
    "xf.luishuihao,xf.riqi,khinfo.客户名称,zyinfo.姓名,xf.beizhu,xf.bdss");

// "全部" gives the rows of SalesPeriodSelect + SalesAll. That statement groups by columns of
// the customer and staff tables, which makes the engine sort every line of the table. This one
// groups the lines by their own columns along the index xf_doc_list, which holds them in that
// order, and joins customer and staff once per document. It leaves out the join with the
// products, which only drops lines whose product is gone: it is used only while every product
// code of the lines is a product (deleting a product that was sold is refused).
// Grouping by the staff code in place of the staff name gives the same rows, since settlement
// writes one staff code on every line of a document.
// Customer and staff are left-joined, the join's match asked for in the WHERE through iif: the
// engine then hands each document on as the grouping makes it, and the list shows its first
// rows at once. With an inner join (or a plain "is not null") it would group every line into a
// table of its own first, and the first document would show only when the last is grouped.
const QString SalesAllByDocument = QStringLiteral(
    "select x.流水号 as 流水号,x.日期 as 日期,khinfo.编号 as 编号,x.维修工时费 as 维修工时费,"
    "khinfo.客户名称 as 客户名称,x.总数量 as 总数量,x.总金额 as 总金额,"
    "x.本单实收金额 as 本单实收金额,zyinfo.姓名 as 经办职员,x.备注 as 备注 from ((select "
    "xf.kehubianhao,xf.zhiyuanbianhao,xf.luishuihao as 流水号,xf.riqi as 日期,"
    "xf.weixiufei as 维修工时费,sum(xf.xiaoshoushuliang) as 总数量,"
    "sum(xf.xiaoshoudanjia * xf.xiaoshoushuliang) as 总金额,xf.bdss as 本单实收金额,"
    "xf.beizhu as 备注 from xf where xiaoshoushuliang>0 group by xf.kehubianhao,xf.weixiufei,"
    "xf.luishuihao,xf.riqi,xf.zhiyuanbianhao,xf.beizhu,xf.bdss) as x "
    "left join khinfo on khinfo.编号=x.kehubianhao) "
    "left join zyinfo on zyinfo.编号=x.zhiyuanbianhao "
    "where iif(khinfo.编号 is null, 0, 1) = 1 and iif(zyinfo.编号 is null, 0, 1) = 1");
// The product codes of the lines that are no product. Both sides come sorted from their
// indexes, so the engine merges them in one pass instead of looking up each code.
const QString OrphanLineProducts = QStringLiteral(
    "select count(*) from (select chanpinbianhao from xf where chanpinbianhao is not null "
    "except select bianhao from spinfo order by 1) as c");

const QString RepairSelect = QStringLiteral(
    "select khinfo.编号 as 编号,xf.weixiufei as 维修工时费,xf.weixiuxiangmu as 维修项目,"
    "xf.weixiubeizhu as 维修备注, xf.luishuihao as 流水号,xf.riqi as 日期,"
    "khinfo.客户名称 as 客户名称,sum(xf.xiaoshoushuliang) as 总数量,"
    "sum(xf.xiaoshoudanjia * xf.xiaoshoushuliang) as 总金额,xf.bdss as 本单实收金额,"
    "zyinfo.姓名 as 经办职员,xf.beizhu as 备注 from xf, khinfo,zyinfo");
const QString RepairShown = QStringLiteral(
    " where khinfo.编号=xf.kehubianhao  and zyinfo.编号=xf.zhiyuanbianhao and xf.weixiufei>0  "
    "group by khinfo.编号,xf.luishuihao,xf.weixiufei,xf.weixiuxiangmu,xf.weixiubeizhu,xf.riqi,"
    "khinfo.客户名称,zyinfo.姓名,xf.beizhu,xf.bdss");
const QString RepairPeriod = QStringLiteral(
    " where khinfo.编号=xf.kehubianhao  and zyinfo.编号=xf.zhiyuanbianhao and weixiufei>0  and "
    "xf.riqi between (:begindate) and (:enddate) group by khinfo.编号,xf.weixiufei,"
    "xf.weixiuxiangmu,xf.weixiubeizhu,xf.luishuihao,xf.riqi,khinfo.客户名称,zyinfo.姓名,"
    "xf.beizhu,xf.bdss");
const QString RepairAll = QStringLiteral(
    " where khinfo.编号=xf.kehubianhao  and zyinfo.编号=xf.zhiyuanbianhao and weixiufei>0  "
    "group by khinfo.编号,xf.luishuihao,xf.weixiuxiangmu,xf.weixiubeizhu,xf.weixiufei,xf.riqi,"
    "khinfo.客户名称,zyinfo.姓名,xf.beizhu,xf.bdss");

data::Params dates(const QDate& from, const QDate& to) {
    return {{"begindate", from}, {"enddate", to}};
}

// Raises the balance by a positive change or the debt by a negative one, creating the
// customer's account row when there is none, then nets the two.
void giveBack(data::Database& db, const QString& customerCode, data::Money change) {
    if (change.isZero()) return;
    const data::ResultSet rs =
        db.query(QStringLiteral(
                     "select jieyujine,quankuanjine from zhuangwu where unitbianhao=:unitbianhao"),
                 {{"unitbianhao", customerCode}});
    const data::Money balance = rs.isEmpty() ? data::Money() : rs.money(0, u"jieyujine");
    const data::Money debt = rs.isEmpty() ? data::Money() : rs.money(0, u"quankuanjine");
    const data::Money newBalance = change > data::Money() ? balance + change : balance;
    const data::Money newDebt = change < data::Money() ? debt - change : debt;
    if (rs.isEmpty())
        db.exec(QStringLiteral("insert into zhuangwu (unitbianhao,jieyujine,quankuanjine,leibie) "
                               "values (:unitbianhao,:jieyujine,:quankuanjine,:leibie)"),
                {{"unitbianhao", customerCode},
                 {"jieyujine", newBalance},
                 {"quankuanjine", newDebt},
                 {"leibie", QStringLiteral("客户")}});
    else
        db.exec(
            QStringLiteral("update zhuangwu set jieyujine=:jieyujine,"
                           "quankuanjine=:quankuanjine where unitbianhao=:unitbianhao"),
            {{"jieyujine", newBalance}, {"quankuanjine", newDebt}, {"unitbianhao", customerCode}});
    data::NetCustomerAccount(db, customerCode);
}

}  // namespace

QString SalesListSql(bool repair, ListRange range) {
    switch (range) {
        case ListRange::Today:
            return repair ? RepairSelect + RepairShown : SalesSelect + SalesToday;
        case ListRange::Period:
            return repair ? RepairSelect + RepairPeriod : SalesPeriodSelect + SalesPeriod;
        case ListRange::All:
            break;
    }
    return repair ? RepairSelect + RepairAll : SalesAllByDocument;
}

data::BoundStatement SalesListQuery(data::Database& db, bool repair, ListRange range,
                                    const QDate& from, const QDate& to, const QDate& today) {
    const QString sql = SalesListSql(repair, range);
    if (range == ListRange::Period) return {sql, dates(from, to)};
    if (range == ListRange::Today && !repair) return {sql, dates(today, today)};
    if (range == ListRange::All && !repair && db.scalar(OrphanLineProducts).toLongLong() > 0)
        return {SalesPeriodSelect + SalesAll, {}};
    return {sql, {}};
}

data::ResultSet LoadSalesList(data::Database& db, bool repair, ListRange range, const QDate& from,
                              const QDate& to, const QDate& today) {
    const data::BoundStatement q = SalesListQuery(db, repair, range, from, to, today);
    return db.query(q.sql, q.params);
}

QString ViewedDaysText(const QDate& from, const QDate& to) {
    return QStringLiteral("您查看的天数是：") + QString::number(std::llabs(from.daysTo(to))) +
           QStringLiteral("天");
}

data::ResultSet LoadDocumentViewLines(data::Database& db, const QString& number) {
    return db.query(
        QStringLiteral("select spinfo.bianhao as 编号,spinfo.tiaoxingma as 条形码,"
                       "spinfo.mingcheng as 商品名称,spinfo.xinghao as 型号,spinfo.guige as 规格,"
                       "spinfo.miaoshu as 描述,spinfo.jiliangdanwei as 计量单位,"
                       "xf.xiaoshoudanjia as 单价,xf.xiaoshoushuliang as 数量,xf.bdss,"
                       "xf.xiaojijine as 小计金额 from spinfo, xf "
                       "where spinfo.bianhao=xf.chanpinbianhao and luishuihao=:lsh and "
                       "xiaoshoushuliang <>0"),
        {{"lsh", number}});
}

DocumentView ViewFromListRow(data::Database& db, const data::ResultSet& list, int row) {
    DocumentView view;
    view.caption = DocumentViewCaption;
    view.number = list.text(row, u"流水号");
    view.date = list.date(row, u"日期");
    view.customerCode = list.text(row, u"编号");
    view.customerName = list.text(row, u"客户名称");
    view.staffName = list.text(row, u"经办职员");
    view.remark = list.text(row, u"备注");
    if (list.money(row, u"维修工时费") > data::Money()) {
        view.repairTabs = true;
        view.caption = RepairViewCaption;
        view.labourFee = list.text(row, u"维修工时费");
        if (list.columnIndex(u"维修项目") >= 0) view.repairItem = list.text(row, u"维修项目");
        if (list.columnIndex(u"维修备注") >= 0) view.repairRemark = list.text(row, u"维修备注");
    }
    const data::ResultSet contact =
        db.query(QStringLiteral("select 联系电话,其他联系方式 from khinfo where 编号 = :bianhao"),
                 {{"bianhao", view.customerCode}});
    if (!contact.isEmpty()) {
        view.customerPhone = contact.text(0, u"联系电话");
        view.customerContact = contact.text(0, u"其他联系方式");
    }
    view.lines = LoadDocumentViewLines(db, view.number);
    return view;
}

DocumentView ViewFromDocument(data::Database& db, const DocumentHeader& header,
                              const QString& receivedAmountText) {
    DocumentView view;
    view.caption = DocumentViewCaption;
    view.number = header.number;
    view.date = header.date;
    view.customerCode = header.customerCode;
    view.customerName = header.customerName;
    view.customerContact = header.customerContact;
    view.customerPhone = header.customerPhone;
    view.staffName = header.staffName;
    if (header.repair) {
        view.repairTabs = true;
        view.labourFee = header.labourFeeText;
        view.repairItem = header.repairItem;
        view.repairRemark = header.repairRemark;
        view.remark = QStringLiteral("维修：") + receivedAmountText;
    } else {
        view.remark = QStringLiteral("实收：") + receivedAmountText + header.remark;
    }
    view.lines = LoadDocumentViewLines(db, header.number);
    return view;
}

QString ShortDateText(const QDate& date) {
    return QLocale(QLocale::Chinese, QLocale::China).toString(date, QLocale::ShortFormat);
}

std::vector<ReportValue> SalesListPrintTexts(const QString& companyName, const QDate& from,
                                             const QDate& to, const QDate& today) {
    return {{QStringLiteral("Memo16"), companyName},
            {QStringLiteral("Memo14"), QStringLiteral("(从") + ShortDateText(from) +
                                           QStringLiteral("到") + ShortDateText(to) + u')'},
            {QStringLiteral("Memo17"), QStringLiteral("打印日期：") + data::TodayCN(today)}};
}

Question DeleteDocumentQuestion() {
    return {QStringLiteral("询问：要删除吗？"), QStringLiteral("真的要将这条张消费单据删除吗？")};
}

DeletedDocument DeleteSalesDocument(data::Database& db, const QString& number) {
    DeletedDocument out;
    out.number = number;
    if (number.isEmpty()) {
        out.message = NoDocumentToDeleteText;
        return out;
    }
    data::Transaction tx(db);
    data::ClearEmptyAccounts(db);
    // What the settlement saw: the amount due is the lines' total plus the labour fee.
    const data::ResultSet head =
        db.query(QStringLiteral("select max(kehubianhao) as kh, max(weixiufei) as fee from xf "
                                "where luishuihao=:lsh"),
                 {{"lsh", number}});
    out.customerCode = head.text(0, u"kh");
    const data::Money due = DocumentTotal(db, number) + head.money(0, u"fee");

    out.returned = RemoveDocumentRows(db, number);

    // The settlement's payment record starts with "单据号" and the number; its text tells how
    // the document was paid, and so what the account got.
    const QString pattern = QStringLiteral("单据号") + number + u'%';
    const data::ResultSet payments =
        db.query(QStringLiteral("select kehubianhao,shijijine,zhaiyao from khjiaofei_m "
                                "where zhaiyao like :zhaiyao"),
                 {{"zhaiyao", pattern}});
    for (int r = 0; r < payments.rowCount(); ++r) {
        const QString summary = payments.text(r, u"zhaiyao");
        const data::Money paid = payments.money(r, u"shijijine");
        if (out.customerCode.isEmpty()) out.customerCode = payments.text(r, u"kehubianhao");
        if (summary.contains(QStringLiteral("欠款结算方式")))
            out.accountChange += due - paid;  // the debt it left
        else if (summary.contains(QStringLiteral(";;")))
            out.accountChange += paid;  // taken from the balance
    }
    out.removedPayments =
        db.exec(QStringLiteral("delete * from khjiaofei_m where zhaiyao like :zhaiyao"),
                {{"zhaiyao", pattern}});
    giveBack(db, out.customerCode, out.accountChange);
    data::NetCustomerAccount(db, out.customerCode);
    data::ClearEmptyAccounts(db);
    tx.commit();
    out.ok = true;
    out.message = basedata::DeletedText;
    return out;
}

}  // namespace sales
