// Sales benchmarks on the generated shop of a million sales lines: adding a line, settling a
// document and the whole sales list, each against the same statements run through SQLite's C
// API in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "bench_db.h"
#include "data/database.h"
#include "sales/sales_list.h"
#include "sales/settlement.h"
#include "widgets/data_grid.h"

namespace {

// Settlement documents are opened for this customer and staff member, and removeDocument deletes
// this customer's account row after each settle.
const QString kCustomer = QStringLiteral("KH000007");
const QString kStaff = QStringLiteral("ZY000001");

// A prepared statement of the anchor, with its values bound by position.
class Stmt {
  public:
    // Turns the layer's SQL into SQLite's form before preparing it, and throws SqlError if SQLite
    // rejects the text, so a bad statement stops the benchmark at setup.
    Stmt(sqlite3* db, const QString& accessSql)
        : db_(db), sql_(data::access::translate(accessSql).sql.toUtf8()) {
        if (sqlite3_prepare_v2(db, sql_.constData(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw data::SqlError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~Stmt() { sqlite3_finalize(stmt_); }
    // A reset keeps earlier bindings, so a chain of binders builds up every value.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is what lets callers pass temporaries
    // such as kStaff.toUtf8().
    Stmt& text(int i, const QByteArray& v) {
        sqlite3_reset(stmt_);  // a statement binds only before it runs
        sqlite3_bind_text(stmt_, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // The same reset-then-bind pattern as text(); the const real(int) below is the column reader,
    // told apart only by its arguments.
    Stmt& real(int i, double v) {
        sqlite3_reset(stmt_);
        sqlite3_bind_double(stmt_, i, v);
        return *this;
    }
    Stmt& integer(int i, qint64 v) {
        sqlite3_reset(stmt_);
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    // Steps to the first row (or the end); the values stay readable until the next run.
    bool run() {
        // Because run() resets first, a statement left at its last row can be run again. Any
        // result other than a row or the end throws.
        sqlite3_reset(stmt_);
        const int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw data::SqlError(QString::fromUtf8(sqlite3_errmsg(db_)));
        return rc == SQLITE_ROW;
    }
    // next() does no error check: an error ends a row loop as the end would.
    bool next() { return sqlite3_step(stmt_) == SQLITE_ROW; }
    // Ends a statement whose rows were read, so that it holds no read snapshot.
    void reset() { sqlite3_reset(stmt_); }
    // The column readers are valid only after run() or next() has returned true, and until the
    // next reset.
    qint64 int64(int col) const { return sqlite3_column_int64(stmt_, col); }
    double real(int col) const { return sqlite3_column_double(stmt_, col); }
    QByteArray text(int col) const {
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col)),
                          sqlite3_column_bytes(stmt_, col));
    }
    bool isNull(int col) const { return type(col) == SQLITE_NULL; }
    int type(int col) const { return sqlite3_column_type(stmt_, col); }
    // The text's length in bytes, read in place.
    int textSize(int col) const {
        sqlite3_column_text(stmt_, col);
        return sqlite3_column_bytes(stmt_, col);
    }

  private:
    sqlite3* db_;
    QByteArray sql_;
    sqlite3_stmt* stmt_ = nullptr;
};

void exec(sqlite3* db, const char* sql) {
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// A benchmark whose work went wrong measures nothing: stop the run.
void failIf(bool failed, const QString& why) {
    // abort() ends the whole process, not just this benchmark, so a broken setup cannot carry on
    // into later measurements.
    if (!failed) return;
    std::fprintf(stderr, "bench_sales: %s\n", why.toUtf8().constData());
    std::abort();
}

// Codes cycle over 2000 products: i=1 gives CP000002 and i=2000 gives CP000001.
QString product(int i) {
    return QStringLiteral("CP%1").arg(i % 2000 + 1, 6, 10, QChar(u'0'));
}

// The logic's stock and line of one product, put back outside the timing.
void undoLine(data::Database& db, const QString& number, const QString& code, qint64 quantity) {
    // Deletes the line and adds the quantity back to stock, so the next add of the same code finds
    // no line and the same stock.
    db.exec(QStringLiteral("delete from xf where luishuihao=:n and chanpinbianhao=:p"),
            {{"n", number}, {"p", code}});
    db.exec(QStringLiteral("update spinfo set kucun=kucun+:q where bianhao=:p"),
            {{"q", quantity}, {"p", code}});
}

void BM_AddLine_Logic(benchmark::State& state) {
    data::Database& db = benchDb();
    // Every iteration adds to this one fixed number; undoLine removes the line each time, so a
    // code met again after 2000 iterations is a fresh line.
    const QString number = QStringLiteral("SF991231000001");
    int i = 0;
    for (auto _ : state) {
        const QString code = product(++i);
        const auto r =
            sales::AddLine(db, number, code, QStringLiteral("3.50"), QStringLiteral("2"));
        state.PauseTiming();
        failIf(!r.ok, r.message);
        undoLine(db, number, code, 2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddLine_Logic)->Unit(benchmark::kMicrosecond);

// The statements AddLine runs, prepared once, in one transaction per line.
void BM_AddLine_CApi(benchmark::State& state) {
    data::Database& db = benchDb();
    sqlite3* h = db.handle();
    // Binding is by position, so values follow the order in which each :name first appears in the
    // text.
    Stmt exists(h, "select count(*) from xf where luishuihao=:lsh and chanpinbianhao=:cpbh");
    Stmt cost(h, "select AvgPrice from spinfo where bianhao=:bianhao");
    Stmt stock(h, "select kucun,mingcheng from spinfo where bianhao=:bianhao");
    Stmt take(h, "update spinfo set kucun =:kucun where bianhao=:bianhao");
    Stmt insert(h,
                "insert into xf (luishuihao,chanpinbianhao,xiaoshoudanjia,xiaoshoushuliang,"
                "xiaojijine, AvgPrice) values (:lsh,:bh,:dj,:sl,:xjje, :AvgPrice)");
    const QByteArray number = "SF991231000001";
    int i = 0;
    for (auto _ : state) {
        const QString code = product(++i);
        const QByteArray bh = code.toUtf8();
        // BEGIN IMMEDIATE takes the write lock at the start, before the reads.
        exec(h, "BEGIN IMMEDIATE");
        exists.text(1, number).text(2, bh).run();
        // The count is read before reset(), which ends the row.
        const bool taken = exists.int64(0) > 0;
        exists.reset();
        cost.text(1, bh).run();
        const double avg = cost.real(0);
        cost.reset();
        stock.text(1, bh).run();
        const qint64 kucun = stock.int64(0);
        stock.reset();
        // Stock is read and then written back as the read value minus 2, rather than decremented
        // in SQL.
        take.integer(1, kucun - 2).text(2, bh).run();
        // Price 3.5 times quantity 2 gives the 7.0 subtotal, and the cost read above is stored
        // with the line.
        insert.text(1, number)
            .text(2, bh)
            .real(3, 3.5)
            .integer(4, 2)
            .real(5, 7.0)
            .real(6, avg)
            .run();
        exec(h, "COMMIT");
        state.PauseTiming();
        // The check runs outside the timing: a line that was already there means an earlier undo
        // did not happen.
        failIf(taken, QStringLiteral("line exists"));
        undoLine(db, QString::fromUtf8(number), code, 2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddLine_CApi)->Unit(benchmark::kMicrosecond);

// A document of five lines, open and ready to settle; and its removal afterwards.
sales::DocumentHeader openDocument(data::Database& db, int serial) {
    // The session's defaults give the opened document kCustomer and kStaff.
    app::Session session;
    session.DefaultCustomerCode = kCustomer;
    session.DefaultCustomerName = QStringLiteral("客户7");
    session.CurrentUserCode = kStaff;
    session.CurrentUserName = QStringLiteral("职员1");
    sales::DocumentHeader h = sales::OpenSalesDocument(db, session);
    // Each document uses five products from serial*5 on: serial 1 uses product(5) to product(9),
    // which are CP000006 to CP000010.
    for (int line = 0; line < 5; ++line)
        sales::AddLine(db, h.number, product(serial * 5 + line), QStringLiteral("3.50"),
                       QStringLiteral("2"));
    return h;
}

void removeDocument(data::Database& db, const QString& number) {
    sales::CancelDocument(db, number);
    // The like pattern removes every payment record whose summary starts with 单据号 and this
    // document's number.
    db.exec(QStringLiteral("delete from khjiaofei_m where zhaiyao like :z"),
            {{"z", QStringLiteral("单据号") + number + u'%'}});
    // Deleting the customer's account row makes each settle open a new account, which
    // BM_SettleOnCredit_CApi checks through hadAccount.
    db.exec(QStringLiteral("delete from zhuangwu where unitbianhao=:c"), {{"c", kCustomer}});
}

// Settling on credit writes every table settlement touches: the lines, the payment record and
// the customer's account.
void BM_SettleOnCredit_Logic(benchmark::State& state) {
    data::Database& db = benchDb();
    int serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const sales::DocumentHeader h = openDocument(db, ++serial);
        sales::SettlementAmounts amounts;
        amounts.way = sales::SettlementWay::OnCredit;
        // 10 is paid now; the rest of the total is left owed.
        amounts.paidNowText = QStringLiteral("10");
        state.ResumeTiming();
        const auto r = sales::Settle(db, h, amounts);
        state.PauseTiming();
        failIf(!r.settled, r.message);
        removeDocument(db, h.number);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettleOnCredit_Logic)->Unit(benchmark::kMicrosecond);

// The statements Settle runs for that case, in one transaction.
void BM_SettleOnCredit_CApi(benchmark::State& state) {
    data::Database& db = benchDb();
    sqlite3* h = db.handle();
    Stmt total(
        h,
        "select spinfo.bianhao as 编号,spinfo.tiaoxingma as 条形码,spinfo.mingcheng as "
        "商品名称,spinfo.xinghao as 型号,spinfo.guige as 规格,spinfo.miaoshu as 描述,"
        "spinfo.jiliangdanwei as 计量单位,xf.xiaoshoudanjia as 单价,xf.xiaoshoushuliang as "
        "数量,xf.xiaojijine as 小计金额 from spinfo, xf where spinfo.bianhao=xf.chanpinbianhao "
        "and luishuihao=:lsh and xiaoshoushuliang <>0");
    Stmt header(h,
                "update xf set riqi=:rq,kehubianhao=:khbh,zhiyuanbianhao=:zyhb,beizhu=:bz,"
                "bdss=:bdss  where luishuihao=:lsh ");
    Stmt voucher(h, " select Max([pingzhenghao]) From [khjiaofei_m] where [pingzhenghao] Like :p ");
    Stmt payment(h,
                 "insert into khjiaofei_m (kehubianhao,riqi,shijijine,zhaiyao,jingbanrenbianhao,"
                 "pingzhenghao) values (:kehubianhao,:riqi,:shijijine,:zhaiyao,:jingbanrenbianhao,"
                 ":pingzhenghao)");
    Stmt account(h, "select jieyujine,quankuanjine from zhuangwu where unitbianhao=:unitbianhao");
    Stmt open(h,
              "insert into zhuangwu (unitbianhao,jieyujine,quankuanjine,leibie) values "
              "(:unitbianhao,:jieyujine,:quankuanjine,:leibie)");
    Stmt netRead(h, "select * from zhuangwu where unitbianhao=:unitbianhao");
    Stmt holder(h, "delete * from xf where   chanpinbianhao is null and luishuihao=:luishuihao");
    const QByteArray customer = kCustomer.toUtf8();
    const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toUtf8();
    const QByteArray stem = "PZ" + QDate::currentDate().toString("yyMMdd").toUtf8();
    int serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const sales::DocumentHeader doc = openDocument(db, ++serial);
        const QByteArray number = doc.number.toUtf8();
        state.ResumeTiming();
        exec(h, "BEGIN IMMEDIATE");
        double due = 0;
        total.text(1, number);
        // The amount due is the sum of column 9, the line subtotals. For example, five lines of
        // 7.0 give 35.
        for (bool row = total.run(); row; row = total.next()) due += total.real(9);
        total.reset();
        // Sets the date, customer, staff, remark and the 10 paid on every line of the document.
        header.text(1, today)
            .text(2, customer)
            .text(3, kStaff.toUtf8())
            .text(4, "欠款结算::")
            .real(5, 10)
            .text(6, number)
            .run();
        voucher.text(1, stem + "%").run();
        // The next voucher takes the last six characters of the highest matching number plus one,
        // or 1 when there is none; stem plus 000041 leads to stem plus 000042.
        const qint64 next = voucher.isNull(0) ? 1 : voucher.text(0).right(6).toLongLong() + 1;
        voucher.reset();
        const QByteArray pz = stem + QByteArray::number(next).rightJustified(6, '0');
        payment.text(1, customer)
            .text(2, today)
            .real(3, 10)
            .text(4, "单据号" + number + "第一次交费::欠款结算方式")
            .text(5, kStaff.toUtf8())
            .text(6, pz)
            .run();
        // Only whether a row exists is kept; the account is expected to be absent, since
        // removeDocument deleted it.
        const bool hadAccount = account.text(1, customer).run();
        account.reset();
        // The new account opens with a balance of 0 and owes the rest: 35 due minus 10 paid leaves
        // 25.
        open.text(1, customer).real(2, 0).real(3, due - 10).text(4, "客户").run();
        // This read is stepped for its cost only; its row is not used.
        netRead.text(1, customer).run();
        netRead.reset();
        // Removes the document's lines that have no product code.
        holder.text(1, number).run();
        exec(h, "COMMIT");
        state.PauseTiming();
        failIf(hadAccount, QStringLiteral("account exists"));
        removeDocument(db, doc.number);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettleOnCredit_CApi)->Unit(benchmark::kMicrosecond);

// Resident memory in MB, from /proc.
double residentMb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    // Field 1 of statm counts resident pages, taken here at 4096 bytes each: 25600 pages make 100
    // MB.
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / (1024 * 1024) : 0;
}

void BM_SalesListAll_Logic(benchmark::State& state) {
    data::Database& db = benchDb();
    double growth = 0;
    int rows = 0;
    for (auto _ : state) {
        // The growth is measured while the list is still alive, so it shows what one loaded list
        // holds; the largest growth of the three iterations is kept.
        const double before = residentMb();
        const data::ResultSet list = sales::LoadSalesList(db, false, sales::ListRange::All);
        growth = std::max(growth, residentMb() - before);
        rows = list.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    state.counters["MB"] = growth;
}
BENCHMARK(BM_SalesListAll_Logic)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the list screen waits for before the list shows (widgets::DataGrid::loadRows): the
// statement chosen and its first rows read; a worker reads the rest meanwhile.
void BM_SalesListAll_FirstRows(benchmark::State& state) {
    data::Database& db = benchDb();
    for (auto _ : state) {
        // Only the first kFirstRows rows are read here; complete reports whether that was all of
        // them.
        const data::BoundStatement q = sales::SalesListQuery(db, false, sales::ListRange::All);
        bool complete = false;
        benchmark::DoNotOptimize(
            db.queryFirstRows(q.sql, q.params, widgets::DataGrid::kFirstRows, &complete)
                .rowCount());
    }
}
BENCHMARK(BM_SalesListAll_FirstRows)->Unit(benchmark::kMillisecond);

// Steps through a statement reading every column as the list shows it; at most `limit` rows
// when it is not negative.
void readList(benchmark::State& state, const QString& accessSql, int limit = -1) {
    data::Database& db = benchDb();
    Stmt list(db.handle(), accessSql);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        double sum = 0;
        qint64 length = 0;
        // With limit at -1, rows never equals it, so every row is read; otherwise the loop stops
        // once limit rows are done. Ten columns are read per row.
        for (bool row = list.run(); row && rows != limit; row = list.next(), ++rows)
            for (int col = 0; col < 10; ++col) {
                switch (list.type(col)) {
                    case SQLITE_INTEGER:
                        sum += double(list.int64(col));
                        break;
                    case SQLITE_FLOAT:
                        sum += list.real(col);
                        break;
                    case SQLITE_TEXT:
                        // Text is measured in place, not copied.
                        length += list.textSize(col);
                        break;
                    default:
                        break;
                }
            }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(length);
    }
    // The reported rows come from the last iteration.
    state.counters["rows"] = rows;
}

void BM_SalesListAll_CApi(benchmark::State& state) {
    readList(state, sales::SalesListSql(false, sales::ListRange::All));
}
BENCHMARK(BM_SalesListAll_CApi)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SalesListAll_FirstRows_CApi(benchmark::State& state) {
    readList(state, sales::SalesListSql(false, sales::ListRange::All),
             widgets::DataGrid::kFirstRows);
}
BENCHMARK(BM_SalesListAll_FirstRows_CApi)->Unit(benchmark::kMillisecond);

// The list's statement as it was first written, grouped by customer and staff columns.
void BM_SalesListAll_AsWritten_CApi(benchmark::State& state) {
    // Grouping by eight columns across four joined tables, the slowest form, runs once.
    readList(
        state,
        QStringLiteral(
            "select xf.luishuihao as 流水号,xf.riqi as 日期,khinfo.编号 as 编号,xf.weixiufei as "
            "维修工时费,khinfo.客户名称 as 客户名称,sum(xf.xiaoshoushuliang) as 总数量,"
            "sum(xf.xiaoshoudanjia * xf.xiaoshoushuliang) as 总金额,xf.bdss as 本单实收金额,"
            "zyinfo.姓名 as 经办职员,xf.beizhu as 备注 from xf, khinfo,spinfo,zyinfo where "
            "khinfo.编号=xf.kehubianhao and spinfo.bianhao=xf.chanpinbianhao and "
            "zyinfo.编号=xf.zhiyuanbianhao and xiaoshoushuliang>0  group by khinfo.编号,"
            "xf.weixiufei,xf.luishuihao,xf.riqi,khinfo.客户名称,zyinfo.姓名,xf.beizhu,xf.bdss"));
}
BENCHMARK(BM_SalesListAll_AsWritten_CApi)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
