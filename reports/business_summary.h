// The business summary "营业汇总": per product, units bought from and returned to suppliers, units
// sold to and returned by customers, and the stock, through the work table temp_baobiao.
#pragma once

#include "reports/stats_common.h"

namespace reports {

ListTexts BusinessSummaryTexts();

// Rows: pbianhao, cpbh, bianhao, mingcheng, xinghao, guige, miaoshu, tiaoxingma, cptype,
// 产品名称, 公司实际进货, 公司进货数量, 公司退货数量 (stored negative), 客户实际消费, 客户消费数量,
// 客户退货数量 (negative), 结余库存. A product of the kind "不计库存产品" shows stock 0: the kind
// comes with the row, so the list needs no lookup per product. `top10` keeps the ten largest
// customer net sales (and every product tied with the tenth), largest first.
data::ResultSet LoadBusinessSummary(data::Database& db, const OptionalPeriod& period,
                                    bool top10 = false);
// The statements LoadBusinessSummary runs, in order: emptying the work table, the four inserts
// (purchases and supplier returns binding :lb, sales, customer returns; with a period each binds
// :begindate and :enddate), and the read (binding :nostock).
QStringList BusinessSummaryStatements(bool period, bool top10);

// The status line of a clicked row: "本产品为" + code, name, model, size and description,
// comma-separated; empty when there is no such product.
QString BusinessSummaryStatusText(data::Database& db, const QString& code);

}  // namespace reports
