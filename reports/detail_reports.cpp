// The statements of the detail reports.
#include "reports/detail_reports.h"

#include "data/work_tables.h"

namespace reports {

namespace {

const QString CustomerDrill = QStringLiteral(
    "select spinfo.bianhao,xf.luishuihao,xf.beizhu,xf.riqi as 日期,xf.chanpinbianhao,"
    "spinfo.mingcheng as 产品名称,xf.xiaoshoushuliang as 数量,xf.xiaoshoudanjia as 单价,"
    "xf.xiaoshoudanjia*xf.xiaoshoushuliang as 金额 from xf,spinfo\n"
    "where xiaoshoushuliang>0 and kehubianhao =:kehubianhao and spinfo.bianhao=xf.chanpinbianhao");
// One product's sales lines, keyed by :chanpinbianhao, with the product's descriptive columns
// repeated on each line.
const QString ProductDrill = QStringLiteral(
    "select spinfo.bianhao,xf.luishuihao,xf.beizhu,spinfo.mingcheng,spinfo.xinghao,spinfo.guige,"
    "spinfo.miaoshu,spinfo.tiaoxingma,xf.riqi as 销售日期,xf.xiaoshoushuliang as 销售数量,"
    "xf.xiaoshoudanjia * xf.xiaoshoushuliang as 销售金额 from xf,spinfo\n"
    "where xf.xiaoshoushuliang>0 and xf.chanpinbianhao =:chanpinbianhao and "
    "spinfo.bianhao=xf.chanpinbianhao ");
// The sales handled by one staff member, keyed by :zhiyuanbianhao.
const QString StaffDrill = QStringLiteral(
    "select spinfo.bianhao,xf.luishuihao,xf.beizhu,xf.riqi as 销售日期,spinfo.mingcheng as "
    "产品名称,"
    "xf.xiaoshoushuliang as 销售数量,xf.xiaoshoudanjia as 单价,xf.xiaoshoudanjia*"
    "xf.xiaoshoushuliang as 金额 from xf,spinfo\n"
    "where xiaoshoushuliang>0 and zhiyuanbianhao =:zhiyuanbianhao and "
    "spinfo.bianhao=xf.chanpinbianhao");
// One customer's returns. Quantities are negative here, so 数量 and 金额 come out negative. For
// example, -2 at 12.50 gives -25.00.
const QString ReturnsDrill = QStringLiteral(
    "select spinfo.bianhao,xf.luishuihao,xf.beizhu,xf.riqi as 日期,spinfo.mingcheng as 产品名称,"
    "xf.xiaoshoushuliang as 数量,xf.xiaoshoudanjia as 单价,xf.xiaoshoudanjia*xf.xiaoshoushuliang "
    "as 金额 from xf,spinfo\n"
    "where xiaoshoushuliang<0 and kehubianhao =:kehubianhao and spinfo.bianhao=xf.chanpinbianhao");

// %1 is the amount column and %2 the quantity sign test. The where clause joins khinfo, spinfo and
// zyinfo, so a line shows only when its customer, product and staff member all exist. The trailing
// space matters because LineListStatement appends its date condition without a leading space.
const QString LineListSelect = QStringLiteral(
    "select xf.luishuihao as 流水号,khinfo.客户名称 as 客户名称,xf.chanpinbianhao,"
    "spinfo.mingcheng as 产品名称,xf.riqi as 日期,xf.xiaoshoudanjia as 价格,xf.xiaoshoushuliang as "
    "数量,%1,zyinfo.姓名 as 经办职员 \nfrom xf, khinfo,spinfo,zyinfo\n"
    " where khinfo.编号=xf.kehubianhao and spinfo.bianhao=xf.chanpinbianhao and "
    "zyinfo.编号=xf.zhiyuanbianhao and xiaoshoushuliang%2 ");

// temp_xf per product (%1 "cpbh", %2 the key, %3 its table and join) or per customer.
const QString NetInsert = QStringLiteral(
    "insert into temp_xf (%1,xf_shijishuliang,xf_xiaoliang,xf_tuiliang)\n"
    "select %2,sum(xf.xiaoshoushuliang),%4\nfrom xf,%3\n"
    "where  %5 and xf.xiaoshoushuliang%6%7\ngroup by %2");
// Sold rows fill xf_xiaoliang and returned rows fill xf_tuiliang, while xf_shijishuliang takes the
// sum in both inserts. So 10 sold and -3 returned give 实际销售数量 7, 销售数量 10 and 退货数量 -3.
const QString SoldColumns = QStringLiteral("sum(xf.xiaoshoushuliang),0");
const QString BackColumns = QStringLiteral("0,sum(xf.xiaoshoushuliang)");

// Must start with "select", because the top-10 variant replaces those six characters.
const QString ProductNetRows = QStringLiteral(
    "select spinfo.PBianHao, spinfo.bianhao as 编号,spinfo.tiaoxingma as 条形码 ,"
    "spinfo.mingcheng as 产品名称,spinfo.xinghao as 型号,spinfo.guige as 规格,spinfo.miaoshu as "
    "描述,sum(temp_xf.xf_shijishuliang) as 实际销售数量,sum(temp_xf.xf_xiaoliang) as 销售数量,"
    "sum(temp_xf.xf_tuiliang) as 退货数量\nfrom spinfo,temp_xf\nwhere  "
    "spinfo.bianhao=temp_xf.cpbh\n"
    "group by spinfo.PBianHao,spinfo.bianhao,spinfo.mingcheng,spinfo.tiaoxingma,spinfo.xinghao,"
    "spinfo.guige,spinfo.miaoshu");
// The per-customer read, with the customer's phone numbers.
const QString CustomerNetRows = QStringLiteral(
    "select khinfo.编号,khinfo.联系电话,khinfo.手机号码,khinfo.客户名称 as 客户名称,"
    "sum(temp_xf.xf_shijishuliang) as 实际销售数量,sum(temp_xf.xf_xiaoliang) as 销售数量,"
    "sum(temp_xf.xf_tuiliang) as 退货数量\nfrom khinfo,temp_xf\nwhere  khinfo.编号=temp_xf.khbh\n"
    "group by khinfo.编号,khinfo.联系电话,khinfo.手机号码,khinfo.客户名称");
// A separate top-10 read that leaves out the phone columns and sorts by net quantity, largest
// first.
const QString CustomerNetTop = QStringLiteral(
    "select top 10 khinfo.编号,khinfo.客户名称 as 客户名称,sum(temp_xf.xf_shijishuliang) as "
    "实际销售数量,sum(temp_xf.xf_xiaoliang) as 销售数量,sum(temp_xf.xf_tuiliang) as 退货数量\n"
    "from khinfo,temp_xf\nwhere  khinfo.编号=temp_xf.khbh\n"
    "group by khinfo.编号,khinfo.客户名称 order by sum(temp_xf.xf_shijishuliang) DESC");
// The customers' net sales over a period, in one statement without the work table; the period's
// dates are bound where the statement compares them.
const QString CustomerNetRange = QStringLiteral(
    " SELECT khinfo.编号, khinfo.联系电话, khinfo.手机号码, khinfo.客户名称 AS 客户名称, "
    "sum(SumResult.RealSum) AS 实际销售数量, sum(SumResult.TotalSUM) AS 销售数量, "
    "sum(SumResult.RealBack) AS 退货数量  FROM khinfo, [select khinfo.编号,"
    "sum(xf.xiaoshoushuliang) as RealSUM, sum(xf.xiaoshoushuliang) as TotalSUM ,0 as RealBack  "
    "from xf,khinfo  where  khinfo.编号=xf.kehubianhao and xf.xiaoshoushuliang>0 and "
    "xf.riqi >= (:begindate) and xf.riqi <= (:enddate)  group by khinfo.编号  UNION  select "
    "khinfo.编号,sum(xf.xiaoshoushuliang) as RealSUM,0 as TotalSUM,sum(xf.xiaoshoushuliang) as "
    "RealBack       from xf,khinfo      where  khinfo.编号=xf.kehubianhao and "
    "xf.xiaoshoushuliang<0 and xf.riqi >= (:begindate) and xf.riqi <= (:enddate)     group by "
    "khinfo.编号]. AS SumResult  WHERE khinfo.编号=SumResult.编号  GROUP BY khinfo.编号, "
    "khinfo.联系电话, khinfo.手机号码, khinfo.客户名称 ");

// Three single-row parts are summed: sales amounts in the period (returns included, as negative
// amounts), customer payments in the period, and the zhuangwu totals, which have no date
// condition. The payment part uses its own :begindate1 and :enddate1.
const QString FundsSql = QStringLiteral(
    "SELECT sum(ys) AS ys1, sum(ss) AS ss1, sum(qk) AS qk1, sum(jy) AS jy1\n"
    "FROM (SELECT  sum(xf.xiaoshoudanjia * xf.xiaoshoushuliang) AS ys, 0 AS ss, 0 as qk, 0 as jy  "
    "from xf where xf.riqi between (:begindate) and (:enddate)union select "
    "0,sum(khjiaofei_m.shijijine) as ss,0,0 from khjiaofei_m where khjiaofei_m.riqi between "
    "(:begindate1) and (:enddate1) UNION Select  0, 0, sum(zhuangwu.quankuanjine) , "
    "sum(zhuangwu.jieyujine) FROM  zhuangwu) ");

// Chooses whether temp_xf is filled per product (cpbh) or per customer (khbh).
enum class NetKey { Product, Customer };

// Builds three statements: empty temp_xf, insert the sold quantities, insert the returned ones.
// The placeholders are column %1, key %2, table %3, amount columns %4, join %5, sign %6 and date
// condition %7. For products the first insert reads "insert into temp_xf (cpbh,…) select
// spinfo.bianhao,sum(xf.xiaoshoushuliang),sum(xf.xiaoshoushuliang),0 from xf,spinfo where
// spinfo.bianhao=xf.chanpinbianhao and xf.xiaoshoushuliang>0 group by spinfo.bianhao".
QStringList netFill(NetKey key, bool period) {
    const bool product = key == NetKey::Product;
    const QString column = product ? QStringLiteral("cpbh") : QStringLiteral("khbh");
    const QString code = product ? QStringLiteral("spinfo.bianhao") : QStringLiteral("khinfo.编号");
    const QString table = product ? QStringLiteral("spinfo") : QStringLiteral("khinfo");
    const QString join = product ? QStringLiteral("spinfo.bianhao=xf.chanpinbianhao")
                                 : QStringLiteral("khinfo.编号=xf.kehubianhao");
    const QString range = period ? SalesDateCondition(Period{}) : QString();
    QStringList sql = {QStringLiteral("delete * from temp_xf")};
    // The sold insert comes before the return insert, which fixes their positions at 1 and 2.
    for (const bool sold : {true, false})
        sql << NetInsert.arg(column, code, table, sold ? SoldColumns : BackColumns, join,
                             sold ? QStringLiteral(">0") : QStringLiteral("<0"), range);
    return sql;
}

// Empties temp_xf, fills it per product or per customer over all dates or the period, and reads
// it with the last statement.
data::ResultSet runNetSales(data::Database& db, const QStringList& sql,
                            const OptionalPeriod& period) {
    // Expects exactly four statements: the delete, the two inserts (with the period bound when
    // there is one), and the read at index 3, which binds nothing.
    data::UsePrivateWorkTable(db, QStringLiteral("temp_xf"));
    db.exec(sql[0]);
    db.exec(sql[1], WithPeriod(period));
    db.exec(sql[2], WithPeriod(period));
    return db.query(sql[3]);
}

// A zero Money when the result has no row. Otherwise the first row's value in `column`.
data::Money moneyOrZero(const data::ResultSet& rs, const QString& column) {
    return rs.isEmpty() ? data::Money() : rs.money(0, column);
}

}  // namespace

// CustomerReturns, and any value not listed in the switch, reaches the return texts after it.
ListTexts DrillTexts(Drill drill) {
    switch (drill) {
        case Drill::CustomerSales:
            return {QStringLiteral("客户消费明细"),
                    QStringLiteral("rm/kehu_xiaos_m_sl.rmf"),
                    QStringLiteral("客户消费明细"),
                    {},
                    {}};
        case Drill::ProductSales:
            return {QStringLiteral("产品销售明细"),
                    QStringLiteral("rm/chanpin_xiaos_m.rmf"),
                    QStringLiteral("产品销售明细"),
                    {},
                    {}};
        case Drill::StaffSales:
            return {QStringLiteral("职员经办销售明细"),
                    QStringLiteral("rm/zhiyuan_xiaos_m.rmf"),
                    QStringLiteral("职员经办销售明细"),
                    {},
                    {}};
        case Drill::CustomerReturns:
            break;
    }
    return {QStringLiteral("客户退货明细"),
            QStringLiteral("rm/kehu_tuihuo_m.rmf"),
            QStringLiteral("客户退货明细"),
            {},
            {}};
}

// With a period, the date condition is appended with a leading space, so it also joins statements
// that end without one.
QString DrillStatement(Drill drill, bool period) {
    QString sql;
    switch (drill) {
        case Drill::CustomerSales:
            sql = CustomerDrill;
            break;
        case Drill::ProductSales:
            sql = ProductDrill;
            break;
        case Drill::StaffSales:
            sql = StaffDrill;
            break;
        case Drill::CustomerReturns:
            sql = ReturnsDrill;
            break;
    }
    if (period) sql += QStringLiteral(" and xf.riqi between (:begindate) and (:enddate)");
    return sql;
}

// Binds `key` under the name the chosen statement uses: chanpinbianhao for products,
// zhiyuanbianhao for staff, and kehubianhao for both customer drills.
data::ResultSet LoadDrill(data::Database& db, Drill drill, const QString& key,
                          const OptionalPeriod& period) {
    const QString name = drill == Drill::ProductSales ? QStringLiteral("chanpinbianhao")
                         : drill == Drill::StaffSales ? QStringLiteral("zhiyuanbianhao")
                                                      : QStringLiteral("kehubianhao");
    return db.query(DrillStatement(drill, period.has_value()), WithPeriod(period, {{name, key}}));
}

// Both lists use the title 客户消费明细 and Memo22. Only the caption and the template differ.
ListTexts LineListTexts(LineList list) {
    if (list == LineList::Sales)
        return {QStringLiteral("销售明细"),
                QStringLiteral("rm/xiaofei_m_all.rmf"),
                QStringLiteral("客户消费明细"),
                QStringLiteral("Memo22"),
                {}};
    return {QStringLiteral("客户退货明细"),
            QStringLiteral("rm/xiaofeituihuo_m_all.rmf"),
            QStringLiteral("客户消费明细"),
            QStringLiteral("Memo22"),
            {}};
}

// Sales show the received amount xf.bdss. Returns show unit price × quantity, which is negative
// because the quantities are.
QString LineListStatement(LineList list, bool period) {
    const bool sales = list == LineList::Sales;
    QString sql = LineListSelect.arg(
        sales ? QStringLiteral("xf.bdss as 本单实收金额")
              : QStringLiteral("xf.xiaoshoudanjia*xf.xiaoshoushuliang as 总金额"),
        sales ? QStringLiteral(">0") : QStringLiteral("<0"));
    // No leading space is needed here, because LineListSelect ends with one.
    if (period) sql += QStringLiteral("and xf.riqi between (:begindate) and (:enddate)");
    return sql;
}

// The statement and its parameters together, for callers that run the query themselves.
data::BoundStatement LineListQuery(LineList list, const OptionalPeriod& period) {
    return {LineListStatement(list, period.has_value()), WithPeriod(period)};
}

data::ResultSet LoadLineList(data::Database& db, LineList list, const OptionalPeriod& period) {
    const data::BoundStatement q = LineListQuery(list, period);
    return db.query(q.sql, q.params);
}

// The only texts here besides CustomerNetSalesTexts with a chart title in the last place.
ListTexts ProductNetSalesTexts() {
    return {QStringLiteral("产品实际销售"), QStringLiteral("rm/chanpin_shiji_xiaos.rmf"),
            QStringLiteral("产品实际销售"), QStringLiteral("Memo14"),
            QStringLiteral("产品实际销售前10名示意图")};
}

// In the top-10 case, the replacement works on a copy of ProductNetRows. Because + binds tighter
// than <<, the ORDER BY is joined to the replaced statement before it is appended as the fourth
// statement.
QStringList ProductNetSalesStatements(bool period, bool top10) {
    QStringList sql = netFill(NetKey::Product, period);
    if (!top10) return sql << ProductNetRows;
    return sql << QString(ProductNetRows).replace(0, 6, QStringLiteral("select top 10")) +
                      QStringLiteral(" order by sum(temp_xf.xf_shijishuliang) DESC");
}

data::ResultSet LoadProductNetSales(data::Database& db, const OptionalPeriod& period, bool top10) {
    return runNetSales(db, ProductNetSalesStatements(period.has_value(), top10), period);
}

ListTexts CustomerNetSalesTexts() {
    return {QStringLiteral("实际销售"), QStringLiteral("rm/xf_shiji.rmf"),
            QStringLiteral("客户实际销售"), QStringLiteral("Memo14"),
            QStringLiteral("客户实际消费前10名示意图")};
}

// A period without top10 gives the single CustomerNetRange statement, which needs no work table.
// Every other case gives the three temp_xf statements plus the top-10 read or the full read.
QStringList CustomerNetSalesStatements(bool period, bool top10) {
    if (period && !top10) return {CustomerNetRange};
    return netFill(NetKey::Customer, period) << (top10 ? CustomerNetTop : CustomerNetRows);
}

// Tells the two forms apart by size: one statement runs directly with the period bound, four go
// through runNetSales.
data::ResultSet LoadCustomerNetSales(data::Database& db, const OptionalPeriod& period, bool top10) {
    const QStringList sql = CustomerNetSalesStatements(period.has_value(), top10);
    if (sql.size() == 1) return db.query(sql[0], WithPeriod(period));
    return runNetSales(db, sql, period);
}

// The second statement sums the amounts of returns in the period. These come out negative.
QStringList FundsStatements() {
    return {FundsSql,
            QStringLiteral("select sum(xf.xiaoshoudanjia * xf.xiaoshoushuliang) AS th from xf\n"
                           "where xf.xiaoshoushuliang<0 and xf.riqi between (:begindate) and "
                           "(:enddate)")};
}

// The period is bound twice under two names, because FundsSql compares sales dates with
// :begindate/:enddate and payment dates with :begindate1/:enddate1. returned stays empty when the
// returns sum is null.
FundsFigures LoadFundsFigures(data::Database& db, const Period& period) {
    const data::ResultSet sums = db.query(FundsSql, {{"begindate", period.from},
                                                     {"enddate", period.to},
                                                     {"begindate1", period.from},
                                                     {"enddate1", period.to}});
    FundsFigures f{moneyOrZero(sums, QStringLiteral("ys1")),
                   moneyOrZero(sums, QStringLiteral("ss1")),
                   moneyOrZero(sums, QStringLiteral("qk1")),
                   moneyOrZero(sums, QStringLiteral("jy1")),
                   {}};
    const QVariant back = db.scalar(FundsStatements()[1], WithPeriod(period));
    // Stored as a positive amount. For example, returns totalling -120.50 give 120.50.
    if (!back.isNull()) f.returned = data::MoneyFromStored(back, QStringLiteral("th")).abs();
    return f;
}

// The amount as the plain text of Money::toPlainString.
QString FundsFigureText(data::Money amount) {
    return amount.toPlainString();
}

}  // namespace reports
