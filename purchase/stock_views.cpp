// The statements of the stock views.
#include "purchase/stock_views.h"

namespace purchase {

namespace {

// Base statement for the stock list. IIF values a negative stock at 0, so a stock of -3 at an
// average cost of 2.50 shows 库存金额 0 rather than -7.50. The 进价 column is AvgPrice, not the stored
// jinjia.
const QString StockList = QStringLiteral(
    "select bianhao as 编号, pBianhao, kucun as 库存数量, IIF(kucun < 0, 0, AvgPrice * kucun) as "
    "库存金额, mingcheng as 产品名称,pinyin as 名称拼音简码,tiaoxingma as 条形码,xinghao as 型号,"
    "guige as 规格,miaoshu as 描述,jiliangdanwei as 计量单位,AvgPrice as 进价,cankaoshoujia as "
    "参考销售价格,beizhu as 备注,cptype as 产品种类 from spinfo where cptype='计库存产品'");

// Ends in a comma because each warning statement appends its own limit column, its difference and
// its from/where clause. Unlike the stock list, it values stock at jinjia times kucun with no
// guard for a negative stock.
const QString WarningColumns = QStringLiteral(
    "select bianhao as 编号,kucun as 当前库存数量,jinjia*kucun as 库存金额, mingcheng as 产品名称,"
    "pinyin as 名称拼音简码,tiaoxingma as 条形码,xinghao as 型号,guige as 规格,miaoshu as 描述,"
    "jiliangdanwei as 计量单位,jinjia as 进价,cankaoshoujia as 参考销售价格,beizhu as 备注,"
    "cptype as 产品种类 ,");

}  // namespace

QString StockListSql(bool withoutZeroStock) {
    // The filter is appended after the where clause's cptype condition, so it narrows the list
    // with AND. Only a stock of exactly 0 is dropped, so negative stock stays in.
    return withoutZeroStock ? StockList + QStringLiteral(" AND kucun <> 0 ") : StockList;
}

data::ResultSet LoadStockList(data::Database& db, bool withoutZeroStock) {
    return db.query(StockListSql(withoutZeroStock));
}

data::ResultSet LoadUpperWarning(data::Database& db) {
    // The comparison is >=, so a product exactly at its limit is listed. With kucun 50 and top2 50
    // it shows with 超出数量 0.
    return db.query(WarningColumns +
                    QStringLiteral("top2 as 上限预警数量,(kucun-top2) as 超出数量 from spinfo "
                                   "where cptype='计库存产品' and kucun >= top2"));
}

data::ResultSet LoadLowerWarning(data::Database& db) {
    // Likewise <= bottom2. With kucun 3 and bottom2 5 the product is listed with 不足数量 2.
    return db.query(
        WarningColumns +
        QStringLiteral("bottom2 as 下限预警数量,(bottom2-kucun) as 不足数量 from spinfo "
                       "where cptype='计库存产品' and  kucun <= bottom2 "));
}

data::ResultSet LoadShelfLife(data::Database& db, const QDate& from, const QDate& to) {
    // Between includes both dates. Only rows whose leibei is '进货' are listed, each joined to its
    // product for the current stock.
    return db.query(
        QStringLiteral(
            " SELECT  s.mingcheng as 产品, s.bianhao, s.kucun as 当前库存, i.shuliang AS "
            "进货数量, i.overduedate AS 到期时间 , i.riqi as 进货日期  FROM  spinfo s, "
            "inout i  WHERE  i.cpbh=s.bianhao          and i.leibei = '进货'         "
            "and i.OverdueDate  Between :begindate and :enddate  "
            // The goods that expire first come first.
            "order by i.OverdueDate, i.riqi"),
        {{"begindate", from}, {"enddate", to}});
}

data::ResultSet LoadShelfLifeDetail(data::Database& db, const QString& code,
                                    const QDate& purchaseDate) {
    // Takes every row of the product dated on or after the purchase, whatever its leibei. IIF
    // keeps a purchase's quantity positive and negates any other row. A purchase of 10 followed by
    // a return of 3 gives Num 10 and -3.
    return db.query(
        QStringLiteral(" select s.mingcheng, IIF(i.leibei = '进货', i.shuliang, 0 - i.shuliang) as "
                       "Num,         i.riqi, i.OverDueDate  from spinfo s, inout i  where "
                       "s.bianhao = i.cpbh        and i.cpbh = :cpbh  and i.riqi >= :riqi "),
        {{"cpbh", code}, {"riqi", purchaseDate}});
}

}  // namespace purchase
