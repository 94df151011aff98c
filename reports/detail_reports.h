// The detail reports over the sales lines: the drill-downs of one customer, product or staff
// member, the period lists of all sales or return lines, the net sales per product and per
// customer (through the work table temp_xf), and the customer funds figures.
#pragma once

#include <optional>

#include "data/money.h"
#include "data/sql_gen.h"
#include "reports/stats_common.h"

namespace reports {

// The drill-downs: one customer's sales "客户消费明细", one product's sales "产品销售明细", one
// staff member's sales "职员经办销售明细", one customer's returns "客户退货明细".
enum class Drill { CustomerSales, ProductSales, StaffSales, CustomerReturns };

ListTexts DrillTexts(Drill drill);
// The lines of the key (customer, product or staff code), over all dates or the period of the
// summary that opened the drill-down. Every row carries spinfo.bianhao, luishuihao and beizhu for
// the status line; the shown columns are 日期 (销售日期), 产品名称, 数量 (销售数量), 单价, 金额
// (销售金额); returns are negative.
data::ResultSet LoadDrill(data::Database& db, Drill drill, const QString& key,
                          const OptionalPeriod& period = std::nullopt);
QString DrillStatement(Drill drill, bool period);

// The period lists: every sold line "销售明细" or every return line "客户退货明细": 流水号,
// 客户名称, 产品名称, 日期, 价格, 数量, 本单实收金额 (returns: 总金额), 经办职员.
enum class LineList { Sales, Returns };
ListTexts LineListTexts(LineList list);
data::ResultSet LoadLineList(data::Database& db, LineList list,
                             const OptionalPeriod& period = std::nullopt);
// The statement and values LoadLineList runs, for a screen that loads the rows itself.
data::BoundStatement LineListQuery(LineList list, const OptionalPeriod& period = std::nullopt);
QString LineListStatement(LineList list, bool period);

// Net sales per product "产品实际销售": PBianHao, 编号, 条形码, 产品名称, 型号, 规格, 描述,
// 实际销售数量, 销售数量, 退货数量 (negative). `top10` keeps the ten largest net quantities and
// every product tied with the tenth, largest first.
ListTexts ProductNetSalesTexts();
data::ResultSet LoadProductNetSales(data::Database& db, const OptionalPeriod& period,
                                    bool top10 = false);
// The statements of the net sales, in order: emptying temp_xf, the sales' and the returns'
// inserts (with a period binding :begindate and :enddate), and the read. The customers' read
// over a period is one statement without the work table.
QStringList ProductNetSalesStatements(bool period, bool top10);

// Net sales per customer "实际销售": 编号, 联系电话, 手机号码, 客户名称, 实际销售数量, 销售数量,
// 退货数量; the top 10 has 编号, 客户名称 and the three quantities.
ListTexts CustomerNetSalesTexts();
data::ResultSet LoadCustomerNetSales(data::Database& db, const OptionalPeriod& period,
                                     bool top10 = false);
QStringList CustomerNetSalesStatements(bool period, bool top10);

// The funds panel of the customer net sales: over a period, the sales less returns (应收金额) and
// the customer payments (实收金额); now, every customer's debt (客户欠款) and prepaid balance
// (客户结余); and the returned amount (退货金额, as a positive number), which is unset when the
// period has no return line.
struct FundsFigures {
    data::Money receivable;
    data::Money received;
    data::Money debt;
    data::Money balance;
    std::optional<data::Money> returned;
};
FundsFigures LoadFundsFigures(data::Database& db, const Period& period);
// The two statements of the funds panel: the four sums (binding :begindate, :enddate,
// :begindate1, :enddate1) and the returned amount (:begindate, :enddate).
QStringList FundsStatements();
// A figure as the panel shows it: a plain number.
QString FundsFigureText(data::Money amount);

}  // namespace reports
