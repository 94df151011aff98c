// Import of the old Access file shop_current.mdb end to end, against the plainest way to move
// its sales lines into SQLite: mdb-export read whole, split, inserted through the C API.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "import/mdb_csv_reader.h"
#include "import/mdb_import.h"

namespace {

const QString kCurrent = QStringLiteral(INKSTONE_SOURCE_DIR "/tests/fixtures/mdb/shop_current.mdb");
constexpr qint64 kSalesLines = 4070;

double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_ImportMdb_Current(benchmark::State& state) {
    QTemporaryDir dir;
    const QString target = dir.filePath("data.db");
    qint64 xfMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(target + suffix);
        state.ResumeTiming();
        const importing::ImportReport report = importing::ImportMdb(kCurrent, target, false);
        for (const auto& t : report.tables)
            if (t.name == u"xf") xfMs += t.elapsedMs;
    }
    state.counters["sales_lines_per_s"] =
        benchmark::Counter(double(kSalesLines), benchmark::Counter::kIsIterationInvariantRate);
    // The xf table alone (its export, conversion and inserts), without the fixed costs of the
    // catalogue, counts, password hashing and upgrade.
    state.counters["xf_table_lines_per_s"] =
        xfMs > 0 ? double(kSalesLines) * double(state.iterations()) * 1000.0 / double(xfMs) : 0;
    state.counters["peak_rss_MiB"] = peakRssMiB();
}
BENCHMARK(BM_ImportMdb_Current)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The anchor: the sales lines only, as text, through one prepared statement of the C API.
void BM_Anchor_XfThroughCApi(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("mdb-export"),
                {QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S"), kCurrent,
                 QStringLiteral("xf")});
        p.waitForFinished();
        const QByteArray out = p.readAllStandardOutput();
        sqlite3* db = nullptr;
        const QByteArray path = QFile::encodeName(dir.filePath("anchor.db"));
        QFile::remove(dir.filePath("anchor.db"));
        sqlite3_open(path.constData(), &db);
        sqlite3_exec(db, "CREATE TABLE xf (c0,c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12,c13,c14,c15)",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO xf VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &stmt,
                           nullptr);
        importing::MdbCsvReader reader([&](const std::vector<importing::CsvField>& row, qint64) {
            for (size_t i = 0; i < row.size() && i < 16; ++i)
                sqlite3_bind_text(stmt, int(i) + 1, row[i].bytes.constData(),
                                  int(row[i].bytes.size()), SQLITE_STATIC);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        });
        reader.feed(out);
        reader.finish();
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (reader.rowsRead() != kSalesLines) state.SkipWithError("mdb-export gave too few rows");
    }
    state.counters["sales_lines_per_s"] =
        benchmark::Counter(double(kSalesLines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Anchor_XfThroughCApi)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
