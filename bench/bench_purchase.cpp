// Purchase benchmarks on a generated shop of 100,000 products and a million purchase and return
// rows: saving a 20-line purchase, the net purchases and the stock list with its value, each
// against the same statements run through SQLite's C API on the same connection and data.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "bulk_load.h"
#include "data/database.h"
#include "data/schema.h"
#include "purchase/purchase_entry.h"
#include "purchase/purchase_lists.h"
#include "purchase/stock_views.h"

namespace {

// Both tables key their rows on codes built from these counts: product codes run from CP000001 to
// CP100000, and the inout rows number one million, a thousand per day.
constexpr int kProducts = 100000;
constexpr int kRows = 1000000;

// Maps a running counter onto a product number from 1 to kProducts by multiplying and taking the
// remainder, so consecutive saves touch scattered products; e.g. n=0 gives 1 and n=1 gives
// 48271+1=48272. The product is taken in qint64, so n times 48271 does not overflow int.
int pick(qint64 n) {
    return int((n * 48271) % kProducts) + 1;
}
// Zero-pads to six digits, so product 42 becomes CP000042; the row generator and both save
// benchmarks use this form, which is what lets their inserts match spinfo.bianhao.
QString codeOf(int product) {
    return QStringLiteral("CP%1").arg(product, 6, 10, QChar(u'0'));
}

// Built once through the C API (the layer's own speed is not what is measured here).
QString purchaseDatabase() {
    BulkLoad load(QStringLiteral("purchase.db"), QStringLiteral("inout"));
    // When the loader reports the file as done, nothing is inserted and the existing file's path
    // is returned, so the million rows are written only on a run that finds no finished file.
    if (load.done()) return load.path();
    sqlite3* h = load.handle();
    sqlite3_stmt* product = prepareOrDie(
        h, QStringLiteral("insert into spinfo (bianhao, pbianhao, tiaoxingma, mingcheng, pinyin, "
                          "xinghao, guige, miaoshu, jiliangdanwei, cankaoshoujia, AvgPrice, kucun, "
                          "cptype) values (?1, ?2, ?3, ?4, 'zxb', 'M', 'G', '', '支', ?5, ?6, ?7, "
                          "'计库存产品')"));
    for (int p = 1; p <= kProducts; ++p) {
        const QByteArray code = codeOf(p).toUtf8();
        // Category, barcode and name vary with p so text columns are not all alike; category
        // cycles through 40 values (p % 40).
        const QByteArray category = QStringLiteral("T%1").arg(p % 40, 6, 10, QChar(u'0')).toUtf8();
        const QByteArray barcode = QStringLiteral("69%1").arg(p, 11, 10, QChar(u'0')).toUtf8();
        const QByteArray name = QStringLiteral("晨光中性笔%1号").arg(p).toUtf8();
        sqlite3_bind_text(product, 1, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(product, 2, category.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(product, 3, barcode.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(product, 4, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(product, 5, 1 + (p % 500) * 0.25);
        sqlite3_bind_double(product, 6, 0.5 + (p % 500) * 0.2);
        // Every seventh product starts with zero stock; the others get p % 300 - 20, which lies
        // between -20 and 279, so some products start with negative stock.
        sqlite3_bind_int64(product, 7, p % 7 == 0 ? 0 : p % 300 - 20);
        sqlite3_step(product);
        sqlite3_reset(product);
    }
    sqlite3_finalize(product);
    sqlite3_stmt* row = prepareOrDie(
        h, QStringLiteral("insert into inout (liushuihao, cpbh, riqi, shuliang, leibei, jtjg) "
                          "values (?1, ?2, ?3, ?4, ?5, ?6)"));
    const QDate first(2024, 1, 1);
    for (int i = 0; i < kRows; ++i) {
        // Twenty lines a purchase, a thousand rows a day; every tenth row a one-line return.
        const QDate day = first.addDays(i / 1000);
        const bool back = i % 10 == 9;
        // Purchase rows share a number per block of twenty, and returns take their own number. For
        // example, i=1234 falls on the second day, is not a return and gets (234/20)+1=12, so its
        // number is GSJH plus that day plus 000012. i=1239 is a return and gets GSTH plus the day
        // plus 000240.
        const QByteArray no =
            ((back ? QStringLiteral("GSTH") : QStringLiteral("GSJH")) +
             day.toString(QStringLiteral("yyMMdd")) +
             QString::number((back ? i % 1000 : i % 1000 / 20) + 1).rightJustified(6, u'0'))
                .toUtf8();
        const QByteArray date = day.toString(Qt::ISODate).toUtf8();
        // Each row's product steps by 7919 modulo kProducts, e.g. i=1 gives CP007920, so rows
        // spread over the products instead of running in order.
        const QByteArray code = codeOf(int((qint64(i) * 7919) % kProducts) + 1).toUtf8();
        const QByteArray kind = (back ? QStringLiteral("退货") : QStringLiteral("进货")).toUtf8();
        sqlite3_bind_text(row, 1, no.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 3, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(row, 4, i % 12 + 1);
        sqlite3_bind_text(row, 5, kind.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(row, 6, 0.5 + (i % 300) * 0.1);
        sqlite3_step(row);
        sqlite3_reset(row);
    }
    sqlite3_finalize(row);
    load.finish();
    return load.path();
}

data::Database& purchaseDb() {
    // One static connection is shared by every benchmark in this file. It is opened on first use,
    // so the generated file is built or found once per process, and the journal setting applies to
    // all of them.
    static data::Database db;
    if (!db.isOpen()) {
        db.open(purchaseDatabase());
        db.useDurableJournal();
    }
    return db;
}

// Saving a 20-line purchase: the number, twenty inout rows through the SQL generator, and per
// line the average cost and the stock, in one transaction (WAL, synchronous=FULL).
void BM_SaveTwentyLinePurchase(benchmark::State& state) {
    data::Database& db = purchaseDb();
    const QDate today = QDate::currentDate();
    int n = 0;
    for (auto _ : state) {
        // Building the batch reads the database for each added product and is kept out of the
        // timing, so only SavePurchase is measured.
        state.PauseTiming();
        purchase::PurchaseBatch batch;
        for (int i = 0; i < 20; ++i) {
            // n keeps growing across iterations, so each save picks twenty products the previous
            // save did not use.
            purchase::PurchaseLine& line = batch.line(batch.addProduct(db, codeOf(pick(n++))));
            line.quantity = 12;
            line.price = data::Money::fromUnits(35000);
            line.expiry = today.addDays(365);
        }
        state.ResumeTiming();
        // A failed save marks the benchmark as errored instead of timing a partial save.
        if (!purchase::SavePurchase(db, batch, today, today).ok) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveTwentyLinePurchase)->Unit(benchmark::kMicrosecond);

// Anchor: the same statements, prepared once, bound and stepped in one transaction: the
// number's read, twenty inserts, and per line the cost read, the cost update and the stock.
void BM_SaveTwentyLinePurchase_CApi(benchmark::State& state) {
    sqlite3* h = purchaseDb().handle();
    sqlite3_stmt* number = prepareOrDie(
        h, QStringLiteral("SELECT liushuihao FROM inout WHERE liushuihao >= ?1 AND liushuihao < ?2 "
                          "ORDER BY liushuihao DESC LIMIT 1"));
    sqlite3_stmt* insert = prepareOrDie(
        h, QStringLiteral("INSERT INTO inout (cpbh, jtjg, leibei, liushuihao, overduedate, riqi, "
                          "shuliang) VALUES (?1, ?2, '进货', ?3, ?4, ?5, ?6)"));
    sqlite3_stmt* cost =
        prepareOrDie(h, QStringLiteral("select AvgPrice, kucun From spinfo where bianhao = ?1"));
    sqlite3_stmt* setCost =
        prepareOrDie(h, QStringLiteral("UPDATE spinfo SET AvgPrice = ?1 where bianhao = ?2"));
    sqlite3_stmt* stock =
        prepareOrDie(h, QStringLiteral("update spinfo set kucun = kucun + ?1 where bianhao = ?2"));
    const QDate today = QDate::currentDate();
    const QByteArray date = today.toString(Qt::ISODate).toUtf8();
    const QByteArray expiry = today.addDays(365).toString(Qt::ISODate).toUtf8();
    // The RAWJ prefix keeps this anchor's numbers apart from the generated GSJH and GSTH rows.
    const QByteArray stem = ("RAWJ" + today.toString(QStringLiteral("yyMMdd"))).toUtf8();
    // The stem followed by these four bytes is the exclusive upper bound of the number read's
    // range.
    const QByteArray high = stem + "\xf4\x8f\xbf\xbf";
    int n = 0, document = 0;
    for (auto _ : state) {
        execOrDie(h, "BEGIN");
        sqlite3_bind_text(number, 1, stem.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(number, 2, high.constData(), -1, SQLITE_STATIC);
        // The number read's result is not used; it is stepped so the anchor pays the same read the
        // layer makes before choosing a number, while the number itself comes from the document
        // counter.
        sqlite3_step(number);
        sqlite3_reset(number);
        const QByteArray no = stem + QByteArray::number(++document).rightJustified(6, '0');
        for (int i = 0; i < 20; ++i) {
            const QByteArray code = codeOf(pick(n++)).toUtf8();
            sqlite3_bind_text(insert, 1, code.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 2, 3.5);
            sqlite3_bind_text(insert, 3, no.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 4, expiry.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, date.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 6, 12);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        // Rewinds the counter so the cost and stock loop below visits the same twenty products the
        // inserts just used.
        n -= 20;
        for (int i = 0; i < 20; ++i) {
            const QByteArray code = codeOf(pick(n++)).toUtf8();
            sqlite3_bind_text(cost, 1, code.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(cost);
            const double old = sqlite3_column_double(cost, 0);
            // The stock's magnitude weights the old cost, so a stock of -20 counts as 20 held.
            const qint64 held = qAbs(sqlite3_column_int64(cost, 1));
            sqlite3_reset(cost);
            // Weighted average cost. For example, an old cost of 2.0 with 8 held gives
            // (2.0*8+3.5*12)/(8+12)=58/20=2.9.
            sqlite3_bind_double(setCost, 1,
                                held + 12 ? (old * held + 3.5 * 12) / (held + 12) : old);
            sqlite3_bind_text(setCost, 2, code.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(setCost);
            sqlite3_reset(setCost);
            sqlite3_bind_int64(stock, 1, 12);
            sqlite3_bind_text(stock, 2, code.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(stock);
            sqlite3_reset(stock);
        }
        execOrDie(h, "COMMIT");
    }
    // The statements are finalized after the loop, once every iteration has reset them.
    for (sqlite3_stmt* s : {number, insert, cost, setCost, stock}) sqlite3_finalize(s);
}
BENCHMARK(BM_SaveTwentyLinePurchase_CApi)->Unit(benchmark::kMicrosecond);

// Steps a native statement to its end, reading every column of every row.
qint64 stepAll(sqlite3_stmt* stmt) {
    qint64 rows = 0;
    // Asking for each column's text makes SQLite produce every value as text. DoNotOptimize keeps
    // that work from being dropped, so the anchor pays for reading each value much as a result set
    // would.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
        ++rows;
    }
    // The reset lets the next iteration run the statement again and ends its read.
    sqlite3_reset(stmt);
    return rows;
}

// The net purchases over all dates: the work table emptied and refilled, then read.
void BM_NetPurchases(benchmark::State& state) {
    data::Database& db = purchaseDb();
    for (auto _ : state) {
        const data::ResultSet rows = purchase::LoadNetPurchases(db, std::nullopt);
        // At least half the products, 50,000, must appear, or the load is taken to have gone
        // wrong.
        if (rows.rowCount() < kProducts / 2) state.SkipWithError("too few rows");
    }
}
BENCHMARK(BM_NetPurchases)->Unit(benchmark::kMillisecond);

// Anchor: the same four statements as the layer translates them, in one transaction.
void BM_NetPurchases_CApi(benchmark::State& state) {
    data::Database& db = purchaseDb();
    sqlite3* h = db.handle();
    // The four statements are taken in order: empty the work table, add purchases, take out
    // returns, read. The list needs at least four entries.
    const QStringList sql = purchase::NetPurchaseStatements(false, false);
    // Each statement goes through db.translate before it is prepared, so the anchor runs the same
    // SQL text the layer would.
    sqlite3_stmt* empty = prepareOrDie(h, db.translate(sql[0]));
    sqlite3_stmt* in = prepareOrDie(h, db.translate(sql[1]));
    sqlite3_stmt* out = prepareOrDie(h, db.translate(sql[2]));
    sqlite3_stmt* read = prepareOrDie(h, db.translate(sql[3]));
    const QByteArray purchase = QStringLiteral("进货").toUtf8(),
                     back = QStringLiteral("退货").toUtf8();
    for (auto _ : state) {
        execOrDie(h, "BEGIN");
        stepAll(empty);
        // Parameter 1 of the fill statements takes the row kind, purchases for one and returns for
        // the other.
        sqlite3_bind_text(in, 1, purchase.constData(), -1, SQLITE_STATIC);
        stepAll(in);
        sqlite3_bind_text(out, 1, back.constData(), -1, SQLITE_STATIC);
        stepAll(out);
        // The row check runs inside the transaction; on failure the benchmark is marked errored,
        // but COMMIT still runs.
        if (stepAll(read) < kProducts / 2) state.SkipWithError("too few rows");
        execOrDie(h, "COMMIT");
    }
    for (sqlite3_stmt* s : {empty, in, out, read}) sqlite3_finalize(s);
}
BENCHMARK(BM_NetPurchases_CApi)->Unit(benchmark::kMillisecond);

// The stock list with its value: every stock-counted product.
void BM_StockList(benchmark::State& state) {
    data::Database& db = purchaseDb();
    for (auto _ : state) {
        // Every generated product is stock-counted, so the list must hold exactly kProducts rows.
        if (purchase::LoadStockList(db).rowCount() != kProducts) state.SkipWithError("rows");
    }
}
BENCHMARK(BM_StockList)->Unit(benchmark::kMillisecond);

void BM_StockList_CApi(benchmark::State& state) {
    data::Database& db = purchaseDb();
    // The read is prepared once, outside the loop; stepAll resets it after each pass.
    sqlite3_stmt* read = prepareOrDie(db.handle(), db.translate(purchase::StockListSql()));
    for (auto _ : state)
        if (stepAll(read) != kProducts) state.SkipWithError("rows");
    sqlite3_finalize(read);
}
BENCHMARK(BM_StockList_CApi)->Unit(benchmark::kMillisecond);

}  // namespace
