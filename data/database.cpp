// Database: the SQLite connection, statement cache, parameter binding and transactions.
#include "data/database.h"

#include <sqlite3.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace data {
namespace {

// WAL needs shared memory between processes on one machine; on a network share it does not
// work, so such files keep the rollback journal.
bool onNetworkShare(const QString& path) {
    struct statfs fs {};
    // The containing directory is asked, not the file itself.
    const QString dir = QFileInfo(path).absolutePath();
    // If statfs fails, the file counts as local and WAL is tried.
    if (statfs(dir.toLocal8Bit().constData(), &fs) != 0) return false;
    // The compare is done as unsigned long so that magic numbers with the high bit set, such as
    // the CIFS one, match whatever the signedness of f_type.
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0x6969UL:      // NFS
        case 0x517BUL:      // SMB
        case 0xFF534D42UL:  // CIFS
        case 0xFE534D42UL:  // SMB2
            return true;
        default:
            return false;
    }
}

// The checks run top to bottom and the first match wins. "CURRENCY" gives Money, "DATETIME" and
// "TIMESTAMP" give Date, "BIGINT" gives Integer, "VARCHAR" gives Text and "DECIMAL" or "DOUBLE"
// give Real. A null declared type, as an expression has, gives Other.
ResultSet::ColumnKind kindOfDeclared(const char* declared) {
    using K = ResultSet::ColumnKind;
    if (!declared) return K::Other;
    const QByteArray d = QByteArray(declared).toUpper();
    if (d.contains("CURRENCY") || d.contains("MONEY")) return K::Money;
    if (d.contains("DATE") || d.contains("TIME")) return K::Date;
    if (d.contains("INT") || d.contains("BIT") || d.contains("COUNTER")) return K::Integer;
    if (d.contains("CHAR") || d.contains("TEXT") || d.contains("CLOB")) return K::Text;
    if (d.contains("REAL") || d.contains("DOUB") || d.contains("FLOA") || d.contains("DEC") ||
        d.contains("NUM"))
        return K::Real;
    return K::Other;
}

QString sqliteMessage(sqlite3* db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Reading the schema is the first touch of a file: it tells a foreign file and a lock held by
// another program apart from a good database, and writes nothing.
int firstRead(sqlite3* db) {
    // With extended codes on, results carry extra bits, which is why callers compare rc & 0xff
    // against the primary codes.
    sqlite3_extended_result_codes(db, 1);
    // A lock held briefly by another process is waited for up to 3 seconds before SQLITE_BUSY is
    // returned.
    sqlite3_busy_timeout(db, 3000);
    // Opening alone does not read the file; this read of the schema is what reports SQLITE_NOTADB
    // or a lock.
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
}

}  // namespace

Database::Database() = default;

Database::~Database() {
    close();
}

void Database::open(const QString& path, bool create) {
    // Closing first means a failed open leaves the object closed, as reopen relies on.
    close();
    const QFileInfo info(path);
    if (!create && !info.exists()) throw SqlError(QStringLiteral("数据库文件不存在: %1").arg(path));
    if (info.exists() && !info.isFile())
        throw SqlError(QStringLiteral("不是数据库文件: %1").arg(path));

    // A file that cannot be written (read-only media, a backup kept read-only) is opened for
    // reading; writes then fail with the read-only message.
    const QByteArray native = QFile::encodeName(path);
    // A file that does not exist yet is never read-only, so a created file always gets the
    // read-write flags.
    const bool readOnly = info.exists() && ::access(native.constData(), W_OK) != 0;
    sqlite3* handle = nullptr;
    const int flags =
        readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(native.constData(), &handle, flags, nullptr);
    if (rc == SQLITE_OK) rc = firstRead(handle);
    // The immutable retry is made only for a read-only file whose failure is neither "not a
    // database" nor a lock, because those two would fail the same way again.
    if (readOnly && rc != SQLITE_OK && (rc & 0xff) != SQLITE_NOTADB && (rc & 0xff) != SQLITE_BUSY) {
        // A WAL file on read-only media has no shared-memory file and none can be made; nobody
        // can change such a file, so it is read as immutable.
        sqlite3_close(handle);
        handle = nullptr;
        const QByteArray uri =
            QUrl::fromLocalFile(info.absoluteFilePath()).toEncoded() + "?immutable=1";
        rc = sqlite3_open_v2(uri.constData(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
        if (rc == SQLITE_OK) rc = firstRead(handle);
    }
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 usually returns a handle even on failure, and its message is taken
        // before the close; without a handle, the generic text for the code is used.
        const QString msg = handle ? sqliteMessage(handle) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(handle);
        switch (rc & 0xff) {
            case SQLITE_NOTADB:
                throw SqlError(QStringLiteral("文件不是数据库文件: %1").arg(path));
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                throw SqlError(QStringLiteral("数据库文件正被其他程序使用: %1").arg(path));
            default:
                throw SqlError(QStringLiteral("无法打开数据库文件 %1: %2").arg(path, msg));
        }
    }
    // The members are set only after a successful open, so a failure leaves them as close() left
    // them.
    db_ = handle;
    path_ = path;
    // The engine is asked rather than the local flag, which also covers a connection the engine
    // itself opened read-only.
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    try {
        // Only per connection: nothing is written to the file here.
        execNative(QStringLiteral("PRAGMA synchronous=FULL"));
        if (afterConnect_) afterConnect_(*this);
    } catch (...) {
        close();
        throw;
    }
}

void Database::useDurableJournal() {
    // Closed or read-only connections are left as they are.
    if (!db_ || readOnly_) return;
    const char* journal =
        onNetworkShare(path_) ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL";
    if (sqlite3_exec(db_, journal, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
}

QString Database::engineMessage(int code, const QString& message) const {
    // Extended codes are masked to the primary code. Busy and locked keep the engine's text,
    // read-only and disk-full name the file, and every other code passes the engine's message
    // through unchanged.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("数据库正被其他程序使用，请稍后再试 (%1)").arg(message);
        case SQLITE_READONLY:
            return QStringLiteral("数据库文件是只读的，无法写入: %1").arg(path_);
        case SQLITE_FULL:
            return QStringLiteral("磁盘已满，无法写入数据库 %1。请腾出磁盘空间后再试。").arg(path_);
        default:
            return message;
    }
}

void Database::finalizeAll() {
    // The cache is emptied with the handles, so no finalized statement can be handed out again.
    for (const Prepared& p : std::as_const(prepared_)) sqlite3_finalize(p.stmt);
    prepared_.clear();
}

void Database::evictLeastRecentlyUsed() {
    // A quarter at a time, so that the sort is paid once per many statements.
    std::vector<quint64> uses;
    uses.reserve(prepared_.size());
    for (const Prepared& p : std::as_const(prepared_)) uses.push_back(p.lastUse);
    // With the cap of 2000 this gives drop 500. nth_element puts the 500th smallest tick at index
    // 499, and since each tick comes from ++useClock_ and is unique, exactly 500 statements go.
    // The max keeps at least one for fewer than 4 entries.
    const size_t drop = std::max<size_t>(1, uses.size() / 4);
    std::nth_element(uses.begin(), uses.begin() + (drop - 1), uses.end());
    const quint64 cut = uses[drop - 1];
    for (auto it = prepared_.begin(); it != prepared_.end();) {
        if (it->lastUse <= cut) {
            sqlite3_finalize(it->stmt);
            it = prepared_.erase(it);
        } else {
            ++it;
        }
    }
}

void Database::close() {
    if (!db_) return;
    // Cached statements are finalized first, so the connection has none left when it is closed.
    finalizeAll();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
    // The -1 makes the next connection read its money column names afresh.
    moneyNamesVersion_ = -1;
    // A transaction depth never carries over to the next connection.
    depth_ = 0;
    path_.clear();
}

void Database::fail(const QString& context) {
    // sqlite3_errcode reports the connection's latest call, so fail() must follow the failing call
    // directly.
    QString msg = db_ ? engineMessage(sqlite3_errcode(db_), sqliteMessage(db_))
                      : QStringLiteral("数据库没有打开");
    throw SqlError(context.isEmpty() ? msg : context + QStringLiteral(": ") + msg);
}

sqlite3_stmt* Database::prepare(const QString& sqliteSql) {
    if (!db_) throw SqlError(QStringLiteral("数据库没有打开"));
    // A cache hit returns the shared statement with its tick refreshed; bind() resets it before
    // every use.
    if (auto it = prepared_.find(sqliteSql); it != prepared_.end()) {
        it->lastUse = ++useClock_;
        return it->stmt;
    }
    const QByteArray utf8 = sqliteSql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt, &tail) != SQLITE_OK)
        fail();
    // A text that is empty or only a comment prepares to a null statement.
    if (!stmt) throw SqlError(QStringLiteral("语句是空的"));
    // Anything but whitespace after the first statement is refused, and that statement is
    // finalized because it never enters the cache.
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(stmt);
        throw SqlError(QStringLiteral("一次只能执行一条语句"));
    }
    // The program's statements are a fixed set; the cap only guards against ad-hoc use, and
    // what goes then is what was used longest ago, so the program's own statements stay.
    if (prepared_.size() >= kPreparedCap) evictLeastRecentlyUsed();
    prepared_.insert(sqliteSql, {stmt, ++useClock_});
    return stmt;
}

void Database::bind(sqlite3_stmt* stmt, const Params& params) {
    // A cached statement may still hold the last run's position and values, so both are cleared
    // first.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    const int count = sqlite3_bind_parameter_count(stmt);
    std::vector<bool> used(params.size(), false);
    for (int i = 1; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt, i);
        // raw + 1 skips the ':' prefix. Names match case-insensitively, and when a name is given
        // twice the last entry wins.
        const QString name = raw ? QString::fromUtf8(raw + 1) : QString();
        int found = -1;
        for (size_t p = 0; p < params.size(); ++p)
            if (params[p].name.compare(name, Qt::CaseInsensitive) == 0) found = int(p);
        // Every parameter of the statement needs a value, and the check at the end refuses any
        // value the statement does not use.
        if (found < 0) throw SqlError(QStringLiteral("参数 :%1 没有值").arg(name));
        used[found] = true;
        const QVariant& v = params[found].value;
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, i);
        } else if (v.userType() == qMetaTypeId<Money>()) {
            rc = sqlite3_bind_double(stmt, i, v.value<Money>().toDouble());
        } else {
            switch (v.typeId()) {
                case QMetaType::Bool:
                    // True is stored as -1 and false as 0, as Access does.
                    rc = sqlite3_bind_int64(stmt, i, v.toBool() ? -1 : 0);
                    break;
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                    rc = sqlite3_bind_int64(stmt, i, v.toLongLong());
                    break;
                case QMetaType::Double:
                    rc = sqlite3_bind_double(stmt, i, v.toDouble());
                    break;
                case QMetaType::QDate:
                    // Dates go in as yyyy-MM-dd text. SQLITE_TRANSIENT makes the engine copy the
                    // bytes, so the temporary may go right after the call.
                    rc = sqlite3_bind_text(stmt, i, v.toDate().toString(Qt::ISODate).toUtf8(), -1,
                                           SQLITE_TRANSIENT);
                    break;
                case QMetaType::QDateTime:
                    // Only the date of a QDateTime is stored; its time of day is dropped.
                    rc = sqlite3_bind_text(stmt, i,
                                           v.toDateTime().date().toString(Qt::ISODate).toUtf8(), -1,
                                           SQLITE_TRANSIENT);
                    break;
                default: {
                    const QByteArray text = v.toString().toUtf8();
                    rc = sqlite3_bind_text(stmt, i, text.constData(), int(text.size()),
                                           SQLITE_TRANSIENT);
                }
            }
        }
        if (rc != SQLITE_OK) fail();
    }
    for (size_t p = 0; p < params.size(); ++p)
        if (!used[p]) throw SqlError(QStringLiteral("语句中没有参数 :%1").arg(params[p].name));
}

int Database::step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        // Take the message before the reset, which would replace it.
        const QString msg = engineMessage(rc, sqliteMessage(db_));
        // The reset leaves the cached statement reusable after the error.
        sqlite3_reset(stmt);
        throw SqlError(msg);
    }
    return rc;
}

bool Database::isMoneyColumnName(const QString& name) {
    // Runs while a statement is being collected: its own statements stay outside the cache,
    // where adding one could push out the statement being collected.
    auto each = [this](const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) fail();
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) fail();
    };
    // schema_version changes with every schema change, so the column scan below runs only after
    // one.
    qint64 version = -1;
    each("PRAGMA schema_version", [&](sqlite3_stmt* s) { version = sqlite3_column_int64(s, 0); });
    if (version != moneyNamesVersion_) {
        QSet<QString> money, other;
        each(
            "SELECT c.name, c.type FROM sqlite_schema AS t, pragma_table_info(t.name) AS c "
            "WHERE t.type = 'table'",
            [&](sqlite3_stmt* s) {
                const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                const bool isMoney = kindOfDeclared(type) == ResultSet::ColumnKind::Money;
                (isMoney ? money : other).insert(QString::fromUtf8(column).toLower());
            });
        // A name counts as money only if no table declares it otherwise: a column typed MONEY in
        // one table and REAL in another is not money.
        moneyNames_ = money - other;
        moneyNamesVersion_ = version;
    }
    return moneyNames_.contains(name.toLower());
}

ResultSet Database::collect(sqlite3_stmt* stmt,
                            const std::vector<access::Translation::ResultColumn>& known,
                            int maxRows, bool* complete) {
    const int n = sqlite3_column_count(stmt);
    QStringList names;
    std::vector<ResultSet::ColumnKind> kinds;
    std::vector<int> keep;  // columns named "__..." are the layer's own helpers; never shown
    for (int c = 0; c < n; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        if (name.startsWith(QLatin1String("__"))) continue;
        keep.push_back(c);
        names << name;
        kinds.push_back(kindOfDeclared(sqlite3_column_decltype(stmt, c)));
        // An expression has no declared type: the statement text may still show it is money.
        if (kinds.back() == ResultSet::ColumnKind::Other && size_t(c) < known.size()) {
            const auto& column = known[size_t(c)];
            bool money = column.money || !column.sources.isEmpty();
            for (const QString& source : column.sources) money = money && isMoneyColumnName(source);
            if (money) kinds.back() = ResultSet::ColumnKind::Money;
        }
    }
    // A column still Other takes its kind from its first non-null value, and later rows never
    // change it.
    std::vector<bool> inferred(keep.size(), false);
    ResultSet rs(names, kinds);
    // Values go straight into the result's typed columns: no QVariant per cell. Each cell is
    // fetched once as a value and read through it: every sqlite3_column_* call takes the
    // connection's mutex, the sqlite3_value_* calls do not (a connection is only ever used by
    // one thread at a time, so the unprotected value is safe to read here).
    int rows = 0;
    bool ended = true;
    while (step(stmt) == SQLITE_ROW) {
        // A maxRows of -1 never equals rows, so every row is read. With 50, the 51st step finds a
        // row, marks the result incomplete and leaves that row out; with 0, any row makes it
        // incomplete.
        if (rows == maxRows) {  // a row more than asked for: the statement has more
            ended = false;
            break;
        }
        ++rows;
        for (size_t k = 0; k < keep.size(); ++k) {
            sqlite3_value* value = sqlite3_column_value(stmt, keep[k]);
            const int type = sqlite3_value_type(value);
            if (!inferred[k] && type != SQLITE_NULL) {
                inferred[k] = true;
                if (kinds[k] == ResultSet::ColumnKind::Other)
                    kinds[k] = type == SQLITE_INTEGER ? ResultSet::ColumnKind::Integer
                               : type == SQLITE_FLOAT ? ResultSet::ColumnKind::Real
                               : type == SQLITE_TEXT  ? ResultSet::ColumnKind::Text
                                                      : ResultSet::ColumnKind::Other;
            }
            const bool money = kinds[k] == ResultSet::ColumnKind::Money;
            switch (type) {
                case SQLITE_INTEGER: {
                    const qint64 v = sqlite3_value_int64(value);
                    if (!money)
                        rs.addInteger(v);
                    else if (const auto m = Money::fromYuanChecked(v))
                        rs.addMoney(*m);
                    else  // out of range: the error names the column
                        rs.addMoney(MoneyFromStored(QVariant(v), names[int(k)]));
                    break;
                }
                case SQLITE_FLOAT: {
                    const double v = sqlite3_value_double(value);
                    if (!money)
                        rs.addReal(v);
                    else if (const auto m = Money::fromDoubleChecked(v))
                        rs.addMoney(*m);
                    else
                        rs.addMoney(MoneyFromStored(QVariant(v), names[int(k)]));
                    break;
                }
                case SQLITE_TEXT: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
                    const int size = sqlite3_value_bytes(value);
                    // Money stored as text always goes through MoneyFromStored with the column's
                    // name.
                    if (money)
                        rs.addMoney(MoneyFromStored(QVariant(QString::fromUtf8(text, size)),
                                                    names[int(k)]));
                    else
                        rs.addText(text, size);
                    break;
                }
                case SQLITE_BLOB:
                    rs.addValue(
                        QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(value)),
                                            sqlite3_value_bytes(value))));
                    break;
                default:
                    rs.addNull();
            }
        }
        rs.endRow();
    }
    // The reset also covers the early break, so the cached statement releases its read and can run
    // again.
    sqlite3_reset(stmt);
    if (complete) *complete = ended;
    // Kinds are set only after the rows because the first values may have changed them.
    for (size_t k = 0; k < kinds.size(); ++k) rs.setColumnKind(int(k), kinds[k]);
    return rs;
}

ResultSet Database::query(const QString& sql, const Params& params) {
    return queryFirstRows(sql, params, -1, nullptr);
}

ResultSet Database::queryFirstRows(const QString& sql, const Params& params, int maxRows,
                                   bool* complete) {
    const access::Translation& t = translations_.get(sql);
    // Only a translation of kind Statement returns rows; anything else is refused here.
    if (t.kind != access::Translation::Kind::Statement)
        throw SqlError(QStringLiteral("该语句不返回记录"));
    sqlite3_stmt* stmt = prepare(t.sql);
    bind(stmt, params);
    return collect(stmt, t.resultColumns, maxRows, complete);
}

int Database::exec(const QString& sql, const Params& params) {
    // Blank text is neither translated nor run.
    if (sql.trimmed().isEmpty()) return 0;
    const access::Translation& t = translations_.get(sql);
    if (t.kind == access::Translation::Kind::AlterColumn) {
        // ALTER COLUMN has no SQLite statement and is done by rebuilding the table, so it reports
        // 0 rows.
        alterColumn(t);
        return 0;
    }
    sqlite3_stmt* stmt = prepare(t.sql);
    bind(stmt, params);
    // Any rows the statement yields are stepped through and dropped.
    while (step(stmt) == SQLITE_ROW) {
    }
    sqlite3_reset(stmt);
    // This counts the rows of the most recent insert, update or delete on the connection.
    return sqlite3_changes(db_);
}

QVariant Database::scalar(const QString& sql, const Params& params) {
    const ResultSet rs = query(sql, params);
    // With no row or no column, the result is a null QVariant.
    if (rs.isEmpty() || rs.columnCount() == 0) return {};
    return rs.value(0, 0);
}

QStringList Database::parameterNames(const QString& sql) {
    const access::Translation& t = translations_.get(sql);
    // Text that is not a plain statement has no parameters to list; otherwise the statement is
    // prepared and cached as a side effect.
    if (t.kind != access::Translation::Kind::Statement) return {};
    sqlite3_stmt* stmt = prepare(t.sql);
    QStringList names;
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i)
        if (const char* n = sqlite3_bind_parameter_name(stmt, i)) names << QString::fromUtf8(n + 1);
    return names;
}

qint64 Database::lastInsertRowId() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

void Database::execNative(const QString& script) {
    if (!db_) throw SqlError(QStringLiteral("数据库没有打开"));
    char* error = nullptr;
    // sqlite3_exec runs every statement of the script in turn and stops at the first error. Its
    // text is preferred, then freed with sqlite3_free.
    if (const int rc = sqlite3_exec(db_, script.toUtf8().constData(), nullptr, nullptr, &error);
        rc != SQLITE_OK) {
        const QString msg =
            engineMessage(rc, error ? QString::fromUtf8(error) : sqliteMessage(db_));
        sqlite3_free(error);
        throw SqlError(msg);
    }
}

ResultSet Database::queryNative(const QString& sql, const Params& params) {
    // The text is neither translated nor given known columns, so money is recognised only from
    // declared types.
    sqlite3_stmt* stmt = prepare(sql);
    bind(stmt, params);
    return collect(stmt);
}

QStringList Database::tables() {
    const ResultSet rs = queryNative(QStringLiteral(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\' ORDER BY name"));
    QStringList names;
    for (int r = 0; r < rs.rowCount(); ++r) names << rs.text(r, 0);
    return names;
}

QStringList Database::columns(const QString& table) {
    const ResultSet rs =
        queryNative(QStringLiteral("SELECT name FROM pragma_table_info(:t)"), {{"t", table}});
    QStringList names;
    for (int r = 0; r < rs.rowCount(); ++r) names << rs.text(r, 0);
    return names;
}

bool Database::hasTable(const QString& table) {
    return tables().contains(table, Qt::CaseInsensitive);
}

bool Database::hasColumn(const QString& table, const QString& column) {
    return columns(table).contains(column, Qt::CaseInsensitive);
}

void Database::begin() {
    // BEGIN IMMEDIATE takes the write lock at once, so a busy file fails here after the timeout
    // rather than at the first write. Inner levels are named by depth: at depth 1 the savepoint is
    // sp1.
    execNative(depth_ == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                           : QStringLiteral("SAVEPOINT sp%1").arg(depth_));
    // The depth grows only after the statement succeeded.
    ++depth_;
}

void Database::commit() {
    if (depth_ == 0) throw SqlError(QStringLiteral("没有进行中的事务"));
    // At depth 1 this commits. At depth 3 it releases sp2, the savepoint opened at depth 2. A
    // failed commit leaves the depth as it was, so a rollback still follows.
    execNative(depth_ == 1 ? QStringLiteral("COMMIT")
                           : QStringLiteral("RELEASE sp%1").arg(depth_ - 1));
    --depth_;
}

void Database::rollback() {
    if (depth_ == 0) return;
    // The depth drops before the statement runs, so it stays in step even when the rollback
    // throws.
    --depth_;
    if (depth_ == 0) {
        // A failed statement may already have ended the transaction; that is fine.
        if (sqlite3_get_autocommit(db_) == 0) execNative(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the savepoint's work but keeps it open, and RELEASE then removes it:
        // from depth 2 both name sp1.
        execNative(QStringLiteral("ROLLBACK TO sp%1; RELEASE sp%1").arg(depth_));
    }
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        db_.rollback();
    } catch (...) {
        // Nothing more can be done while unwinding; the engine rolls back on close anyway.
    }
}

void Transaction::commit() {
    db_.commit();
    // done_ is set only after a successful commit, so a failed commit is still rolled back by the
    // destructor.
    done_ = true;
}

}  // namespace data
