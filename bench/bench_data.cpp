// Benchmarks of the data layer on a generated shop with a million sales lines.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "bench_db.h"
#include "data/access_sql.h"
#include "data/codes.h"
#include "data/database.h"
#include "data/pinyin/pinyin.h"
#include "data/schema.h"

namespace {

const QDate kFirstDay(2025, 1, 1);
constexpr int kLines = 1000000;
constexpr int kProducts = 100000;
constexpr int kDays = 700;
constexpr int kCustomers = 500;
constexpr int kStaff = 5;

// The report every comparison runs: sales of one year per product.
const QString kReportAccess = QStringLiteral(
    "select chanpinbianhao, sum(xiaoshoushuliang) as 数量, sum(xiaojijine) as 金额 from xf "
    "where riqi between #01-01-2025# and #12-31-2025# group by chanpinbianhao");

// Base data the lines refer to: customers, products and staff, so that the lists that join
// them show every document.
void writeBaseData(data::Database& db) {
    // Customer codes are zero-padded to six digits (7 gives KH000007), the same form the sales
    // lines build from the document count, so every line's customer exists.
    for (int i = 1; i <= kCustomers; ++i)
        db.exec(QStringLiteral("insert into khinfo (编号, 客户名称) values (:bh, :mc)"),
                {{"bh", QStringLiteral("KH%1").arg(i, 6, 10, QChar(u'0'))},
                 {"mc", QStringLiteral("客户%1").arg(i)}});
    // Products as a shop keeps them: unique codes, names and barcodes; models, sizes, units
    // and kinds taken from short lists, most remarks empty.
    const QStringList units{QStringLiteral("支"), QStringLiteral("盒"), QStringLiteral("本"),
                            QStringLiteral("个"), QStringLiteral("包")};
    // Every fiftieth product (i % 50 == 0) takes the second kind; all others take the first.
    const QStringList kinds{QStringLiteral("计库存产品"), QStringLiteral("不计库存产品")};
    // Codes, names, pinyin and barcodes are unique per product: product 42 gets code CP000042 and
    // barcode 69 followed by 00000000042. Models cycle over 60 values, sizes over 7 and units over
    // the five listed.
    for (int i = 1; i <= kProducts; ++i)
        db.exec(QStringLiteral(
                    "insert into spinfo (bianhao, mingcheng, pinyin, tiaoxingma, xinghao, guige, "
                    "miaoshu, jiliangdanwei, jinjia, cankaoshoujia, kucun, cptype, PosDiscount, "
                    "Discount, beizhu, AvgPrice) values (:bh, :mc, :py, :tm, :xh, :gg, :ms, :dw, "
                    ":jj, :price, :kc, :kind, 1, 1, :bz, :avg)"),
                {{"bh", QStringLiteral("CP%1").arg(i, 6, 10, QChar(u'0'))},
                 {"mc", QStringLiteral("产品%1 中性笔").arg(i)},
                 {"py", QStringLiteral("CP%1ZXB").arg(i)},
                 {"tm", QStringLiteral("69%1").arg(i, 11, 10, QChar(u'0'))},
                 {"xh", QStringLiteral("GP-%1").arg(i % 60)},
                 {"gg", QStringLiteral("0.%1mm").arg(i % 7 + 3)},
                 {"ms", i % 3 == 0 ? QStringLiteral("黑色") : QStringLiteral("蓝色")},
                 {"dw", units[i % units.size()]},
                 {"jj", data::Money::fromUnits(4000 + i * 10)},
                 {"price", data::Money::fromUnits(10000 + i * 25)},
                 {"kc", 1000 - i % 300},
                 {"kind", kinds[i % 50 == 0 ? 1 : 0]},
                 {"bz", i % 20 == 0 ? QVariant(QStringLiteral("新品")) : QVariant()},
                 {"avg", data::Money::fromUnits(5000 + i * 12)}});
    // Staff codes use the same six-digit form as the sales lines' ZY codes, which cycle over these
    // five.
    for (int i = 1; i <= kStaff; ++i)
        db.exec(QStringLiteral("insert into zyinfo (编号, 姓名) values (:bh, :mc)"),
                {{"bh", QStringLiteral("ZY%1").arg(i, 6, 10, QChar(u'0'))},
                 {"mc", QStringLiteral("职员%1").arg(i)}});
}

}  // namespace

// The database is built under a .part name and renamed only once it is complete. An interrupted
// build therefore never leaves a file at the final path, and the next run rebuilds from scratch.
QString benchDatabase() {
    const QString dir = QDir::tempPath() + QStringLiteral("/inkstone-bench");
    // The name changes whenever the generated content or the schema does, so that an old file
    // is not reused.
    const QString path = dir + QStringLiteral("/million-v4.db");
    // Only the final name is checked, so a finished file is reused across runs without any check
    // of its content.
    if (QFileInfo::exists(path)) return path;
    QDir().mkpath(dir);
    const QString building = path + QStringLiteral(".part");
    // A leftover .part file from an interrupted run is removed before the schema is created in it.
    QFile::remove(building);
    data::Database db;
    db.open(building, true);
    data::createSchema(db);
    // Every base-data and sales insert runs inside this one transaction, which is committed only
    // after the last line.
    data::Transaction tx(db);
    writeBaseData(db);
    // Settled documents of five lines, numbered per day as the program numbers them; the
    // header (customer, staff, remark, amount received) is on every line, as settlement
    // writes it. Every fiftieth document is a repair record with a labour fee.
    const QString insert = QStringLiteral(
        "insert into xf (luishuihao, riqi, kehubianhao, zhiyuanbianhao, chanpinbianhao, "
        "xiaoshoudanjia, xiaoshoushuliang, xiaojijine, AvgPrice, beizhu, bdss, weixiufei, "
        "weixiuxiangmu) values (:no, :riqi, :kh, :zy, :cp, :price, :qty, :amount, :avg, :bz, "
        ":bdss, :fee, :item)");
    // 1,000,000 / 5 / 700 + 1 = 286 documents, or 1,430 lines, a day. Days 0 to 698 hold 999,570
    // lines, so the last day stops after 430 lines (86 documents).
    const int docsPerDay = kLines / 5 / kDays + 1;
    int written = 0;
    int docs = 0;
    // Both loops also test written, so generation stops at exactly kLines whatever docsPerDay
    // rounds to.
    for (int day = 0; day < kDays && written < kLines; ++day) {
        const QDate date = kFirstDay.addDays(day);
        for (int doc = 1; doc <= docsPerDay && written < kLines; ++doc, ++docs) {
            // Document 12 of 1 March 2025 becomes SF250301000012; numbering restarts at 1 each
            // day.
            const QString no = QStringLiteral("SF") + date.toString(QStringLiteral("yyMMdd")) +
                               QString::number(doc).rightJustified(6, u'0');
            // docs counts across days, not per day, so documents 0, 50, 100 and so on are repairs;
            // the very first document is one.
            const bool repair = docs % 50 == 0;
            // Customer and staff are chosen per document, so all five lines of a document share
            // them.
            const QString customer =
                QStringLiteral("KH%1").arg(docs % kCustomers + 1, 6, 10, QChar(u'0'));
            const QString staff = QStringLiteral("ZY%1").arg(docs % kStaff + 1, 6, 10, QChar(u'0'));
            for (int line = 0; line < 5 && written < kLines; ++line, ++written) {
                const int product = (written * 7919) % kProducts + 1;
                // Every thirteenth line is a return of one unit; the others sell 1 to 5. For
                // example, written 13 gives -1 and written 14 gives 5.
                const qint64 qty = (written % 13 == 0) ? -1 : (written % 5) + 1;
                // The same formula as the product's reference price, so each line is priced as its
                // product in spinfo.
                const data::Money price = data::Money::fromUnits(10000 + product * 25);
                db.exec(insert,
                        {{"no", no},
                         {"riqi", date},
                         {"kh", customer},
                         {"zy", staff},
                         {"cp", QStringLiteral("CP%1").arg(product, 6, 10, QChar(u'0'))},
                         {"price", price},
                         {"qty", qty},
                         {"amount", price * qty},
                         {"avg", price.dividedBy(2)},
                         {"bz", repair ? QStringLiteral("维修::") : QStringLiteral("全款结算::")},
                         {"bdss", data::Money::fromYuan(docs % 90 + 10)},
                         {"fee", repair ? 30 : 0},
                         {"item", repair ? QVariant(QStringLiteral("换笔尖")) : QVariant()}});
            }
        }
    }
    // The commit comes before ANALYZE, so the statistics are gathered over the full tables.
    tx.commit();
    db.execNative(QStringLiteral("ANALYZE"));
    db.close();
    // The rename happens after close, so the final path only ever names a fully written file.
    QFile::rename(building, path);
    return path;
}

// The connection is static and opened on first call, so every benchmark shares it and the build
// cost is paid once per run.
data::Database& benchDb() {
    static data::Database db;
    if (!db.isOpen()) db.open(benchDatabase());
    return db;
}

namespace {

void BM_NextDocNo(benchmark::State& state) {
    data::Database& db = benchDb();
    // Day 300 lies well inside the generated range, so that day already holds 286 numbered
    // documents for the numbering to look past.
    const QDate day = kFirstDay.addDays(300);
    for (auto _ : state)
        benchmark::DoNotOptimize(data::NextDocNo(db, "luishuihao", "xf", "SF", day));
}
BENCHMARK(BM_NextDocNo)->Unit(benchmark::kMicrosecond);

// The same range read through the C API on a statement prepared once: the floor for numbering.
void BM_NextDocNo_CApi(benchmark::State& state) {
    data::Database& db = benchDb();
    sqlite3_stmt* stmt = nullptr;
    // The statement is prepared once outside the loop, so only binding, stepping and resetting are
    // timed. DESC LIMIT 1 returns the highest number in the range.
    sqlite3_prepare_v2(db.handle(),
                       "SELECT `luishuihao` FROM `xf` WHERE `luishuihao` >= ?1 AND "
                       "`luishuihao` < ?2 ORDER BY `luishuihao` DESC LIMIT 1",
                       -1, &stmt, nullptr);
    const QByteArray low = "SF" + kFirstDay.addDays(300).toString("yyMMdd").toUtf8();
    // high is low with four bytes appended, the upper bound of the range of numbers that begin
    // with low.
    const QByteArray high = low + "\xF4\x8F\xBF\xBF";
    for (auto _ : state) {
        // SQLITE_TRANSIENT makes SQLite copy the text on every bind, inside the timing.
        sqlite3_bind_text(stmt, 1, low.constData(), int(low.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, high.constData(), int(high.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
        // The reset lets the next iteration step the same statement from the start.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}
BENCHMARK(BM_NextDocNo_CApi)->Unit(benchmark::kMicrosecond);

void BM_ReportByProduct_Layer(benchmark::State& state) {
    data::Database& db = benchDb();
    for (auto _ : state) {
        // The layer takes the Access dialect, #date# literals included, and translates it itself
        // on each query.
        const data::ResultSet rs = db.query(kReportAccess);
        benchmark::DoNotOptimize(rs.rowCount());
    }
}
BENCHMARK(BM_ReportByProduct_Layer)->Unit(benchmark::kMillisecond);

// The same statement written for SQLite and read through the C API: the floor for the layer.
void BM_ReportByProduct_CApi(benchmark::State& state) {
    data::Database& db = benchDb();
    // The translation is done once, before timing, so this floor leaves out the cost of
    // translating.
    const QByteArray sql = data::access::translate(kReportAccess).sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &stmt, nullptr);
    for (auto _ : state) {
        int rows = 0;
        double total = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
            // The quantity sum is read as an integer and the amount as a double. total exists only
            // to keep the reads from being optimised away.
            total += sqlite3_column_int64(stmt, 1) + sqlite3_column_double(stmt, 2);
            ++rows;
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(stmt);
}
BENCHMARK(BM_ReportByProduct_CApi)->Unit(benchmark::kMillisecond);

void BM_TranslationCacheHit(benchmark::State& state) {
    data::access::TranslationCache cache;
    // This first get fills the cache, so every timed get is a hit; BM_TranslateUncached measures
    // the miss path.
    cache.get(kReportAccess);
    for (auto _ : state) benchmark::DoNotOptimize(cache.get(kReportAccess).sql.size());
}
BENCHMARK(BM_TranslationCacheHit);

void BM_TranslateUncached(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(data::access::translate(kReportAccess).sql.size());
}
BENCHMARK(BM_TranslateUncached)->Unit(benchmark::kMicrosecond);

void BM_PinyinCode(benchmark::State& state) {
    const QString name = QStringLiteral("晨光中性笔0.5mm黑色12支装办公文具");
    for (auto _ : state) benchmark::DoNotOptimize(data::PinyinCode(name));
    // Reports the rate as names coded per second alongside the time.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PinyinCode);

}  // namespace

// Defines main, which runs every benchmark registered through BENCHMARK.
BENCHMARK_MAIN();
