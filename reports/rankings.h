// The sales summaries and rankings: per product "产品销售汇总", per customer "销售汇总", per staff
// member "职员经办汇总" and customer returns "客户退货汇总", each over all dates or a period, with
// its top 10 (every row tied with the tenth kept).
#pragma once

#include "reports/stats_common.h"

namespace reports {

enum class Ranking { Product, Customer, Staff, CustomerReturns };

// Caption, template, report title, range object and chart title of each screen.
ListTexts RankingTexts(Ranking ranking);
// The top-ten button's text: "销售数量前10名" or "退货数量前10名".
QString RankingTopButton(Ranking ranking);
// The name column the chart labels its bars with, and the quantity column it measures.
QString RankingNameColumn(Ranking ranking);
QString RankingQuantityColumn(Ranking ranking);

// Products: pBianhao, 编号, 型号, 规格, 描述, 条形码, 产品名称, 销售数量, 销售金额 (sold lines
// only; quantity times line price, before whole-document discounts).
// Customers: 编号, 客户名称, 单据实际销售金额 (each document's received amount once, over the
// period), 销售数量 (all dates). Staff: 编号, 职员姓名, the same two. Customer returns: 编号,
// 联系电话, 手机号码, 其他联系方式, 客户名称, 退货数量, 退货金额 (both negative).
data::ResultSet LoadRanking(data::Database& db, Ranking ranking, const OptionalPeriod& period,
                            bool top10 = false);
// The statement LoadRanking runs, in the Access dialect.
QString RankingStatement(Ranking ranking, bool period, bool top10);

}  // namespace reports
