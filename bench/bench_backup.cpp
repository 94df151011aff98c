// Backup and restore of the million-line shop against copying its database file with cp.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "bench_db.h"
#include "data/database.h"
#include "data/maintenance/backup.h"
#include "data/shop_folder.h"

namespace {

const QString kRoot = QDir::tempPath() + QStringLiteral("/inkstone-bench/backup");

// A shop folder whose database is the generated one (written once, in one piece).
QString benchShop() {
    const QString home = kRoot + QStringLiteral("/shop");
    const QString db = data::shopDatabasePath(home);
    if (!QFileInfo::exists(db)) {
        QDir().mkpath(home + QStringLiteral("/data"));
        QDir().mkpath(home + QStringLiteral("/txt"));
        QDir().mkpath(home + QStringLiteral("/chanpin"));
        QFile::copy(benchDatabase(), db);
    }
    return home;
}

void syncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ::fsync(fd);
    ::close(fd);
}

void runCp(const QString& from, const QString& to) {
    if (QProcess::execute(QStringLiteral("cp"), {from, to}) != 0) std::abort();
}

void sizes(benchmark::State& state, const QString& ttk) {
    const QString db = data::shopDatabasePath(benchShop());
    state.counters["db_MB"] = double(QFileInfo(db).size()) / (1 << 20);
    if (!ttk.isEmpty()) state.counters["ttk_MB"] = double(QFileInfo(ttk).size()) / (1 << 20);
}

const QString kBackup = kRoot + QStringLiteral("/shop.ttk");

void BM_Backup(benchmark::State& state) {
    const QString home = benchShop();
    for (auto _ : state) data::BackupShop(home, kBackup);
    sizes(state, kBackup);
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Restore(benchmark::State& state) {
    const QString home = benchShop();
    if (!QFileInfo::exists(kBackup)) data::BackupShop(home, kBackup);
    for (auto _ : state) {
        data::Database db;  // the program's connection, closed as from the command line
        const data::RestoreOutcome out = data::RestoreShop(db, home, kBackup, {});
        state.PauseTiming();
        QDir(out.keptFolder).removeRecursively();
        state.ResumeTiming();
    }
    sizes(state, kBackup);
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(5);

// The anchor: the database file copied with cp, and with cp followed by a sync of the copy (our
// backup and restore both force their result to the disk).
void BM_CopyWithCp(benchmark::State& state) {
    const QString db = data::shopDatabasePath(benchShop());
    const QString copy = kRoot + QStringLiteral("/copy.db");
    const bool sync = state.range(0) != 0;
    for (auto _ : state) {
        runCp(db, copy);
        if (sync) syncFile(copy);
    }
    QFile::remove(copy);
    sizes(state, {});
}
BENCHMARK(BM_CopyWithCp)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"sync"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
