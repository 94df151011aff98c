// Report pages at a long list's size: 100,000 rows of the sales list through its shipped
// template — the time to the first page a preview shows (pagination of every row plus the
// drawing of page one), and a whole PDF written page by page, with the memory each holds.
// Run: QT_QPA_PLATFORM=offscreen build/inkstone_bench --benchmark_filter=Report
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "bench_db.h"
#include "data/money.h"
#include "data/result_set.h"
#include "reports/engine/report.h"
#include "reports/engine/report_painter.h"

// Fonts and the PDF writer need a GUI application; the benchmarks run without a display.
void ensureGuiApp() {
    static std::unique_ptr<QGuiApplication> app;
    if (app) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "inkstone_bench";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
}

namespace {

using Kind = data::ResultSet::ColumnKind;

// The sales list's columns with varied texts, as a year of a shop's documents.
data::ResultSet salesRows(int count) {
    data::ResultSet rows(
        {"流水号", "日期", "客户名称", "总数量", "总金额", "本单实收金额", "经办职员", "备注"},
        {Kind::Text, Kind::Date, Kind::Text, Kind::Integer, Kind::Money, Kind::Money, Kind::Text,
         Kind::Text});
    for (int i = 1; i <= count; ++i) {
        rows.appendRow({QStringLiteral("SF2403%1").arg(i, 8, 10, QLatin1Char('0')),
                        QStringLiteral("2024-%1-%2")
                            .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                            .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                        QStringLiteral("文具店客户%1").arg(i % 5000), qint64(i % 97),
                        QVariant::fromValue(data::Money::fromUnits(12345LL * (i % 1000))),
                        QVariant::fromValue(data::Money::fromUnits(10000LL * (i % 1000))),
                        QStringLiteral("职员%1").arg(i % 20),
                        i % 3 ? QStringLiteral("pos结算") : QStringLiteral("现金")});
    }
    return rows;
}

QString templatePath() {
    return QDir(QStringLiteral(INKSTONE_SOURCE_DIR))
        .filePath(QStringLiteral("resources/rm/xfgl.rmf"));
}

// The highest resident memory of the process so far, in MB.
double peakMB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

double residentMB() {
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    return statm.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// From bound rows to the first page drawn: what a user waits for before the preview shows.
void BM_ReportFirstPage_100k(benchmark::State& state) {
    ensureGuiApp();
    reports::Report report;
    report.load(templatePath());
    report.setData(salesRows(100000));
    const double before = residentMB();
    QImage page(1240, 1754, QImage::Format_RGB32);
    for (auto _ : state) {
        report.prepare();
        QPainter painter(&page);
        reports::paintPage(painter, report.pages().page(0), 150 / 25.4, 150 / 25.4);
    }
    state.counters["pages"] = report.pageCount();
    state.counters["held_MB"] = residentMB() - before;
}
BENCHMARK(BM_ReportFirstPage_100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every page written to a PDF file.
void BM_ReportPdf_100k(benchmark::State& state) {
    ensureGuiApp();
    reports::Report report;
    report.load(templatePath());
    report.setData(salesRows(100000));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    const double before = residentMB();
    for (auto _ : state) report.exportPdf(path);
    state.counters["pages"] = report.pageCount();
    state.counters["pdf_MB"] = double(QFile(path).size()) / (1024.0 * 1024.0);
    state.counters["peak_MB_above_rows"] = peakMB() - before;
}
BENCHMARK(BM_ReportPdf_100k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
