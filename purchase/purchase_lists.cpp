// The statements of the purchase lists and summaries.
#include "purchase/purchase_lists.h"

#include "purchase/purchase_entry.h"

namespace purchase {

namespace {

// %1 is the quantity alias, 进货数量 or 退货数量. The trailing newline lets the from part be appended
// directly.
const QString SummarySelect = QStringLiteral(
    "select  spinfo.bianhao as 编号,spinfo.mingcheng as 产品名称,spinfo.tiaoxingma as 条形码,"
    "spinfo.xinghao as 型号,spinfo.guige as 规格,spinfo.miaoshu as 描述,sum(inout.shuliang) as "
    "%1\n");
// This differs from SummarySelect only by "top 10"; LoadSummary appends the order by that makes it
// the largest quantities.
const QString SummaryTopSelect = QStringLiteral(
    "select top 10  spinfo.bianhao as 编号,spinfo.mingcheng as 产品名称,spinfo.tiaoxingma as "
    "条形码,spinfo.xinghao as 型号,spinfo.guige as 规格,spinfo.miaoshu as 描述,"
    "sum(inout.shuliang) as %1\n");
// SummaryAll binds only :lb. SummaryRange also needs :begindate and :enddate, which periodParams
// adds only for a period, so both choices hang on the same optional.
const QString SummaryAll =
    QStringLiteral("from inout,spinfo\n where  spinfo.bianhao=inout.cpbh and inout.leibei=:lb\n");
const QString SummaryRange = QStringLiteral(
    "from inout,spinfo\n where  spinfo.bianhao=inout.cpbh and inout.riqi between (:begindate) "
    "and (:enddate) and inout.leibei=:lb\n");
// The grouping covers every selected spinfo column, so each product gives one row with its summed
// quantity.
const QString SummaryGroup = QStringLiteral(
    "group by spinfo.bianhao,spinfo.xinghao,spinfo.guige,spinfo.miaoshu,spinfo.tiaoxingma,"
    "spinfo.mingcheng\n");

// %1 and %2 take the date and quantity names. The where clause has no trailing space, so
// LoadProductHistory appends its period beginning with a space.
const QString HistorySelect = QStringLiteral(
    "select spinfo.bianhao as 编号,spinfo.mingcheng as 产品名称,spinfo.tiaoxingma as 条形码,"
    "spinfo.xinghao as 型号,spinfo.guige as 规格,spinfo.miaoshu as 描述,inout.riqi as %1,"
    "inout.shuliang as %2 from inout,spinfo\n"
    "where inout.leibei=:leibei and inout.cpbh =:cpbh and spinfo.bianhao=inout.cpbh");

// This ends after the from list, and LoadDocumentList appends the where. 总金额 is computed per row
// as price times quantity.
const QString ListSelect = QStringLiteral(
    "select spinfo.bianhao,inout.liushuihao as 流水号,spinfo.mingcheng as 产品名称,"
    "spinfo.xinghao as 型号,spinfo.guige as 规格,inout.riqi as %1,inout.jtjg as %2,"
    "inout.shuliang as %3,inout.jtjg*inout.shuliang as 总金额 from inout,spinfo\n");

// The work table is filled per product code straight from inout, along the index of the kind
// (or of the dates); codes that name no product drop out where the read joins the products.
const QString NetInsert = QStringLiteral(
    "insert into temp_inout (cpbh,inout_shuliang,in_shuliang,out_shuliang)\n%1\nfrom inout\n"
    "%2\ngroup by inout.cpbh");
// Purchases put their sum into inout_shuliang and in_shuliang, with 0 returned. Returns put the
// negated sum into inout_shuliang and the sum into out_shuliang. For example, 10 bought and 3
// returned give (10,10,0) and (-3,0,3), which NetRows sums to 7, 10 and 3.
const QString NetInSelect =
    QStringLiteral("select inout.cpbh,sum(inout.shuliang),sum(inout.shuliang),0");
const QString NetOutSelect =
    QStringLiteral("select inout.cpbh,0-sum(inout.shuliang),0,sum(inout.shuliang)");
const QString NetAll = QStringLiteral("where inout.leibei=:lb");
const QString NetRange =
    QStringLiteral("where inout.leibei=:lb and inout.riqi between (:begindate) and (:enddate)");
// The work table's rows are summed per product first and then joined with the products, once
// each: the same rows as grouping the join by every product column, since the code is unique,
// without sorting the joined rows by all of those columns.
const QString NetRows = QStringLiteral(
    "select spinfo.pBianhao, spinfo.bianhao as 编号,spinfo.mingcheng as 产品名称,"
    "spinfo.tiaoxingma as 条形码,spinfo.xinghao as 型号,spinfo.guige as 规格,"
    "spinfo.miaoshu as 描述,spinfo.bianhao,t.实际进货数量,t.进货数量,t.退货数量\n"
    "from (select cpbh,sum(inout_shuliang) as 实际进货数量,sum(in_shuliang) as 进货数量,"
    "sum(out_shuliang) as 退货数量 from temp_inout group by cpbh) as t,spinfo\n"
    "where  spinfo.bianhao=t.cpbh");
// The top 10 keeps the list's columns (pBianhao too, so that the category tree filters it).
const QString NetTopOrder = QStringLiteral("\nORDER BY t.实际进货数量 DESC");

// The parameters are taken by value and the dates are appended only for a period. The caller's own
// bindings, such as :lb, come back first.
data::Params periodParams(const std::optional<Period>& period, data::Params params) {
    if (period) {
        params.emplace_back("begindate", period->from);
        params.emplace_back("enddate", period->to);
    }
    return params;
}

}  // namespace

// Any kind other than Purchase counts as a return.
QString KindText(InoutKind kind) {
    return kind == InoutKind::Purchase ? PurchaseKind : ReturnKind;
}

QString QuantityColumn(InoutKind kind) {
    return kind == InoutKind::Purchase ? QStringLiteral("进货数量") : QStringLiteral("退货数量");
}

QString DateColumn(InoutKind kind) {
    return kind == InoutKind::Purchase ? QStringLiteral("进货日期") : QStringLiteral("退货日期");
}

// The fields follow ListTexts' order: caption, template, report title, range object, chart title.
ListTexts SummaryTexts(InoutKind kind) {
    if (kind == InoutKind::Purchase)
        return {QStringLiteral("进货汇总"), QStringLiteral("rm/jinhuo_all.rmf"),
                QStringLiteral("进货汇总报表"), QStringLiteral("Memo14"),
                QStringLiteral("进货前10名示意图")};
    return {QStringLiteral("退货汇总"), QStringLiteral("rm/tuihuo_all.rmf"),
            QStringLiteral("退货汇总报表"), QStringLiteral("Memo14"),
            QStringLiteral("退货前10名示意图")};
}

// Histories print no range and no chart, so both of those fields stay empty.
ListTexts HistoryTexts(InoutKind kind) {
    if (kind == InoutKind::Purchase)
        return {QStringLiteral("进货明细"),
                QStringLiteral("rm/jinhuo_m.rmf"),
                QStringLiteral("进货明细"),
                {},
                {}};
    return {QStringLiteral("退货明细"),
            QStringLiteral("rm/tuihuo_m.rmf"),
            QStringLiteral("退货明细"),
            {},
            {}};
}

// Document lists print their range into Memo4 but have no chart.
ListTexts DocumentListTexts(InoutKind kind) {
    if (kind == InoutKind::Purchase)
        return {QStringLiteral("进货列表"),
                QStringLiteral("rm/jinhuo_m_all.rmf"),
                QStringLiteral("进货明细报表"),
                QStringLiteral("Memo4"),
                {}};
    return {QStringLiteral("退货列表"),
            QStringLiteral("rm/tuihuo_m_all.rmf"),
            QStringLiteral("退货明细报表"),
            QStringLiteral("Memo4"),
            {}};
}

ListTexts NetPurchaseTexts() {
    return {QStringLiteral("实际进货"), QStringLiteral("rm/jinhuo_shiji.rmf"),
            QStringLiteral("实际进货报表"), QStringLiteral("Memo22"),
            QStringLiteral("公司实际进货前10名示意图")};
}

// The pieces are joined as select, from/where, group, then order. The order repeats the aggregate
// rather than its alias. Besides the dates, only :lb is bound.
data::ResultSet LoadSummary(data::Database& db, InoutKind kind, const std::optional<Period>& period,
                            bool top10) {
    QString sql = (top10 ? SummaryTopSelect : SummarySelect).arg(QuantityColumn(kind)) +
                  (period ? SummaryRange : SummaryAll) + SummaryGroup;
    if (top10) sql += QStringLiteral("ORDER BY sum(inout.shuliang) DESC");
    return db.query(sql, periodParams(period, {{"lb", KindText(kind)}}));
}

// The period is joined to HistorySelect's where with "and", and binds the dates after :leibei and
// :cpbh.
data::ResultSet LoadProductHistory(data::Database& db, InoutKind kind, const QString& code,
                                   const std::optional<Period>& period) {
    QString sql = HistorySelect.arg(DateColumn(kind), QuantityColumn(kind));
    if (period) sql += QStringLiteral(" and inout.riqi between (:begindate) and (:enddate)");
    return db.query(sql, periodParams(period, {{"leibei", KindText(kind)}, {"cpbh", code}}));
}

// This reads inout alone without the spinfo join, so only the two aliased columns come back.
data::ResultSet LoadProductHistoryDates(data::Database& db, InoutKind kind, const QString& code) {
    return db.query(QStringLiteral("select riqi as %1,shuliang as %2 from inout\n"
                                   "where leibei=:leibei and cpbh =:cpbh")
                        .arg(DateColumn(kind), QuantityColumn(kind)),
                    {{"leibei", KindText(kind)}, {"cpbh", code}});
}

// `in` picks the price alias, 进价 or 退货价. Both where variants join spinfo and filter leibei; only
// the period variant adds the dates.
data::ResultSet LoadDocumentList(data::Database& db, InoutKind kind,
                                 const std::optional<Period>& period) {
    const bool in = kind == InoutKind::Purchase;
    QString sql =
        ListSelect.arg(DateColumn(kind), in ? QStringLiteral("进价") : QStringLiteral("退货价"),
                       QuantityColumn(kind));
    sql += period ? QStringLiteral(
                        "where  leibei=:leibei and spinfo.bianhao=inout.cpbh and "
                        "inout.riqi between (:begindate) and (:enddate)")
                  : QStringLiteral("where  leibei=:leibei and spinfo.bianhao=inout.cpbh ");
    return db.query(sql, periodParams(period, {{"leibei", KindText(kind)}}));
}

// Only the category 普通职员 hides anything; any other text, empty included, sees every column. The
// names must match the aliases that LoadDocumentList gives.
QStringList HiddenColumnsFor(InoutKind kind, const QString& userCategory) {
    if (userCategory != QStringLiteral("普通职员")) return {};
    // The price and the total it is read from, in both lists.
    if (kind == InoutKind::Purchase) return {QStringLiteral("进价"), QStringLiteral("总金额")};
    return {QStringLiteral("退货价"), QStringLiteral("总金额")};
}

QString ProductStatusText(data::Database& db, const QString& code) {
    const data::ResultSet rs = db.query(
        QStringLiteral("select bianhao,mingcheng,xinghao,guige,miaoshu,tiaoxingma from spinfo "
                       "where bianhao=:bianhao"),
        {{"bianhao", code}});
    if (rs.isEmpty()) return {};
    QStringList parts;
    // Columns are read as text in select order, so the status reads code, name, model, size,
    // description, barcode.
    for (int c = 0; c < rs.columnCount(); ++c) parts << rs.text(0, c);
    return QStringLiteral("本产品为") + parts.join(u',');
}

basedata::Question DeleteRowQuestion(InoutKind kind) {
    return {QStringLiteral("询问：要删除吗？"),
            QStringLiteral("真的要将这条张%1明细删除吗？").arg(KindText(kind))};
}

QString NothingToDeleteText(InoutKind kind) {
    return QStringLiteral("没有%1明细可供删除。").arg(KindText(kind));
}

// All statements share one transaction, committed after the last delete. For a purchase, the sum
// is read before the rows go, because it is what comes off kucun. For example, rows of 5 and 3 for
// one number and code lower kucun by 8.
basedata::EntryResult DeleteListRow(data::Database& db, InoutKind kind, const QString& number,
                                    const QString& code) {
    data::Transaction tx(db);
    if (kind == InoutKind::Purchase) {
        const data::Params key = {{"liushuihao", number}, {"cpbh", code}};
        const qint64 quantity =
            db.scalar(QStringLiteral("select sum(shuliang) from inout where liushuihao=:liushuihao "
                                     "and cpbh = :cpbh"),
                      key)
                .toLongLong();
        db.exec(QStringLiteral("update spinfo set kucun= kucun - :Num where bianhao=:bianhao"),
                {{"Num", quantity}, {"bianhao", code}});
        db.exec(QStringLiteral("delete * from inout where liushuihao=:liushuihao and cpbh = :cpbh"),
                key);
    } else {
        // Every row of the number goes, so each row's quantity goes back to its own product.
        const data::ResultSet rows =
            db.query(QStringLiteral("select cpbh,shuliang from inout where liushuihao=:liushuihao"),
                     {{"liushuihao", number}});
        // Each return row's quantity is added back as an absolute value, so rows stored as -4 or 4
        // both add 4 to their own product.
        for (int r = 0; r < rows.rowCount(); ++r)
            db.exec(QStringLiteral("update spinfo set kucun= kucun + :Num where bianhao=:bianhao"),
                    {{"Num", qAbs(rows.integer(r, 1))}, {"bianhao", rows.text(r, 0)}});
        db.exec(QStringLiteral("delete * from inout where liushuihao=:liushuihao"),
                {{"liushuihao", number}});
    }
    tx.commit();
    return basedata::EntryResult::done(RowDeletedText);
}

// The order is fixed as empty, purchases, returns, read, because LoadNetPurchases indexes the list
// 0 to 3. For top10, the first six characters of NetRows ("select") become "select top 10", and
// the net-quantity order is appended.
QStringList NetPurchaseStatements(bool period, bool top10) {
    const QString where = period ? NetRange : NetAll;
    return {QStringLiteral("delete * from temp_inout"), NetInsert.arg(NetInSelect, where),
            NetInsert.arg(NetOutSelect, where),
            top10 ? QString(NetRows).replace(0, 6, QStringLiteral("select top 10")) + NetTopOrder
                  : NetRows};
}

data::ResultSet LoadNetPurchases(data::Database& db, const std::optional<Period>& period,
                                 bool top10) {
    // The work table is emptied and refilled in one transaction with the read, so that a
    // failure leaves nothing half-filled behind and the statements share one commit.
    const QStringList sql = NetPurchaseStatements(period.has_value(), top10);
    data::Transaction tx(db);
    db.exec(sql[0]);
    // Purchases bind :lb to PurchaseKind and returns bind it to ReturnKind, each with the same
    // dates. The read binds nothing.
    db.exec(sql[1], periodParams(period, {{"lb", PurchaseKind}}));
    db.exec(sql[2], periodParams(period, {{"lb", ReturnKind}}));
    // The read runs inside the transaction, so it sees the rows just inserted.
    data::ResultSet rows = db.query(sql[3]);
    tx.commit();
    return rows;
}

}  // namespace purchase
