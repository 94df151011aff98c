// Statistics benchmarks on a generated shop of 10,000 products, a million sales lines and 100,000
// purchase rows: every statement of the business summary, the rankings, the detail reports and
// the gross profit through the program's logic, each against the same statements (as the layer
// translates them) run through SQLite's C API on the same connection, every column of every row
// read.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <functional>

#include "bulk_load.h"
#include "data/database.h"
#include "data/work_tables.h"
#include "reports/business_summary.h"
#include "reports/detail_reports.h"
#include "reports/gross_profit.h"
#include "reports/rankings.h"

namespace {

// Sizes of the generated shop. The file name in statsDatabase is fixed, and an existing file is
// reused as it stands, so new values here only take effect once the old stats-v1.db is deleted
// from the temporary folder.
constexpr int kProducts = 10000;
constexpr int kLines = 1000000;
constexpr int kPurchases = 100000;
constexpr int kCustomers = 2000;
constexpr int kStaff = 10;
// Rows are spread over kDays days from kFirstDay. For the last purchase, 99999 * 730 / 100000 =
// 729 days, which lands on 2025-12-30, so kQuarter and kYear both fall inside the data.
const QDate kFirstDay(2024, 1, 1);
constexpr int kDays = 730;

// Pads n to six digits, for example code("CP", 42) gives "CP000042", the form kProduct uses.
// Numbers over 999999 just grow longer.
QString code(const char* prefix, int n) {
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(n, 6, 10, QChar(u'0'));
}

void bindText(sqlite3_stmt* s, int i, const QString& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because `bytes` is destroyed when this
    // function returns, before the statement is stepped.
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(s, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// Built once through the C API (the layer's own speed is not what is measured here).
QString statsDatabase() {
    // The indexes of the big xf table are dropped while its million lines go in. When the file
    // already exists, nothing is built and its path is returned at once.
    BulkLoad load(QStringLiteral("stats-v1.db"), QStringLiteral("xf"));
    if (load.done()) return load.path();
    sqlite3* h = load.handle();
    sqlite3_stmt* category =
        prepareOrDie(h, QStringLiteral("insert into sptype (CataID, ParentID, CataName) values "
                                       "(?1, ?2, ?3)"));
    // Forty categories. The first eight have no parent; each later one hangs under one of them,
    // for example c = 9 gives 9 % 8 + 1 = 2, so its parent is T000002.
    for (int c = 1; c <= 40; ++c) {
        bindText(category, 1, code("T", c));
        bindText(category, 2, c <= 8 ? QString() : code("T", c % 8 + 1));
        bindText(category, 3, QStringLiteral("类别%1").arg(c));
        sqlite3_step(category);
        sqlite3_reset(category);
    }
    sqlite3_finalize(category);
    sqlite3_stmt* product = prepareOrDie(
        h, QStringLiteral("insert into spinfo (bianhao, pbianhao, tiaoxingma, mingcheng, xinghao, "
                          "guige, miaoshu, kucun, cptype, AvgPrice) values (?1, ?2, ?3, ?4, ?5, "
                          "?6, ?7, ?8, ?9, ?10)"));
    // Each product gets category p % 40 + 1, which covers all forty. Every fiftieth product (p %
    // 50 == 0) gets the cptype that summarySteps binds as "nostock".
    for (int p = 1; p <= kProducts; ++p) {
        bindText(product, 1, code("CP", p));
        bindText(product, 2, code("T", p % 40 + 1));
        bindText(product, 3, QStringLiteral("69%1").arg(p, 11, 10, QChar(u'0')));
        bindText(product, 4, QStringLiteral("晨光中性笔%1号").arg(p));
        bindText(product, 5, QStringLiteral("GP-%1").arg(p % 60));
        bindText(product, 6, QStringLiteral("0.%1mm").arg(p % 7 + 3));
        bindText(product, 7, p % 3 ? QStringLiteral("蓝色") : QStringLiteral("黑色"));
        sqlite3_bind_int64(product, 8, p % 300);
        bindText(product, 9,
                 p % 50 ? QStringLiteral("计库存产品") : QStringLiteral("不计库存产品"));
        sqlite3_bind_double(product, 10, 0.5 + (p % 500) * 0.2);
        sqlite3_step(product);
        sqlite3_reset(product);
    }
    sqlite3_finalize(product);
    sqlite3_stmt* contact = prepareOrDie(
        h, QStringLiteral("insert into khinfo (编号, 客户名称, 联系电话, 手机号码) values (?1, ?2, "
                          "?3, ?4)"));
    for (int k = 1; k <= kCustomers; ++k) {
        bindText(contact, 1, code("KH", k));
        bindText(contact, 2, QStringLiteral("客户%1").arg(k));
        bindText(contact, 3, QStringLiteral("010-%1").arg(k));
        bindText(contact, 4, QStringLiteral("139%1").arg(k, 8, 10, QChar(u'0')));
        sqlite3_step(contact);
        sqlite3_reset(contact);
    }
    sqlite3_finalize(contact);
    sqlite3_stmt* staff =
        prepareOrDie(h, QStringLiteral("insert into zyinfo (编号, 姓名) values (?1, ?2)"));
    for (int z = 1; z <= kStaff; ++z) {
        bindText(staff, 1, code("ZY", z));
        bindText(staff, 2, QStringLiteral("职员%1").arg(z));
        sqlite3_step(staff);
        sqlite3_reset(staff);
    }
    sqlite3_finalize(staff);
    sqlite3_stmt* account = prepareOrDie(
        h, QStringLiteral("insert into zhuangwu (unitbianhao, jieyujine, quankuanjine) values "
                          "(?1, ?2, ?3)"));
    // An account row for every third customer (1, 4, 7, ...). Odd codes get 10.5 in jieyujine and
    // even codes get 20.25 in quankuanjine, for example k = 4 gives 0 and 20.25.
    for (int k = 1; k <= kCustomers; k += 3) {
        bindText(account, 1, code("KH", k));
        sqlite3_bind_double(account, 2, k % 2 ? 10.5 : 0);
        sqlite3_bind_double(account, 3, k % 2 ? 0 : 20.25);
        sqlite3_step(account);
        sqlite3_reset(account);
    }
    sqlite3_finalize(account);
    sqlite3_stmt* row = prepareOrDie(
        h, QStringLiteral("insert into inout (liushuihao, cpbh, riqi, shuliang, leibei, jtjg) "
                          "values (?1, ?2, ?3, ?4, ?5, ?6)"));
    // Purchase days step evenly through the range. Every tenth row (i % 10 == 9) is a return under
    // the GSTH prefix. Appending i to the number keeps every number distinct within a day.
    for (int i = 0; i < kPurchases; ++i) {
        const QDate day = kFirstDay.addDays(i * kDays / kPurchases);
        const bool back = i % 10 == 9;
        bindText(row, 1,
                 (back ? QStringLiteral("GSTH") : QStringLiteral("GSJH")) +
                     day.toString(QStringLiteral("yyMMdd")) + QString::number(i));
        // 7919 shares no factor with 10000, so successive rows cycle through all 10000 products
        // before any repeats. The product is taken in qint64 because i * 7919 overflows int for
        // the sales lines.
        bindText(row, 2, code("CP", int((qint64(i) * 7919) % kProducts) + 1));
        bindText(row, 3, day.toString(Qt::ISODate));
        sqlite3_bind_int64(row, 4, i % 12 + 1);
        bindText(row, 5, back ? QStringLiteral("退货") : QStringLiteral("进货"));
        sqlite3_bind_double(row, 6, 0.5 + (i % 300) * 0.1);
        sqlite3_step(row);
        sqlite3_reset(row);
    }
    sqlite3_finalize(row);
    // Prepared before the line statement because both stay open through the one loop below.
    sqlite3_stmt* pay = prepareOrDie(
        h, QStringLiteral("insert into khjiaofei_m (pingzhenghao, kehubianhao, riqi, shijijine) "
                          "values (?1, ?2, ?3, ?4)"));
    // Documents of five lines; every thirteenth line a return; each document settled by a
    // payment on its day.
    sqlite3_stmt* line = prepareOrDie(
        h, QStringLiteral("insert into xf (luishuihao, riqi, kehubianhao, zhiyuanbianhao, "
                          "chanpinbianhao, xiaoshoudanjia, xiaoshoushuliang, xiaojijine, AvgPrice, "
                          "beizhu, bdss) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"));
    for (int i = 0; i < kLines; ++i) {
        // Five lines share one document, giving 200000 documents. A document's number, day,
        // customer and staff member come from doc alone, and its six-digit number fits the largest
        // doc, 199999.
        const int doc = i / 5;
        const QDate day = kFirstDay.addDays(int(qint64(doc) * kDays / (kLines / 5)));
        const QString number = QStringLiteral("SF") + day.toString(QStringLiteral("yyMMdd")) +
                               QString::number(doc).rightJustified(6, u'0');
        const int p = int((qint64(i) * 7919) % kProducts) + 1;
        // Lines with i % 13 == 0, starting with the very first line, are returns of one unit; the
        // others sell 1 to 5 units. A return's xiaojijine is therefore negative.
        const qint64 qty = i % 13 == 0 ? -1 : i % 5 + 1;
        const double price = 1 + (p % 500) * 0.25;
        bindText(line, 1, number);
        bindText(line, 2, day.toString(Qt::ISODate));
        bindText(line, 3, code("KH", doc % kCustomers + 1));
        bindText(line, 4, code("ZY", doc % kStaff + 1));
        bindText(line, 5, code("CP", p));
        sqlite3_bind_double(line, 6, price);
        sqlite3_bind_int64(line, 7, qty);
        sqlite3_bind_double(line, 8, price * double(qty));
        // Every 97th line leaves AvgPrice NULL. These are the rows the gross-profit anchors'
        // UPDATE sets to 0.
        if (i % 97 == 0)
            sqlite3_bind_null(line, 9);
        else
            sqlite3_bind_double(line, 9, price / 2);
        bindText(line, 10, QStringLiteral("全款结算::"));
        sqlite3_bind_double(line, 11, double(doc % 90 + 10));
        sqlite3_step(line);
        sqlite3_reset(line);
        // One payment per document, written with its first line. It has the document's day and
        // customer, and the amount equals the bdss bound above.
        if (i % 5 == 0) {
            bindText(pay, 1, QStringLiteral("PZ%1").arg(doc));
            bindText(pay, 2, code("KH", doc % kCustomers + 1));
            bindText(pay, 3, day.toString(Qt::ISODate));
            sqlite3_bind_double(pay, 4, double(doc % 90 + 10));
            sqlite3_step(pay);
            sqlite3_reset(pay);
        }
    }
    sqlite3_finalize(line);
    sqlite3_finalize(pay);
    load.finish();
    return load.path();
}

// Opened once per process as a function-local static. The first call builds the file if it is
// missing, so building is never inside a timed loop.
data::Database& statsDb() {
    static data::Database db;
    if (!db.isOpen()) {
        db.open(statsDatabase());
        db.useDurableJournal();
        // The work tables exist before either side is measured.
        data::UsePrivateWorkTable(db, QStringLiteral("temp_baobiao"));
        data::UsePrivateWorkTable(db, QStringLiteral("temp_xf"));
    }
    return db;
}

// Both periods lie inside the generated dates, which end on 2025-12-30.
const reports::Period kQuarter{QDate(2025, 3, 1), QDate(2025, 5, 31)};
const reports::Period kYear{QDate(2025, 1, 1), QDate(2025, 12, 31)};

// One statement of the anchor: the layer's SQLite text, its named values bound by name.
struct Step {
    // The statement in the layer's own dialect; runAnchor turns it into SQLite text through
    // db.translate before preparing it.
    QString accessSql;
    data::Params params;
};

// Binds each value to ":name". Names the statement does not contain give index 0 and are skipped,
// so one parameter list can serve several statements. Dates go in as ISO text, matching the stored
// riqi values; Int and LongLong go in as integers; any other type is bound as its toString() text.
void bindByName(sqlite3_stmt* s, const data::Params& params) {
    for (const data::Param& p : params) {
        const QByteArray name = (u':' + p.name).toUtf8();
        const int i = sqlite3_bind_parameter_index(s, name.constData());
        if (i == 0) continue;
        const QVariant& v = p.value;
        if (v.typeId() == QMetaType::QDate)
            bindText(s, i, v.toDate().toString(Qt::ISODate));
        else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            sqlite3_bind_int64(s, i, v.toLongLong());
        else
            bindText(s, i, v.toString());
    }
}

// Runs the steps through the C API, reading every column of every row of each.
void runAnchor(benchmark::State& state, const std::vector<Step>& steps) {
    // Preparing and binding happen before the timed loop, so the anchor's time covers only
    // stepping and reading the rows.
    data::Database& db = statsDb();
    std::vector<sqlite3_stmt*> prepared;
    for (const Step& s : steps) {
        prepared.push_back(prepareOrDie(db.handle(), db.translate(s.accessSql)));
        bindByName(prepared.back(), s.params);
    }
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        // Rows are summed over all steps, and the counter reports the last iteration. Statements
        // that return no rows, such as the UPDATE, still run on every pass.
        for (sqlite3_stmt* s : prepared) {
            const int columns = sqlite3_column_count(s);
            while (sqlite3_step(s) == SQLITE_ROW) {
                for (int c = 0; c < columns; ++c) {
                    // Text columns are read as text; every other column, integers and NULLs
                    // included, is read through the double accessor.
                    if (sqlite3_column_type(s, c) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(sqlite3_column_text(s, c));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_double(s, c));
                }
                ++rows;
            }
            // The reset lets the next iteration run the statement again, and SQLite keeps the
            // bindings across a reset.
            sqlite3_reset(s);
        }
    }
    for (sqlite3_stmt* s : prepared) sqlite3_finalize(s);
    // Placed once the statements are finalized, so the counter sits alongside the ours side's
    // rows.
    state.counters["rows"] = double(rows);
}

void runOurs(benchmark::State& state, const std::function<data::ResultSet()>& load) {
    // Also opens the work tables, so neither side pays for that inside its loop.
    statsDb();  // generated (once) before anything is timed
    int rows = 0;
    // Only the last call's row count is reported, to compare with the anchor's counter.
    for (auto _ : state) rows = load().rowCount();
    state.counters["rows"] = rows;
}

// Hands the period and any extra named values to reports::WithPeriod, which returns the list the
// anchor binds.
data::Params periodParams(const reports::OptionalPeriod& p, data::Params more = {}) {
    return reports::WithPeriod(p, std::move(more));
}

std::vector<Step> summarySteps(const reports::OptionalPeriod& p) {
    // Indexes six statements, so BusinessSummaryStatements must return at least six. Each gets the
    // values the matching step needs: the purchase or return kind text for sql[1] and sql[2], and
    // the no-stock product kind for sql[5].
    const QStringList sql = reports::BusinessSummaryStatements(p.has_value(), false);
    return {{sql[0], {}},
            {sql[1], periodParams(p, {{"lb", QStringLiteral("进货")}})},
            {sql[2], periodParams(p, {{"lb", QStringLiteral("退货")}})},
            {sql[3], periodParams(p)},
            {sql[4], periodParams(p)},
            {sql[5], {{"nostock", QStringLiteral("不计库存产品")}}}};
}

std::vector<Step> netSteps(const QStringList& sql, const reports::OptionalPeriod& p) {
    std::vector<Step> steps;
    // Every statement gets the same period values; bindByName skips any name a statement does not
    // use.
    for (const QString& s : sql) steps.push_back({s, periodParams(p)});
    return steps;
}

// Registers one comparison: ours and the anchor under the same name.
void compare(const char* name, std::function<data::ResultSet()> ours,
             std::function<std::vector<Step>()> anchor) {
    // The two halves register as "<name>/ours" and "<name>/anchor", so reports list them side by
    // side. The anchor's steps are built only when its benchmark runs, not at registration.
    benchmark::RegisterBenchmark((QByteArray(name) + "/ours").constData(),
                                 [ours](benchmark::State& s) { runOurs(s, ours); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((QByteArray(name) + "/anchor").constData(),
                                 [anchor](benchmark::State& s) { runAnchor(s, anchor()); })
        ->Unit(benchmark::kMillisecond);
}

// These match generated codes: customer 7, product 42 and staff member 3.
const QString kCustomer = QStringLiteral("KH000007");
const QString kProduct = QStringLiteral("CP000042");
const QString kStaffMember = QStringLiteral("ZY000003");

// Runs during static initialization, so every comparison is registered before the benchmark
// library reads its command line.
[[maybe_unused]] const bool registered = [] {
    using reports::Ranking;
    // Each report is compared for the whole data (nullopt) and for kQuarter; the suffix "_all" or
    // "_quarter" ends each name.
    for (const auto& [name, p] :
         {std::pair<const char*, reports::OptionalPeriod>{"all", std::nullopt},
          std::pair<const char*, reports::OptionalPeriod>{"quarter", kQuarter}}) {
        const QByteArray suffix = QByteArray("_") + name;
        // Copied into plain locals so that each lambda captures its own value.
        const reports::OptionalPeriod period = p;
        compare(
            "BusinessSummary" + suffix,
            [period] { return reports::LoadBusinessSummary(statsDb(), period); },
            [period] { return summarySteps(period); });
        for (const auto& [rname, r] :
             {std::pair{"Product", Ranking::Product}, std::pair{"Customer", Ranking::Customer},
              std::pair{"Staff", Ranking::Staff},
              std::pair{"CustomerReturns", Ranking::CustomerReturns}}) {
            const Ranking ranking = r;
            // Four rankings, with and without the top-ten limit, under both periods: sixteen
            // comparisons, named for example RankingProductTop10_quarter.
            for (const bool top : {false, true})
                compare(
                    QByteArray("Ranking") + rname + (top ? "Top10" : "") + suffix,
                    [ranking, period, top] {
                        return reports::LoadRanking(statsDb(), ranking, period, top);
                    },
                    [ranking, period, top] {
                        return std::vector<Step>{
                            {reports::RankingStatement(ranking, period.has_value(), top),
                             periodParams(period)}};
                    });
        }
        using reports::Drill;
        // Each drill pairs its fixed key with the named parameter through which the anchor binds
        // that key.
        for (const auto& [dname, d, key, param] :
             {std::tuple{"CustomerSales", Drill::CustomerSales, kCustomer, "kehubianhao"},
              std::tuple{"ProductSales", Drill::ProductSales, kProduct, "chanpinbianhao"},
              std::tuple{"StaffSales", Drill::StaffSales, kStaffMember, "zhiyuanbianhao"},
              std::tuple{"CustomerReturns", Drill::CustomerReturns, kCustomer, "kehubianhao"}}) {
            const Drill drill = d;
            const QString k = key;
            const QString pname = QString::fromLatin1(param);
            compare(
                QByteArray("Drill") + dname + suffix,
                [drill, k, period] { return reports::LoadDrill(statsDb(), drill, k, period); },
                [drill, k, pname, period] {
                    return std::vector<Step>{{reports::DrillStatement(drill, period.has_value()),
                                              periodParams(period, {{pname, k}})}};
                });
        }
        for (const auto& [lname, l] : {std::pair{"Sales", reports::LineList::Sales},
                                       std::pair{"Returns", reports::LineList::Returns}}) {
            const reports::LineList list = l;
            compare(
                QByteArray("LineList") + lname + suffix,
                [list, period] { return reports::LoadLineList(statsDb(), list, period); },
                [list, period] {
                    return std::vector<Step>{{reports::LineListStatement(list, period.has_value()),
                                              periodParams(period)}};
                });
        }
        // Net sales by product and by customer, with and without the top-ten limit. Their
        // statements come as a list, each bound through netSteps.
        for (const bool top : {false, true}) {
            compare(
                QByteArray("ProductNetSales") + (top ? "Top10" : "") + suffix,
                [period, top] { return reports::LoadProductNetSales(statsDb(), period, top); },
                [period, top] {
                    return netSteps(reports::ProductNetSalesStatements(period.has_value(), top),
                                    period);
                });
            compare(
                QByteArray("CustomerNetSales") + (top ? "Top10" : "") + suffix,
                [period, top] { return reports::LoadCustomerNetSales(statsDb(), period, top); },
                [period, top] {
                    return netSteps(reports::CustomerNetSalesStatements(period.has_value(), top),
                                    period);
                });
        }
    }
    compare(
        "Funds_quarter",
        [] {
            // The figures are discarded and an empty result returned, so this side's rows counter
            // reads 0 while the anchor counts real rows.
            reports::LoadFundsFigures(statsDb(), kQuarter);
            return data::ResultSet();
        },
        [] {
            const QStringList sql = reports::FundsStatements();
            // sql[0] gets begindate1 and enddate1 on top of the period's own values; sql[1] gets
            // only the period's.
            return std::vector<Step>{{sql[0], periodParams(kQuarter, {{"begindate1", kQuarter.from},
                                                                      {"enddate1", kQuarter.to}})},
                                     {sql[1], periodParams(kQuarter)}};
        });
    for (int g = 0; g < 5; ++g) {
        // Casts 0 to 4 to ProfitGrouping, and each grouping's text goes into its benchmark name.
        const auto grouping = reports::ProfitGrouping(g);
        compare(
            ("GrossProfit_" + reports::ProfitGroupingText(grouping).toUtf8() + "_year").constData(),
            [grouping] { return reports::LoadGrossProfit(statsDb(), grouping, kYear); },
            [grouping] {
                // The UPDATE writes to the shared database. After its first run no NULL AvgPrice
                // remains for any later benchmark on either side.
                return std::vector<Step>{
                    {QStringLiteral("UPDATE xf SET AvgPrice = 0 WHERE AvgPrice is NULL"), {}},
                    {reports::GrossProfitStatement(grouping), periodParams(kYear)}};
            });
    }
    compare(
        "GrossProfit_months", [] { return reports::LoadGrossProfitByMonth(statsDb(), 2025); },
        [] {
            return std::vector<Step>{
                {QStringLiteral("UPDATE xf SET AvgPrice = 0 WHERE AvgPrice is NULL"), {}},
                {reports::GrossProfitMonthStatement(), {{"year", 2025}}}};
        });
    // The value only exists to make the lambda run; registered itself is never read.
    return true;
}();

}  // namespace
