// The statements of the business summary.
#include "reports/business_summary.h"

#include "basedata/products.h"
#include "data/work_tables.h"
#include "purchase/purchase_entry.h"

namespace reports {

namespace {

// Each insert fills every column, those of the other side with 0: a product moved on one side
// only shows 0 on the other, not an empty sum.
const QString InoutInsert = QStringLiteral(
    "insert into temp_baobiao (cpbh,gssj,gsjh,gsth,khsx,khxf,khth)\n%1,0,0,0\nfrom inout,spinfo\n"
    "where  spinfo.bianhao=inout.cpbh and inout.leibei=:lb%2\ngroup by spinfo.bianhao");
// Purchases fill cpbh, gssj and gsjh with the code and the summed quantity, and gsth with 0.
// InoutInsert's trailing 0,0,0 fills the customer columns.
const QString InSelect =
    QStringLiteral("select spinfo.bianhao,sum(inout.shuliang),sum(inout.shuliang),0");
// Supplier returns are negated into gssj and gsth. For example, 20 units bought and 5 returned
// give 公司实际进货 15, 公司进货数量 20 and 公司退货数量 -5.
const QString OutSelect =
    QStringLiteral("select spinfo.bianhao,0-sum(inout.shuliang),0,0-sum(inout.shuliang)");
// Inserted as %2 right after the :lb condition, so it needs its leading space.
const QString InoutRange = QStringLiteral(" and inout.riqi between (:begindate) and (:enddate)");

// Lists the customer columns first, so the trailing 0,0,0 fills gssj, gsjh and gsth. %2 is the
// quantity sign test and %3 the optional date condition.
const QString XfInsert = QStringLiteral(
    "insert into temp_baobiao (cpbh,khsx,khxf,khth,gssj,gsjh,gsth)\n%1,0,0,0\nfrom xf,spinfo\n"
    "where  spinfo.bianhao=xf.chanpinbianhao and xf.xiaoshoushuliang%2%3\n"
    "group by spinfo.bianhao");
// Sales (quantity > 0) go to khsx and khxf. Returns (quantity < 0, stored negative) go to khsx and
// khth. So 10 sold and 2 returned give 客户实际消费 8, 客户消费数量 10 and 客户退货数量 -2.
const QString SoldSelect =
    QStringLiteral("select spinfo.bianhao,sum(xf.xiaoshoushuliang),sum(xf.xiaoshoushuliang),0");
const QString BackSelect =
    QStringLiteral("select spinfo.bianhao,sum(xf.xiaoshoushuliang),0,sum(xf.xiaoshoushuliang)");

// The product's kind comes with its row, and the stock of a product not counted in stock reads 0.
const QString Rows = QStringLiteral(
    "select spinfo.pbianhao, temp_baobiao.cpbh,spinfo.bianhao,spinfo.mingcheng,spinfo.xinghao,"
    "spinfo.guige,spinfo.miaoshu,spinfo.tiaoxingma,spinfo.cptype,spinfo.mingcheng as 产品名称, "
    "sum(temp_baobiao.gssj) as 公司实际进货,sum(temp_baobiao.gsjh) as 公司进货数量,"
    "sum(temp_baobiao.gsth) as 公司退货数量,sum(temp_baobiao.khsx) as 客户实际消费,"
    "sum(temp_baobiao.khxf) as 客户消费数量,sum(temp_baobiao.khth) as 客户退货数量,"
    "iif(spinfo.cptype=:nostock,0,spinfo.kucun) as 结余库存\n"
    "from temp_baobiao,spinfo\n"
    "where  spinfo.bianhao=temp_baobiao.cpbh \n"
    "group by spinfo.pbianhao,temp_baobiao.cpbh,spinfo.bianhao,spinfo.mingcheng,spinfo.xinghao,"
    "spinfo.guige,spinfo.miaoshu,spinfo.tiaoxingma,spinfo.mingcheng,spinfo.kucun,spinfo.cptype");

}  // namespace

// The business summary's list texts: caption, template rm/baobiao.rmf, title, the object Memo22,
// and an empty last entry.
ListTexts BusinessSummaryTexts() {
    return {QStringLiteral("营业汇总"),
            QStringLiteral("rm/baobiao.rmf"),
            QStringLiteral("营业汇总"),
            QStringLiteral("Memo22"),
            {}};
}

// `period` only decides whether the date conditions are appended. Their dates are bound later,
// through WithPeriod.
QStringList BusinessSummaryStatements(bool period, bool top10) {
    const QString inoutRange = period ? InoutRange : QString();
    const QString xfRange = period ? SalesDateCondition(Period{}) : QString();
    QString rows = Rows;
    // Replaces the leading "select" (six characters) with "select top 10" and sorts by customer
    // net sales, largest first. This relies on Rows starting with "select".
    if (top10) {
        rows.replace(0, 6, QStringLiteral("select top 10"));
        rows += QStringLiteral(" order by sum(temp_baobiao.khsx) DESC");
    }
    // The order is fixed: empty the table, the two supplier inserts, the two customer inserts,
    // then the read. LoadBusinessSummary addresses them by these indexes.
    return {QStringLiteral("delete * from temp_baobiao"),
            InoutInsert.arg(InSelect, inoutRange),
            InoutInsert.arg(OutSelect, inoutRange),
            XfInsert.arg(SoldSelect, QStringLiteral(">0"), xfRange),
            XfInsert.arg(BackSelect, QStringLiteral("<0"), xfRange),
            rows};
}

// Takes the private work table before running the statements. The two supplier inserts differ only
// in :lb, bound to PurchaseKind and ReturnKind. :nostock on the read makes products of that kind
// report stock 0.
data::ResultSet LoadBusinessSummary(data::Database& db, const OptionalPeriod& period, bool top10) {
    data::UsePrivateWorkTable(db, QStringLiteral("temp_baobiao"));
    const QStringList sql = BusinessSummaryStatements(period.has_value(), top10);
    db.exec(sql[0]);
    db.exec(sql[1], WithPeriod(period, {{"lb", purchase::PurchaseKind}}));
    db.exec(sql[2], WithPeriod(period, {{"lb", purchase::ReturnKind}}));
    db.exec(sql[3], WithPeriod(period));
    db.exec(sql[4], WithPeriod(period));
    return db.query(sql[5], {{"nostock", basedata::NotStockCountedKind}});
}

// Joins all five columns of the product's row with commas after "本产品为". The query names the code
// first, so it leads the list.
QString BusinessSummaryStatusText(data::Database& db, const QString& code) {
    const data::ResultSet rs =
        db.query(QStringLiteral("select bianhao,mingcheng,xinghao,guige,miaoshu from spinfo "
                                "where bianhao=:bianhao"),
                 {{"bianhao", code}});
    if (rs.isEmpty()) return {};
    QStringList parts;
    for (int c = 0; c < rs.columnCount(); ++c) parts << rs.text(0, c);
    return QStringLiteral("本产品为") + parts.join(u',');
}

}  // namespace reports
