// The statements of the sales summaries and rankings.
#include "reports/rankings.h"

namespace reports {

namespace {

// Ends with the from line, so the caller appends the where condition straight after it. Every
// column besides the two sums must reappear in ProductGroup.
const QString ProductColumns = QStringLiteral(
    "spinfo.pBianhao,spinfo.bianhao as 编号,spinfo.xinghao as 型号,spinfo.guige as 规格,"
    "spinfo.miaoshu as 描述,spinfo.tiaoxingma as 条形码,spinfo.mingcheng as 产品名称,"
    "sum(xf.xiaoshoushuliang) as 销售数量,sum(xf.xiaoshoudanjia * xf.xiaoshoushuliang) as "
    "销售金额\n"
    "from xf,spinfo\n");
const QString ProductGroup = QStringLiteral(
    "group by spinfo.pBianhao,spinfo.bianhao,spinfo.xinghao,spinfo.guige,spinfo.miaoshu,"
    "spinfo.tiaoxingma,spinfo.mingcheng");

// The customer and staff summaries: %1 the contact table, %2 its name column as shown, %3 the
// sales line's code column; %4 the slot the period's condition goes into.
const QString PerDocument = QStringLiteral(
    "SELECT Tempsum.编号,Tempsum.%2, sum(Tempsum.TotalSales) as 单据实际销售金额, "
    "Tempsumshuliang.totalqty as 销售数量  FROM (select distinct xf.luishuihao,%1.编号 as 编号,"
    "%1.%5 as %2,xf.bdss  as TotalSales  from xf,%1  where  %1.编号=xf.%3 and "
    "xf.xiaoshoushuliang>0  %4) as Tempsum ,(select %1.编号 as 编号, sum(xf.xiaoshoushuliang) as "
    "totalqty from xf,%1 where  %1.编号=xf.%3 and xf.xiaoshoushuliang>0 GROUP BY 编号) as "
    "Tempsumshuliang where Tempsum.编号= Tempsumshuliang.编号  GROUP BY Tempsum.%2,Tempsum.编号,"
    "Tempsumshuliang.totalqty ");
// Grouping also by xf.bdss gives a customer one row per distinct document amount, each with its
// own quantity sum. %1 takes the date condition or nothing.
const QString CustomerTop = QStringLiteral(
    "select distinct top 10  khinfo.编号,khinfo.客户名称 as 客户名称,sum(xf.xiaoshoushuliang) as "
    "销售数量,xf.bdss as 单据实际销售金额\nfrom xf,khinfo\n"
    " where  khinfo.编号=xf.kehubianhao and xf.xiaoshoushuliang>0%1\n"
    "group by khinfo.编号,khinfo.客户名称,xf.bdss ORDER BY sum(xf.xiaoshoushuliang) DESC");

// Only lines with a negative quantity count as returns, so both sums come out negative. %1 takes
// the date condition after that test.
const QString ReturnColumns = QStringLiteral(
    "khinfo.编号,khinfo.联系电话,khinfo.手机号码,khinfo.其他联系方式,khinfo.客户名称 as 客户名称,"
    "sum(xf.xiaoshoushuliang) as 退货数量,sum(xf.xiaoshoudanjia * xf.xiaoshoushuliang) as "
    "退货金额\n"
    "from xf,khinfo\n where  khinfo.编号=xf.kehubianhao and xf.xiaoshoushuliang<0%1\n"
    "group by khinfo.编号,khinfo.客户名称,khinfo.联系电话,khinfo.手机号码,khinfo.其他联系方式");

}  // namespace

// CustomerReturns breaks out to the return after the switch, so that final return also covers any
// value the cases miss.
ListTexts RankingTexts(Ranking ranking) {
    switch (ranking) {
        case Ranking::Product:
            return {QStringLiteral("产品销售汇总"), QStringLiteral("rm/tj_chanpin.rmf"),
                    QStringLiteral("产品销售汇总"), QStringLiteral("Memo22"),
                    QStringLiteral("产品销售前10名示意图")};
        case Ranking::Customer:
            return {QStringLiteral("销售汇总"), QStringLiteral("rm/tj_kh_xiaos.rmf"),
                    QStringLiteral("客户销售汇总"), QStringLiteral("Memo14"),
                    QStringLiteral("客户消费前10名示意图")};
        case Ranking::Staff:
            return {QStringLiteral("职员经办汇总"), QStringLiteral("rm/tj_zhiyuan.rmf"),
                    QStringLiteral("职员经办汇总"), QStringLiteral("Memo14"),
                    QStringLiteral("职员经办前10名示意图")};
        case Ranking::CustomerReturns:
            break;
    }
    return {QStringLiteral("客户退货汇总"), QStringLiteral("rm/tj_kh_tuihuo.rmf"),
            QStringLiteral("客户退货汇总"), QStringLiteral("Memo14"),
            QStringLiteral("客户退货前10名示意图")};
}

QString RankingTopButton(Ranking ranking) {
    return ranking == Ranking::CustomerReturns ? QStringLiteral("退货数量前10名")
                                               : QStringLiteral("销售数量前10名");
}

// These must match the statements' aliases: 产品名称 in ProductColumns, 职员姓名 as PerDocument's %2 for
// staff, and 客户名称 for customers and returns.
QString RankingNameColumn(Ranking ranking) {
    switch (ranking) {
        case Ranking::Product:
            return QStringLiteral("产品名称");
        case Ranking::Staff:
            return QStringLiteral("职员姓名");
        default:
            return QStringLiteral("客户名称");
    }
}

QString RankingQuantityColumn(Ranking ranking) {
    return ranking == Ranking::CustomerReturns ? QStringLiteral("退货数量")
                                               : QStringLiteral("销售数量");
}

// Period{} is enough here because SalesDateCondition only checks that a period is present; the
// real dates are bound later as :begindate and :enddate. The trailing space keeps the condition
// apart from whatever follows it.
QString RankingStatement(Ranking ranking, bool period, bool top10) {
    // The period's dates are bound, also where the condition goes into a slot of the text.
    const QString range = period ? SalesDateCondition(Period{}) + u' ' : QString();
    switch (ranking) {
        case Ranking::Product: {
            // Built as prefix, columns, where line, condition, newline and group by. Only the
            // top-10 form is ordered, by quantity sold with the largest first.
            QString sql = (top10 ? QStringLiteral("select top 10 ") : QStringLiteral("select ")) +
                          ProductColumns +
                          QStringLiteral(
                              " where  spinfo.bianhao=xf.chanpinbianhao and "
                              "xf.xiaoshoushuliang>0") +
                          range + u'\n' + ProductGroup;
            if (top10) sql += QStringLiteral(" ORDER BY sum(xf.xiaoshoushuliang) DESC");
            return sql;
        }
        case Ranking::Customer:
            if (top10) return CustomerTop.arg(range);
            // The slots are: %1 the table, %2 the name's alias, %3 xf's code column, %4 the
            // condition or a single space, and %5 the table's own name column. The condition lands
            // only in Tempsum, so the amount follows the period while Tempsumshuliang's quantity
            // covers all dates.
            return PerDocument.arg(
                QStringLiteral("khinfo"), QStringLiteral("客户名称"), QStringLiteral("kehubianhao"),
                period ? range : QStringLiteral(" "), QStringLiteral("客户名称"));
        case Ranking::Staff: {
            QString sql =
                PerDocument.arg(QStringLiteral("zyinfo"), QStringLiteral("职员姓名"),
                                QStringLiteral("zhiyuanbianhao"),
                                period ? range : QStringLiteral(" "), QStringLiteral("姓名"));
            if (top10) {
                // Swaps the first six characters, "SELECT", for "SELECT top 10", which relies on
                // PerDocument starting with exactly that word. The appended ORDER BY needs no
                // leading space because PerDocument ends with one.
                sql.replace(0, 6, QStringLiteral("SELECT top 10"));
                sql += QStringLiteral("ORDER BY Tempsumshuliang.totalqty DESC ");
            }
            return sql;
        }
        case Ranking::CustomerReturns:
            break;
    }
    // The sums are negative: the largest returned quantity comes first in ascending order.
    QString sql = (top10 ? QStringLiteral("select top 10 ") : QStringLiteral("select ")) +
                  ReturnColumns.arg(range);
    // The sums are negative, so ascending order puts the largest return first: −12 comes before
    // −3.
    if (top10) sql += QStringLiteral(" ORDER BY sum(xf.xiaoshoushuliang)");
    return sql;
}

data::ResultSet LoadRanking(data::Database& db, Ranking ranking, const OptionalPeriod& period,
                            bool top10) {
    // period.has_value() decides whether the statement carries the condition, and WithPeriod binds
    // the same period's dates, so placeholders and parameters always come together.
    return db.query(RankingStatement(ranking, period.has_value(), top10), WithPeriod(period));
}

}  // namespace reports
