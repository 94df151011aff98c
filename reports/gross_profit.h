// Gross profit "毛利统计": sales amount and gross profit (price less the cost recorded on each
// line, times the quantity) over a period per customer, product, category, date or staff member,
// or month by month for a year.
#pragma once

#include "reports/stats_common.h"

namespace reports {

enum class ProfitGrouping { Customer, Product, Category, Date, Staff };

// The grouping choices in the order the screen shows them: "客户", "产品", "产品类别", "日期",
// "职员".
QString ProfitGroupingText(ProfitGrouping grouping);
// The grouping of a choice text (or of its English name: customer, product, category, date,
// staff); nothing for another text.
std::optional<ProfitGrouping> ProfitGroupingFromText(const QString& text);
// The title of the name column: "客户名称", "产品名称", "产品类别", "日期", "职员"; the year
// view's is "月度".
QString ProfitNameTitle(ProfitGrouping grouping);
inline const QString ProfitMonthTitle = QStringLiteral("月度");

ListTexts GrossProfitTexts();

// Rows sName, 销售额, ML over the period (both ends included). Lines without a recorded cost
// are given cost 0 first, for good.
data::ResultSet LoadGrossProfit(data::Database& db, ProfitGrouping grouping, const Period& period);
// Rows sName ("3 月"), 销售额, ML per month of the year, in the months' order.
data::ResultSet LoadGrossProfitByMonth(data::Database& db, int year);
QString GrossProfitStatement(ProfitGrouping grouping);
QString GrossProfitMonthStatement();

// The year menu: the current year − 3 to the current year + 5, captioned "2024  年".
QList<int> ProfitYears(int currentYear);
QString ProfitYearCaption(int year);

}  // namespace reports
