// The statements of the gross profit.
#include "reports/gross_profit.h"

#include <array>

namespace reports {

namespace {

// One grouping's row: its enum value, the choice text shown on screen, an English name accepted on
// input, the title of the name column, and the statement whose %1 slot takes the date condition.
struct GroupingDef {
    ProfitGrouping grouping;
    const char* text;
    const char* english;
    const char* title;
    const char* sql;
};

// The period is bound: " BETWEEN (:begindate) AND (:enddate) " goes where the dates were written.
const std::array<GroupingDef, 5> Groupings{{
    {ProfitGrouping::Customer, "客户", "customer", "客户名称",
     " SELECT  k.客户名称 AS sName, SUM((x.xiaoshoudanjia - x.avgprice) * x.xiaoshoushuliang)  as "
     "ML,  SUM(x.xiaoshoudanjia * x.xiaoshoushuliang) as 销售额  FROM  xf x, khinfo k  WHERE  "
     "k.编号=x.kehubianhao AND x.riqi %1  GROUP BY  k.客户名称 "},
    {ProfitGrouping::Product, "产品", "product", "产品名称",
     " SELECT  s.mingcheng AS sName, SUM((x.xiaoshoudanjia - x.avgprice) * x.xiaoshoushuliang)  "
     "as ML,  SUM(x.xiaoshoudanjia * x.xiaoshoushuliang) as 销售额  FROM  xf x, spinfo s  WHERE  "
     "x.chanpinbianhao=s.bianhao AND x.riqi %1  GROUP BY  s.mingcheng "},
    {ProfitGrouping::Category, "产品类别", "category", "产品类别",
     " SELECT  st.CataName AS sName,           SUM(x.xiaoshoudanjia * x.xiaoshoushuliang) as "
     "销售额,           SUM((x.xiaoshoudanjia - x.avgprice) * x.xiaoshoushuliang)  as ML   FROM  "
     "xf x, SpType st, spInfo s  WHERE x.chanpinbianhao = s.bianhao AND        s.PBianHao = "
     "st.CataID AND        x.riqi %1  GROUP BY  st.CataName "},
    {ProfitGrouping::Date, "日期", "date", "日期",
     " SELECT  x.riqi AS sName,           SUM(x.xiaoshoudanjia * x.xiaoshoushuliang) as 销售额,   "
     "        SUM((x.xiaoshoudanjia - x.avgprice) * x.xiaoshoushuliang)  as ML   FROM  xf x  "
     "WHERE  x.riqi %1  GROUP BY  x.riqi "},
    {ProfitGrouping::Staff, "职员", "staff", "职员",
     " SELECT  k.姓名 AS sName, SUM((x.xiaoshoudanjia - x.avgprice) * x.xiaoshoushuliang)  as ML,  "
     "SUM(x.xiaoshoudanjia * x.xiaoshoushuliang) as 销售额  FROM  xf x, zyinfo k  WHERE  "
     "k.编号=x.zhiyuanbianhao AND x.riqi %1  GROUP BY  k.姓名 "},
}};

// Indexes the array by the enum's integer value, so Groupings must list its rows in the enum's
// order. For example, Category has value 2 and gets the third row, "产品类别".
const GroupingDef& defOf(ProfitGrouping grouping) {
    return Groupings[size_t(grouping)];
}

// The year is bound; the months come in their order (the grouping is on the month as text).
const QString MonthSql = QStringLiteral(
    " SELECT  cStr(Month(x.riqi)) + ' 月' AS sName,          SUM(x.xiaoshoudanjia * "
    "x.xiaoshoushuliang) as 销售额,           SUM((x.xiaoshoudanjia - x.avgprice) * "
    "x.xiaoshoushuliang)  as ML  FROM  xf x  WHERE    Year(x.riqi) = :year   GROUP BY  "
    "cStr(Month(x.riqi))  ORDER BY  Min(Month(x.riqi)) ");

// Lines entered without a cost count their whole amount as profit, and keep cost 0.
void zeroMissingCosts(data::Database& db) {
    // This writes into xf itself, so every load changes the stored lines for good. Without it,
    // (price − NULL) × quantity is NULL and SUM skips it, so such a line would count in 销售额 but
    // not in ML. With cost 0, a line at 10 × 3 adds 30 to both.
    db.exec(QStringLiteral("UPDATE xf SET AvgPrice = 0 WHERE AvgPrice is NULL"));
}

}  // namespace

QString ProfitGroupingText(ProfitGrouping grouping) {
    return QString::fromUtf8(defOf(grouping).text);
}

// Tries each row in order, first against the exact Chinese text and then against the English name
// ignoring case. "Staff" and "STAFF" both give Staff; any other text gives nothing.
std::optional<ProfitGrouping> ProfitGroupingFromText(const QString& text) {
    for (const GroupingDef& d : Groupings)
        if (text == QString::fromUtf8(d.text) ||
            text.compare(QLatin1String(d.english), Qt::CaseInsensitive) == 0)
            return d.grouping;
    return std::nullopt;
}

QString ProfitNameTitle(ProfitGrouping grouping) {
    return QString::fromUtf8(defOf(grouping).title);
}

// The chart title is left empty; the other four are the caption, template, title and range object.
ListTexts GrossProfitTexts() {
    return {QStringLiteral("毛利统计"),
            QStringLiteral("rm/maoli.rmf"),
            QStringLiteral("毛利统计"),
            QStringLiteral("Memo22"),
            {}};
}

// The %1 slot gets the BETWEEN clause with placeholders only; the dates themselves are bound by
// WithPeriod in LoadGrossProfit.
QString GrossProfitStatement(ProfitGrouping grouping) {
    return QString::fromUtf8(defOf(grouping).sql)
        .arg(QStringLiteral(" BETWEEN (:begindate) AND (:enddate) "));
}

data::ResultSet LoadGrossProfit(data::Database& db, ProfitGrouping grouping, const Period& period) {
    // Costs are zeroed before the query so the sums see no NULL cost.
    zeroMissingCosts(db);
    return db.query(GrossProfitStatement(grouping), WithPeriod(period));
}

QString GrossProfitMonthStatement() {
    return MonthSql;
}

data::ResultSet LoadGrossProfitByMonth(data::Database& db, int year) {
    zeroMissingCosts(db);
    // Only :year is bound; the month statement has no period condition.
    return db.query(MonthSql, {{"year", year}});
}

QList<int> ProfitYears(int currentYear) {
    QList<int> years;
    // Nine years: for 2024 the list runs from 2021 to 2029.
    for (int y = currentYear - 3; y <= currentYear + 5; ++y) years << y;
    return years;
}

QString ProfitYearCaption(int year) {
    return QStringLiteral("%1  年").arg(year);
}

}  // namespace reports
