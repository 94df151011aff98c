// List benchmarks on the generated shop: the product list (100,000 products) and a list of every
// sales line (1,000,000) read through the data layer and shown through the grids' model, each
// against the same statement read through SQLite's C API, every column of every row.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "basedata/products.h"
#include "bench_db.h"
#include "data/database.h"
#include "data/export/export.h"
#include "data/quick_filter.h"
#include "data/row_stream.h"
#include "widgets/data_grid.h"
#include "widgets/result_set_model.h"

namespace {

constexpr int kFirstRows = widgets::DataGrid::kFirstRows;

// Every sales line, as a list of sales lines shows them.
const QString kLineListSql = QStringLiteral(
    "select luishuihao as 流水号, riqi as 日期, kehubianhao as 客户编号, "
    "chanpinbianhao as 编号, beizhu as 备注, xiaoshoudanjia as 单价, "
    "xiaoshoushuliang as 数量, xiaojijine as 小计金额, zhiyuanbianhao as 经办职员, "
    "bdss as 本单实收金额 from xf");
// The same with each product's name, looked up in the product table: SQLite's own time for the
// look-ups is the larger part here.
const QString kNamedLineListSql = QStringLiteral(
    "select xf.luishuihao as 流水号, xf.riqi as 日期, xf.kehubianhao as 客户编号, "
    "xf.chanpinbianhao as 编号, spinfo.mingcheng as 产品名称, xf.xiaoshoudanjia as 单价, "
    "xf.xiaoshoushuliang as 数量, xf.xiaojijine as 小计金额, xf.zhiyuanbianhao as 经办职员, "
    "xf.beizhu as 备注 from xf, spinfo where xf.chanpinbianhao = spinfo.bianhao");

std::vector<widgets::GridColumn> lineColumns() {
    using widgets::FooterKind;
    return {{"流水号", {}, 0, false, {}, FooterKind::Label},
            {"日期"},
            {"客户编号"},
            {"编号"},
            {"备注", {}, 0, false, {}, FooterKind::Count},
            {"单价", {}, 0, false, widgets::kAmountFormat},
            {"数量", {}, 0, false, {}, FooterKind::Sum},
            {"小计金额", {}, 0, false, widgets::kCurrencyFormat, FooterKind::Sum, {}, true},
            {"经办职员"},
            {"本单实收金额", {}, 0, false, widgets::kAmountFormat}};
}

// Memory the process holds in RAM, in MB, after the allocator gave back what it could.
double residentMB() {
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The anchor: the statement run through the C API, every column of every row read in its own
// type (texts as their bytes), nothing kept; at most `limit` rows when it is not negative.
void readThroughCApi(benchmark::State& state, const QString& accessSql, qint64 limit = -1) {
    data::Database& db = benchDb();
    const QByteArray sql = data::access::translate(accessSql).sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        double numbers = 0;
        qint64 bytes = 0;
        while (rows != limit && sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                    case SQLITE_INTEGER:
                        numbers += double(sqlite3_column_int64(stmt, c));
                        break;
                    case SQLITE_FLOAT:
                        numbers += sqlite3_column_double(stmt, c);
                        break;
                    case SQLITE_TEXT:
                        benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                        bytes += sqlite3_column_bytes(stmt, c);
                        break;
                    default:
                        break;
                }
            }
            ++rows;
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(numbers);
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_finalize(stmt);
    state.counters["rows"] = double(rows);
}

void BM_ProductList_Layer(benchmark::State& state) {
    data::Database& db = benchDb();
    int rows = 0;
    for (auto _ : state) {
        const data::ResultSet rs = basedata::LoadProductList(db);
        rows = rs.rowCount();
        state.counters["storage_MB"] = double(rs.storageBytes()) / 1e6;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ProductList_Layer)->Unit(benchmark::kMillisecond);

void BM_ProductList_CApi(benchmark::State& state) {
    readThroughCApi(state, basedata::ProductListSql());
}
BENCHMARK(BM_ProductList_CApi)->Unit(benchmark::kMillisecond);

void BM_LineList_Layer(benchmark::State& state) {
    data::Database& db = benchDb();
    int rows = 0;
    for (auto _ : state) {
        const data::ResultSet rs = db.query(kLineListSql);
        rows = rs.rowCount();
        state.counters["storage_MB"] = double(rs.storageBytes()) / 1e6;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_LineList_Layer)->Unit(benchmark::kMillisecond);

void BM_LineList_CApi(benchmark::State& state) {
    readThroughCApi(state, kLineListSql);
}
BENCHMARK(BM_LineList_CApi)->Unit(benchmark::kMillisecond);

void BM_NamedLineList_Layer(benchmark::State& state) {
    data::Database& db = benchDb();
    for (auto _ : state) benchmark::DoNotOptimize(db.query(kNamedLineListSql).rowCount());
}
BENCHMARK(BM_NamedLineList_Layer)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NamedLineList_CApi(benchmark::State& state) {
    readThroughCApi(state, kNamedLineListSql);
}
BENCHMARK(BM_NamedLineList_CApi)->Unit(benchmark::kMillisecond)->Iterations(1);

// Opening the list screen: the query, the model's rows and the footers; the memory the process
// grew by while the list is open, and what stays after it closes.
void BM_LineList_OpenInGrid(benchmark::State& state) {
    data::Database& db = benchDb();
    double grown = 0, kept = 0;
    for (auto _ : state) {
        const double before = residentMB();
        auto model = std::make_unique<widgets::ResultSetModel>();
        model->setColumns(lineColumns());
        model->setRows(db.query(kLineListSql));
        for (int c = 0; c < model->columnCount(); ++c)
            benchmark::DoNotOptimize(model->footerCell(c).text);
        state.PauseTiming();
        grown = residentMB() - before;
        model.reset();
        kept = residentMB() - before;
        state.ResumeTiming();
    }
    state.counters["grown_MB"] = grown;
    state.counters["kept_after_close_MB"] = kept;
}
BENCHMARK(BM_LineList_OpenInGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening the list as the screens do (widgets::DataGrid::loadRows): its first rows are read and
// shown at once, a worker with its own connection reads every row meanwhile. "first_rows_ms" is
// what the screen waits for before the list shows; the whole list follows in "all_rows_ms"
// (the worker's read, the hand-over, the model and its footers). The anchor of each is
// BM_LineList_FirstRows_CApi and BM_LineList_CApi.
void BM_LineList_LoadInGrid(benchmark::State& state) {
    ensureGuiApp();
    data::Database& db = benchDb();
    double firstMs = 0, allMs = 0;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        widgets::ResultSetModel model;
        model.setColumns(lineColumns());
        bool complete = false;
        model.setRows(db.queryFirstRows(kLineListSql, {}, kFirstRows, &complete));
        for (int c = 0; c < model.columnCount(); ++c)
            benchmark::DoNotOptimize(model.footerCell(c).text);
        firstMs = double(timer.nsecsElapsed()) / 1e6;
        data::RowStream stream(db.path(), kLineListSql, {});
        QEventLoop loop;
        QObject::connect(&stream, &data::RowStream::finished, &loop, [&](data::ResultSet all) {
            model.setRows(std::move(all));
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.footerCell(c).text);
            loop.quit();
        });
        loop.exec();
        allMs = double(timer.nsecsElapsed()) / 1e6;
        rows = model.rowCount();
    }
    state.counters["first_rows_ms"] = firstMs;
    state.counters["all_rows_ms"] = allMs;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_LineList_LoadInGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LineList_FirstRows_CApi(benchmark::State& state) {
    readThroughCApi(state, kLineListSql, kFirstRows);
}
BENCHMARK(BM_LineList_FirstRows_CApi)->Unit(benchmark::kMillisecond);

// One open list shared by the benchmarks of what a person does on it.
widgets::ResultSetModel& openLineList() {
    static std::unique_ptr<widgets::ResultSetModel> model;
    if (!model) {
        model = std::make_unique<widgets::ResultSetModel>();
        model->setColumns(lineColumns());
        model->setRows(benchDb().query(kLineListSql));
    }
    return *model;
}

// A click on a header: by the document number, by the remark, then by the amount, each way in
// turn.
void BM_LineList_Sort(benchmark::State& state) {
    widgets::ResultSetModel& model = openLineList();
    const int column = int(state.range(0));
    bool ascending = false;
    for (auto _ : state) {
        model.sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
    }
}
BENCHMARK(BM_LineList_Sort)->Arg(0)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);

// The same order asked of SQLite, rows read as above.
void BM_LineList_Sort_CApi(benchmark::State& state) {
    readThroughCApi(state, kLineListSql + QStringLiteral(" order by xiaojijine"));
}
BENCHMARK(BM_LineList_Sort_CApi)->Unit(benchmark::kMillisecond);

// The quick search box: a word typed, then cleared.
void BM_LineList_QuickSearch(benchmark::State& state) {
    widgets::ResultSetModel& model = openLineList();
    for (auto _ : state) {
        model.changeRows([](data::ResultSet& rows) { data::QuickFilter(rows, "sf250301"); });
        benchmark::DoNotOptimize(model.rowCount());
        model.changeRows([](data::ResultSet& rows) { data::QuickFilter(rows, ""); });
    }
}
BENCHMARK(BM_LineList_QuickSearch)->Unit(benchmark::kMillisecond);

void BM_LineList_QuickSearch_CApi(benchmark::State& state) {
    readThroughCApi(
        state, kLineListSql +
                   QStringLiteral(" where luishuihao like '%sf250301%' or riqi like '%sf250301%' "
                                  "or kehubianhao like '%sf250301%' or chanpinbianhao like "
                                  "'%sf250301%' or beizhu like '%sf250301%' or zhiyuanbianhao like "
                                  "'%sf250301%'"));
}
BENCHMARK(BM_LineList_QuickSearch_CApi)->Unit(benchmark::kMillisecond);

// The filter row: a text over the document numbers and a comparison over the amounts, each
// typed and cleared.
void BM_LineList_FilterRow(benchmark::State& state) {
    widgets::ResultSetModel& model = openLineList();
    const int column = int(state.range(0));
    const QString text = column == 0 ? QStringLiteral("SF2503") : QStringLiteral(">100");
    for (auto _ : state) {
        model.setColumnFilter(column, text);
        benchmark::DoNotOptimize(model.rowCount());
        model.setColumnFilter(column, QString());
    }
}
BENCHMARK(BM_LineList_FilterRow)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond);

// The footer after each change: the count and the two sums over every shown row.
void BM_LineList_Footers(benchmark::State& state) {
    widgets::ResultSetModel& model = openLineList();
    for (auto _ : state)
        for (int c = 0; c < model.columnCount(); ++c)
            benchmark::DoNotOptimize(model.footerCell(c).text);
}
BENCHMARK(BM_LineList_Footers)->Unit(benchmark::kMillisecond);

void BM_LineList_Footers_CApi(benchmark::State& state) {
    readThroughCApi(state, QStringLiteral("select count(*), sum(xiaoshoushuliang), "
                                          "sum(xiaojijine) from xf"));
}
BENCHMARK(BM_LineList_Footers_CApi)->Unit(benchmark::kMillisecond);

// The open list written to .xlsx, every row and column as the grid shows them.
void BM_LineList_ExportXlsx(benchmark::State& state) {
    widgets::ResultSetModel& model = openLineList();
    std::vector<data::VisibleColumn> columns;
    for (const widgets::GridColumn& c : model.columns()) columns.push_back({c.field, c.field});
    const QString path = QDir::tempPath() + QStringLiteral("/inkstone-bench/lines.xlsx");
    double grown = 0;
    for (auto _ : state) {
        const double before = residentMB();
        data::exportRows(data::exportRowsFrom(model.shownRows(), columns), data::ExportFormat::Xlsx,
                         path);
        state.PauseTiming();
        grown = residentMB() - before;
        state.ResumeTiming();
    }
    state.counters["grown_MB"] = grown;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_LineList_ExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);

// The anchor: the statement's rows read through the C API and handed straight to the same
// library in the same mode, numbers as numbers and texts as texts.
void BM_LineList_ExportXlsx_CApi(benchmark::State& state) {
    data::Database& db = benchDb();
    const QByteArray sql = data::access::translate(kLineListSql).sql.toUtf8();
    const QByteArray path =
        QFile::encodeName(QDir::tempPath() + QStringLiteral("/inkstone-bench/lines-capi.xlsx"));
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &stmt, nullptr);
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        lxw_workbook* book = workbook_new_opt(path.constData(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), sqlite3_column_name(stmt, c), nullptr);
        lxw_row_t row = 1;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                    case SQLITE_INTEGER:
                    case SQLITE_FLOAT:
                        worksheet_write_number(sheet, row, lxw_col_t(c),
                                               sqlite3_column_double(stmt, c), nullptr);
                        break;
                    case SQLITE_TEXT:
                        worksheet_write_string(
                            sheet, row, lxw_col_t(c),
                            reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)), nullptr);
                        break;
                    default:
                        break;
                }
            }
            ++row;
        }
        sqlite3_finalize(stmt);
        workbook_close(book);
    }
}
BENCHMARK(BM_LineList_ExportXlsx_CApi)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
