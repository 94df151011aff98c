// The statistics reports by name, with the columns their screens show.
#include "reports/report_catalog.h"

#include "basedata/customers.h"
#include "reports/business_summary.h"
#include "reports/detail_reports.h"
#include "reports/rankings.h"

namespace reports {

namespace {

// The product's identifying columns, shared by the product ranking and the product net sales.
const QStringList ProductColumns = {"编号", "产品名称", "条形码", "型号", "规格", "描述"};
const QStringList NetColumns = {"实际销售数量", "销售数量", "退货数量"};

// One report's texts, shown columns and rows; each branch of RunCatalogReport fills one.
struct Shown {
    ListTexts texts;
    QStringList fields;
    data::ResultSet rows;
};

// Products show the six identifying columns plus quantity and amount. Returns show name, quantity
// and amount. Customers and staff show RankingNameColumn's name with quantity and document amount.
// The query's code is not used.
Shown ranking(data::Database& db, Ranking r, const CatalogQuery& q) {
    QStringList fields;
    if (r == Ranking::Product)
        fields = ProductColumns + QStringList{"销售数量", "销售金额"};
    else if (r == Ranking::CustomerReturns)
        fields = {"客户名称", "退货数量", "退货金额"};
    else
        fields = {RankingNameColumn(r), "销售数量", "单据实际销售金额"};
    return {RankingTexts(r), fields, LoadRanking(db, r, q.period, q.top10)};
}

// Uses the code and the period but not top10. The columns depend on the drill, and customer sales
// and customer returns share one list.
Shown drill(data::Database& db, Drill d, const CatalogQuery& q) {
    QStringList fields;
    switch (d) {
        case Drill::CustomerSales:
        case Drill::CustomerReturns:
            fields = {"日期", "产品名称", "数量", "单价", "金额"};
            break;
        case Drill::ProductSales:
            fields = {"销售日期", "销售数量", "销售金额"};
            break;
        case Drill::StaffSales:
            fields = {"销售日期", "产品名称", "销售数量", "单价", "金额"};
            break;
    }
    return {DrillTexts(d), fields, LoadDrill(db, d, q.code, q.period)};
}

Shown lineList(data::Database& db, LineList l, const CatalogQuery& q) {
    QStringList fields = {"流水号", "客户名称", "产品名称", "日期", "价格", "数量"};
    // Only the returns list gets 总金额, placed before 经办职员: eight columns against seven for sales.
    if (l == LineList::Returns) fields << "总金额";
    fields << "经办职员";
    return {LineListTexts(l), fields, LoadLineList(db, l, q.period)};
}

}  // namespace

const std::vector<CatalogEntry>& StatisticsCatalog() {
    // Built once on first use; the three flags are takesCode, takesTop10 and takesGroup, in that
    // order.
    static const std::vector<CatalogEntry> entries = {
        {"business-summary", "营业汇总", false, true, false},
        {"product-sales", "产品销售汇总", false, true, false},
        {"customer-sales", "客户销售汇总", false, true, false},
        {"staff-sales", "职员经办汇总", false, true, false},
        {"customer-returns", "客户退货汇总", false, true, false},
        {"customer-sales-detail", "客户消费明细", true, false, false},
        {"product-sales-detail", "产品销售明细", true, false, false},
        {"staff-sales-detail", "职员经办销售明细", true, false, false},
        {"customer-returns-detail", "客户退货明细", true, false, false},
        {"sales-lines", "销售明细", false, false, false},
        {"return-lines", "客户退货明细（全部单据）", false, false, false},
        {"product-net-sales", "产品实际销售", false, true, false},
        {"customer-net-sales", "客户实际销售", false, true, false},
        {"gross-profit", "毛利统计", false, false, true},
    };
    return entries;
}

const CatalogEntry* FindCatalogEntry(const QString& name) {
    // An exact, case-sensitive match on the name. The returned pointer points into the static
    // list, so it stays valid for the program's life; nullptr means an unknown name.
    for (const CatalogEntry& e : StatisticsCatalog())
        if (e.name == name) return &e;
    return nullptr;
}

// Picks the loader by name. The final else serves the gross profit, so any name not matched above
// would run it too, which is why the entry must come from the catalog.
CatalogReport RunCatalogReport(data::Database& db, const CatalogEntry& entry,
                               const CatalogQuery& q) {
    const QString& n = entry.name;
    Shown s;
    std::optional<QString> heading;
    // Starts as the query's period; only the gross profit replaces it.
    OptionalPeriod printed = q.period;
    QStringList titles;
    if (n == u"business-summary") {
        s = {BusinessSummaryTexts(),
             {"产品名称", "公司实际进货", "公司进货数量", "公司退货数量", "客户实际消费",
              "客户消费数量", "客户退货数量", "结余库存"},
             LoadBusinessSummary(db, q.period, q.top10)};
    } else if (n == u"product-sales") {
        s = ranking(db, Ranking::Product, q);
    } else if (n == u"customer-sales") {
        s = ranking(db, Ranking::Customer, q);
    } else if (n == u"staff-sales") {
        s = ranking(db, Ranking::Staff, q);
    } else if (n == u"customer-returns") {
        s = ranking(db, Ranking::CustomerReturns, q);
    } else if (n == u"customer-sales-detail") {
        s = drill(db, Drill::CustomerSales, q);
        // Only this drill sets a heading: the customer's name, looked up by code. The others leave
        // it empty.
        heading = basedata::LoadCustomer(db, q.code).name;
    } else if (n == u"product-sales-detail") {
        s = drill(db, Drill::ProductSales, q);
    } else if (n == u"staff-sales-detail") {
        s = drill(db, Drill::StaffSales, q);
    } else if (n == u"customer-returns-detail") {
        s = drill(db, Drill::CustomerReturns, q);
    } else if (n == u"sales-lines") {
        s = lineList(db, LineList::Sales, q);
    } else if (n == u"return-lines") {
        s = lineList(db, LineList::Returns, q);
    } else if (n == u"product-net-sales") {
        s = {ProductNetSalesTexts(), ProductColumns + NetColumns,
             LoadProductNetSales(db, q.period, q.top10)};
    } else if (n == u"customer-net-sales") {
        s = {CustomerNetSalesTexts(), QStringList{"客户名称"} + NetColumns,
             LoadCustomerNetSales(db, q.period, q.top10)};
    } else {
        // The gross profit: a period (the year view ignores it) and the name column's title.
        s.texts = GrossProfitTexts();
        s.fields = {"sName", "销售额", "ML"};
        // A year wins over any period given.
        if (q.year) {
            s.rows = LoadGrossProfitByMonth(db, *q.year);
            titles = {ProfitMonthTitle, "销售额", "毛利"};
            // The whole year, so the printout's range matches the months shown.
            printed = Period{QDate(*q.year, 1, 1), QDate(*q.year, 12, 31)};
        } else {
            const Period p =
                q.period.value_or(Period{QDate::currentDate().addDays(-30), QDate::currentDate()});
            s.rows = LoadGrossProfit(db, q.grouping, p);
            titles = {ProfitNameTitle(q.grouping), "销售额", "毛利"};
            printed = p;
        }
    }
    // Only the gross profit sets its own titles; every other report titles its columns with the
    // field names.
    if (titles.isEmpty()) titles = s.fields;
    return {s.texts, s.fields, titles, std::move(s.rows), heading, printed};
}

}  // namespace reports
