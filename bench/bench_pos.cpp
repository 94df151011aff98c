// Till benchmarks on a generated shop of 100,000 products and a million sales lines: from a
// barcode to a line in the set, and the whole confirmation of a 10-line sale, each against
// the same work done through SQLite's C API on the same connection.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "bulk_load.h"
#include "data/database.h"
#include "data/schema.h"
#include "pos/till.h"
#include "pos/till_settings.h"

namespace {

constexpr int kTillProducts = 100000;
constexpr int kTillLines = 1000000;

// The n-th product a benchmark takes: spread over the table, never overflowing.
int pick(qint64 n) {
    return int((n * 48271) % kTillProducts) + 1;
}

QString barcodeOf(int product) {
    return QStringLiteral("69%1").arg(product, 11, 10, QChar(u'0'));
}
QString codeOf(int product) {
    return QStringLiteral("CP%1").arg(product, 6, 10, QChar(u'0'));
}

// Built once through the C API (the layer's own speed is not what is measured here).
QString tillDatabase() {
    BulkLoad load(QStringLiteral("till.db"), QStringLiteral("xf"));
    if (load.done()) return load.path();
    sqlite3* h = load.handle();
    sqlite3_stmt* product = nullptr;
    sqlite3_prepare_v2(
        h,
        "insert into spinfo (bianhao, tiaoxingma, mingcheng, pinyin, xinghao, guige, "
        "jiliangdanwei, cankaoshoujia, Discount, PosDiscount, AvgPrice, kucun) values "
        "(?1, ?2, ?3, 'zxb', 'M', 'G', '支', ?4, 0, 0.05, ?5, 1000)",
        -1, &product, nullptr);
    for (int p = 1; p <= kTillProducts; ++p) {
        const QByteArray code = codeOf(p).toUtf8(), barcode = barcodeOf(p).toUtf8();
        const QByteArray name = QStringLiteral("晨光中性笔%1号").arg(p).toUtf8();
        sqlite3_bind_text(product, 1, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(product, 2, barcode.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(product, 3, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(product, 4, 1 + (p % 500) * 0.25);
        sqlite3_bind_double(product, 5, 0.5 + (p % 500) * 0.2);
        sqlite3_step(product);
        sqlite3_reset(product);
    }
    sqlite3_finalize(product);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(
        h,
        "insert into xf (luishuihao, riqi, kehubianhao, chanpinbianhao, "
        "xiaoshoudanjia, xiaoshoushuliang, xiaojijine, AvgPrice, beizhu, posGroupID) "
        "values (?1, ?2, 'KH000001', ?3, ?4, ?5, ?6, ?4, 'pos结算', 1)",
        -1, &line, nullptr);
    const QDate first(2024, 1, 1);
    for (int i = 0; i < kTillLines; ++i) {
        const QDate day = first.addDays(i / 1500);
        const QByteArray no = (QStringLiteral("SF") + day.toString(QStringLiteral("yyMMdd")) +
                               QString::number(i % 1500 / 10 + 1).rightJustified(6, u'0'))
                                  .toUtf8();
        const QByteArray date = day.toString(Qt::ISODate).toUtf8();
        const QByteArray code = codeOf(int((qint64(i) * 7919) % kTillProducts) + 1).toUtf8();
        sqlite3_bind_text(line, 1, no.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 3, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(line, 4, 3.5);
        sqlite3_bind_int64(line, 5, i % 4 + 1);
        sqlite3_bind_double(line, 6, 3.5 * (i % 4 + 1));
        sqlite3_step(line);
        sqlite3_reset(line);
    }
    sqlite3_finalize(line);
    load.finish();
    return load.path();
}

data::Database& tillDb() {
    static data::Database db;
    if (!db.isOpen()) db.open(tillDatabase());
    return db;
}

// Barcode Enter to the line in the set: the lookup of a product not yet in the sale and the
// new line priced from it. The set is emptied out of the timing every 20 lines.
void BM_BarcodeToLine(benchmark::State& state) {
    data::Database& db = tillDb();
    pos::PosLineSet lines;
    int n = 0;
    for (auto _ : state) {
        if (lines.count() == 20) {
            state.PauseTiming();
            lines.clear();
            state.ResumeTiming();
        }
        const int product = pick(n++);
        if (!lines.addByBarcode(db, barcodeOf(product)).ok)
            state.SkipWithError("barcode not found");
    }
}
BENCHMARK(BM_BarcodeToLine)->Unit(benchmark::kMicrosecond);

// Anchor: the same select by barcode through the C API, every column of the row read.
void BM_BarcodeToLine_CApi(benchmark::State& state) {
    sqlite3* h = tillDb().handle();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(h, "select * from spinfo where tiaoxingma = ?1", -1, &stmt, nullptr);
    int n = 0;
    for (auto _ : state) {
        const QByteArray barcode = barcodeOf(pick(n++)).toUtf8();
        sqlite3_bind_text(stmt, 1, barcode.constData(), int(barcode.size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) != SQLITE_ROW) state.SkipWithError("barcode not found");
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}
BENCHMARK(BM_BarcodeToLine_CApi)->Unit(benchmark::kMicrosecond);

QString tillShop() {
    const QString folder = QDir::tempPath() + QStringLiteral("/inkstone-bench/shop");
    QDir().mkpath(folder);
    pos::CashBoxSettings box;
    box.Port = QStringLiteral("/dev/null");
    pos::SaveCashBoxSettings(folder, box);
    pos::PrintSettings print;
    print.xpdyjset = QStringLiteral("/dev/null");
    pos::SavePrintSettings(folder, print);
    return folder;
}

// The whole confirmation of a 10-line sale: number, rows, stock, group, bdss and prices in one
// transaction (WAL, synchronous=FULL), the drawer kick and the receipt to /dev/null.
void BM_ConfirmTenLineSale(benchmark::State& state) {
    data::Database& db = tillDb();
    pos::Till till(db, tillShop(), {"ZY000001", "ZY000001", "KH000001"});
    till.open();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10; ++i) till.addCode(barcodeOf(pick(n++)));
        const pos::CheckoutFigures figures(till.lines());
        state.ResumeTiming();
        const pos::CheckoutResult r =
            till.confirmCheckout({figures.dueText(), figures.dueText(), figures.dueText(), "0"});
        if (!r.error.isEmpty() || !r.notices.isEmpty()) state.SkipWithError("checkout failed");
    }
}
BENCHMARK(BM_ConfirmTenLineSale)->Unit(benchmark::kMicrosecond);

// Anchor: one raw transaction inserting the same ten xf rows (prepared, bound, stepped).
void rawSale(benchmark::State& state, bool sameWrites) {
    sqlite3* h = tillDb().handle();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(
        h,
        "insert into xf (riqi, posGroupID, kehubianhao, luishuihao, AvgPrice, "
        "xiaojijine, xiaoshoushuliang, xiaoshoudanjia, chanpinbianhao, "
        "zhiyuanbianhao, beizhu, posDiscount, bdss) values "
        "(?1, 1, 'KH000001', ?2, 2.5, 3.5, 1, 3.5, ?3, 'ZY000001', 'pos结算', 0.05, 35)",
        -1, &insert, nullptr);
    sqlite3_stmt* stock = nullptr;
    sqlite3_prepare_v2(h, "update spinfo set kucun = kucun - 1 where bianhao = ?1", -1, &stock,
                       nullptr);
    sqlite3_stmt* group = nullptr;
    sqlite3_prepare_v2(h, "update PosCustomer set IsUsed = -1, InsDate = ?1 where ID = 1", -1,
                       &group, nullptr);
    const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toUtf8();
    int n = 0, sale = 0;
    for (auto _ : state) {
        const QByteArray no = QStringLiteral("RAW%1").arg(++sale, 12, 10, QChar(u'0')).toUtf8();
        execOrDie(h, "BEGIN");
        for (int i = 0; i < 10; ++i) {
            const QByteArray code = codeOf(pick(n++)).toUtf8();
            sqlite3_bind_text(insert, 1, today.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, no.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, code.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            if (sameWrites) {
                sqlite3_bind_text(stock, 1, code.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(stock);
                sqlite3_reset(stock);
            }
        }
        if (sameWrites) {
            sqlite3_bind_text(group, 1, today.constData(), -1, SQLITE_STATIC);
            sqlite3_step(group);
            sqlite3_reset(group);
        }
        execOrDie(h, "COMMIT");
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(stock);
    sqlite3_finalize(group);
}

void BM_RawInsertTenRows_CApi(benchmark::State& state) {
    rawSale(state, false);
}
BENCHMARK(BM_RawInsertTenRows_CApi)->Unit(benchmark::kMicrosecond);

// Anchor with every write of the save: rows, stock and group.
void BM_RawSameWrites_CApi(benchmark::State& state) {
    rawSale(state, true);
}
BENCHMARK(BM_RawSameWrites_CApi)->Unit(benchmark::kMicrosecond);

}  // namespace
