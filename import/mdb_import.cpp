// Import of a shop's old Access database file into a new database of this program.
#include "import/mdb_import.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include "data/database.h"
#include "data/maintenance/table_shape.h"
#include "data/maintenance/upgrade.h"
#include "data/schema.h"
#include "import/mdb_csv_reader.h"
#include "import/mdb_schema.h"
#include "import/mdb_values.h"
#include "users/passwords.h"

namespace importing {

namespace {

// Tables whose forms store trimmed texts: an empty field there was an empty text. mdbtools
// prints an empty text and NULL alike; elsewhere the program leaves unset columns NULL and
// looks for NULL.
bool keepsEmptyText(const QString& table) {
    // The match ignores case, so a table name in any spelling qualifies.
    static const QStringList tables = {"spinfo", "khinfo",   "ghsinfo",
                                       "zyinfo", "userunit", "users"};
    return tables.contains(table, Qt::CaseInsensitive);
}

// A table, its code column and the prefix checkCodes expects in front of six digits, e.g.
// CP000123.
struct CodeForm {
    const char* table;
    const char* column;
    const char* prefix;
};
// Codes made by the program: prefix and six digits, so that the highest code sorts last.
constexpr CodeForm kCodeForms[] = {{"spinfo", "bianhao", "CP"},  {"khinfo", "编号", "KH"},
                                   {"ghsinfo", "编号", "GHS"},   {"zyinfo", "编号", "ZY"},
                                   {"sptype", "CataID", "T"},    {"item", "bianhao", "SZ"},
                                   {"zhanghao", "bianhao", "ZH"}};

// Messages show only the file's name, not its folder.
QString shownName(const QString& path) {
    return QFileInfo(path).fileName();
}

// Refuses what is not an Access file, or a copy cut off inside a page, before any tool runs.
void checkAccessFile(const QString& path) {
    // An open failure reports Qt's reason. The first 20 bytes must begin with a fixed four-byte
    // signature, followed at offset 4 by one of two 15-character format names; a shorter file is
    // refused too.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ImportError(QStringLiteral("不能读取文件 %1: %2").arg(path, f.errorString()));
    const QByteArray head = f.read(20);
    if (head.size() < 20 || !head.startsWith(QByteArray("\x00\x01\x00\x00", 4)) ||
        (head.mid(4, 15) != "Standard Jet DB" && head.mid(4, 15) != "Standard ACE DB"))
        throw ImportError(
            QStringLiteral("%1 不是 Access 数据库文件 (.mdb), 不能导入").arg(shownName(path)));
}

// E.g. a JET3 file of 6144 bytes is three whole pages and passes. The same size under any other
// version is not a multiple of 4096 and is refused. Anything smaller than two pages is refused as
// well.
void checkWholePages(const QString& path, const QString& version) {
    // A Jet 3 file is made of pages of 2 KiB, later versions of 4 KiB.
    const qint64 page = version == u"JET3" ? 2048 : 4096;
    const qint64 size = QFileInfo(path).size();
    if (size < 2 * page || size % page != 0)
        throw ImportError(
            QStringLiteral("%1 不完整 (%2 字节, 不是整页): 文件可能没有复制完, 不能导入")
                .arg(shownName(path))
                .arg(size));
}

// Returns the name as `names` spells it, so callers can use the exact spelling; the result is
// empty when there is no match.
QString findName(const QStringList& names, const QString& wanted) {
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0) return n;
    return {};
}

// Quotes an SQL identifier, doubling any inner quote: my"t becomes "my""t".
QString quotedName(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The files of a database being built: removed unless the import finished.
class BuildFiles {
  public:
    // Leftovers from an earlier attempt are removed first, so the build starts from nothing. Until
    // done() is called, the destructor removes the files again, so a throw anywhere in the import
    // leaves no partial database behind.
    explicit BuildFiles(QString path) : path_(std::move(path)) { remove(); }
    ~BuildFiles() {
        if (!done_) remove();
    }
    void remove() {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(path_ + QLatin1String(suffix));
    }
    void done() { done_ = true; }
    const QString& path() const { return path_; }

  private:
    QString path_;
    bool done_ = false;
};

// survey must run before build, because build relies on the table list, schema and counts that
// survey fills in. The report and progress callback are held by reference and must outlive the
// importer.
class Importer {
  public:
    Importer(const QString& mdbFile, ImportReport& report, const ImportProgress& progress)
        : tools_(mdbFile), report_(report), progress_(progress) {}

    // Reads the file's catalogue and counts; refuses a file mdbtools reads only partly.
    void survey() {
        // The version is read first because it decides the page size that checkWholePages expects.
        report_.version = tools_.version();
        checkWholePages(report_.source, report_.version);
        fileTables_ = tools_.tables();
        if (fileTables_.isEmpty())
            throw ImportError(
                QStringLiteral("%1 中没有表, 不能导入").arg(shownName(report_.source)));
        schema_ = parseMdbSchema(tools_.schema());
        // Every table the file lists must appear in the schema and have a count. counts_ is keyed
        // by the file's spelling of the name.
        for (const QString& t : fileTables_) {
            if (!schemaTable(t))
                throw ImportError(
                    QStringLiteral("mdb-schema 没有列出表 %1: 文件不完整, 不能导入").arg(t));
            const qint64 n = tools_.count(t);
            counts_.insert(t, n);
        }
    }

    // Order matters. The schema is created, bulk load is switched on and the indexes are dropped
    // (their definitions kept) before any row goes in. The tables are then shaped and loaded, and
    // finish restores the indexes. Each program table the file lacks is reported as new and marks
    // the file as older in shape.
    void build(data::Database& db) {
        data::createSchema(db);
        data::SetBulkLoad(db, true);
        const std::vector<data::IndexDefinition> indexes = data::DropIndexes(db);
        const QStringList programTables = db.tables();
        bool olderShape = false;
        for (const QString& t : programTables)
            if (findName(fileTables_, t).isEmpty()) {
                olderShape = true;
                report_.upgrade << QStringLiteral("新建表 %1 (文件中没有)").arg(t);
            }
        // total counts only the tables the program has, matching the rows that done_ will count.
        qint64 total = 0;
        for (const QString& t : fileTables_) {
            const QString target = findName(programTables, t);
            if (target.isEmpty()) continue;
            total += counts_.value(t);
            // Keeps the program's full definition before KeepOnlyColumns can narrow the table, so
            // that finish can add any still-missing column back with its definition.
            fullDefinitions_.insert(target, data::TableDefinition(db, target));
            QStringList present, missing;
            // Sorts each program column into present (the file has it) or missing.
            for (const QString& c : db.columns(target))
                (schemaTable(t)->column(c) ? present : missing) << c;
            // A table with none of the program's columns (the scratch tables "temp" and
            // "temptable" were never specified) keeps the program's shape; its rows cannot go in.
            if (!missing.isEmpty() && !present.isEmpty()) {
                olderShape = true;
                // The table is cut down to the columns the file has, and the file's rows fill it.
                // The dropped columns come back later through the upgrade or finish. Otherwise the
                // table keeps its shape and is emptied before loading.
                data::KeepOnlyColumns(db, target, present);
            } else {
                // Start-up rows (the permission items) give way to the file's own.
                db.execNative(QStringLiteral("DELETE FROM %1").arg(quotedName(target)));
            }
        }
        total_ = total;
        for (const QString& t : fileTables_) {
            const QString target = findName(programTables, t);
            // A table the program lacks is still listed, with imported false and nothing read or
            // written.
            TableCount count{t, counts_.value(t), 0, 0, !target.isEmpty()};
            if (!target.isEmpty()) importTable(db, t, target, count);
            report_.tables.push_back(count);
        }
        finish(db, indexes, olderShape);
    }

  private:
    // Lookup ignores case. The pointer points into schema_ and stays valid as long as schema_ is
    // not changed, which holds after survey.
    const MdbTable* schemaTable(const QString& name) const {
        for (const MdbTable& t : schema_)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
        return nullptr;
    }

    // The callback returns false to cancel. The throw unwinds out of the import, and BuildFiles
    // then removes the partial database.
    void tick(const QString& table) {
        if (progress_ && !progress_(done_, total_, table))
            throw ImportError(QStringLiteral("导入已取消, 没有写入数据库"));
    }

    struct Target {
        int param = -1;  // index into the insert's parameters; -1: not a column of the program
        ValueKind kind = ValueKind::Text;
        QString name;
        qint64 dropped = 0;  // values left out of a column the program does not have
    };

    // One transaction per table. The reader hands rows to the sink as the export streams in, so a
    // table is never held whole in memory.
    void importTable(data::Database& db, const QString& table, const QString& target,
                     TableCount& count) {
        tick(table);
        QElapsedTimer clock;
        clock.start();
        const bool emptyText = keepsEmptyText(target);
        const MdbTable* source = schemaTable(table);
        std::vector<Target> columns;
        qint64 unplaced = 0;  // rows with no column of the program
        QString insert;
        data::Params params;
        data::Transaction tx(db);
        MdbCsvReader reader;
        reader.setSink([&](const std::vector<CsvField>& row, qint64 number) {
            // The insert is built when the first data row arrives, because the header is known
            // only then. A table with no data rows never builds one.
            if (columns.empty())
                prepare(db, reader.header(), target, source, columns, insert, params);
            const QString where = rowName(reader.header(), row, number);
            bool skip = false;
            std::vector<RowNote> notes;
            // columns was built from the header in field order, and the reader guarantees every
            // row has the header's width, so columns[i] matches row[i].
            for (size_t i = 0; i < row.size() && !skip; ++i) {
                Target& c = columns[i];
                if (c.param < 0) {
                    // Values of columns the program lacks are only counted, and only when they are
                    // not empty.
                    if (!row[i].bytes.isEmpty()) ++c.dropped;
                    continue;
                }
                const Converted v = ConvertField(c.kind, row[i].bytes, emptyText);
                // One value that cannot be converted leaves the whole row out; the reason is
                // reported with the row's name.
                if (!v.error.isEmpty()) {
                    report_.skipped.push_back(
                        {QStringLiteral("值无法转换"), table, where,
                         QStringLiteral("列 %1 的值 \"%2\" %3, 整行未导入")
                             .arg(c.name, QString::fromUtf8(row[i].bytes), v.error)});
                    skip = true;
                    break;
                }
                if (c.kind == ValueKind::Text && HasUnreadableCharacters(v.value.toString()))
                    notes.push_back({QStringLiteral("无法读出的字符"), table, where,
                                     QStringLiteral("列 %1 为 \"%2\": mdbtools 读不出原来的字符, "
                                                    "请核对改正")
                                         .arg(c.name, v.value.toString())});
                if (v.hasTime)
                    notes.push_back({QStringLiteral("日期带时刻"), table, where,
                                     QStringLiteral("列 %1 为 %2, 时刻已保留")
                                         .arg(c.name, v.value.toString())});
                // params is reused from row to row, and each placed column overwrites its own
                // slot.
                params[size_t(c.param)].value = v.value;
            }
            // done_ counts every row read, skipped or not. Progress is checked every 2000 rows
            // (2000, 4000, …), besides once at the start of each table.
            ++done_;
            if (done_ % 2000 == 0) tick(table);
            // An empty params means no header column matched the program's table; such a row is
            // counted as unplaced and left out.
            if (params.empty()) ++unplaced;
            // A row's notes reach the report only once the row has been written.
            if (skip || params.empty()) return;
            db.exec(insert, params);
            ++count.written;
            for (RowNote& n : notes) report_.kept.push_back(std::move(n));
        });
        // A malformed piece stops the export by throwing from inside the callback.
        tools_.exportTable(table, [&](QByteArrayView piece) {
            if (!reader.feed(piece))
                throw ImportError(QStringLiteral("表 %1 的导出数据读不懂 (%2), 不能导入")
                                      .arg(table, reader.error()));
        });
        if (!reader.finish())
            throw ImportError(
                QStringLiteral("表 %1 的导出数据读不懂 (%2), 不能导入").arg(table, reader.error()));
        // The rows read must equal mdb-count. A shortfall means the export stopped early, so the
        // import is refused rather than leaving the table short.
        count.read = reader.rowsRead();
        if (count.read != count.inFile)
            throw ImportError(
                QStringLiteral("表 %1 只读出 %2 行, 文件中应有 %3 行: 文件不完整或已损坏, "
                               "不能导入")
                    .arg(table)
                    .arg(count.read)
                    .arg(count.inFile));
        if (unplaced > 0)
            report_.skipped.push_back(
                {QStringLiteral("列不属于本程序"), table, QStringLiteral("全表"),
                 QStringLiteral("%1 行没有一列属于本程序, 未导入").arg(unplaced)});
        for (const Target& c : columns)
            if (c.dropped > 0)
                report_.skipped.push_back({QStringLiteral("列不属于本程序"), table,
                                           QStringLiteral("列 %1").arg(c.name),
                                           QStringLiteral("%1 个非空值未导入").arg(c.dropped)});
        // Commits only after every check on this table has passed.
        tx.commit();
        count.elapsedMs = clock.elapsed();
    }

    // Each header column, in order, gets a Target. It becomes a parameter only when the program's
    // table declares a column of that name (case ignored) and the file's type is not binary. E.g.
    // for a header (A, B, C) with C binary, the result is INSERT INTO [t] ([A],[B]) VALUES
    // (:p0,:p1), and C keeps param -1.
    void prepare(data::Database& db, const QStringList& header, const QString& target,
                 const MdbTable* source, std::vector<Target>& columns, QString& insert,
                 data::Params& params) {
        const data::ResultSet declared = db.queryNative(
            QStringLiteral("SELECT name, type FROM pragma_table_info(:t)"), {{"t", target}});
        QStringList names, values;
        for (const QString& h : header) {
            Target c;
            c.name = h;
            // from is null when the schema lacks the column; then only the declared type decides.
            const MdbColumn* from = source->column(h);
            for (int r = 0; r < declared.rowCount(); ++r) {
                if (declared.text(r, 0).compare(h, Qt::CaseInsensitive) != 0) continue;
                // Binary columns come out empty (-b strip): no column of the program holds one.
                if (from && isBinaryType(from->type)) break;
                c.param = int(params.size());
                c.kind = KindOfDeclaredType(declared.text(r, 1));
                names << u'[' + declared.text(r, 0) + u']';
                values << QStringLiteral(":p%1").arg(c.param);
                params.emplace_back(QStringLiteral("p%1").arg(c.param), QVariant());
            }
            columns.push_back(c);
        }
        insert = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                     .arg(target, names.join(u','), values.join(u','));
    }

    // E.g. "第 12 行 (bianhao=CP000012)". When the first field is empty, only the row number is
    // given.
    static QString rowName(const QStringList& header, const std::vector<CsvField>& row,
                           qint64 number) {
        QString name = QStringLiteral("第 %1 行").arg(number);
        if (!header.isEmpty() && !row.empty() && !row[0].bytes.isEmpty())
            name += QStringLiteral(" (%1=%2)").arg(header[0], QString::fromUtf8(row[0].bytes));
        return name;
    }

    // Indexes that RestoreIndexes cannot put back yet go into pending. Those it lists in madePlain
    // are later searched for duplicate keys.
    void finish(data::Database& db, const std::vector<data::IndexDefinition>& indexes,
                bool olderShape) {
        std::vector<data::IndexDefinition> pending, madePlain;
        data::RestoreIndexes(db, indexes, &pending, &madePlain);
        // The upgrade's statements are reported only for a file of older shape, and only those
        // that add a column, create a table or update rows.
        data::TDBUPdate upgrade(db, [&](const QString& statement) {
            static const QRegularExpression added(
                QStringLiteral("^\\s*(ALTER\\s+TABLE\\s+\\S+\\s+ADD\\s|CREATE\\s+TABLE|update\\s)"),
                QRegularExpression::CaseInsensitiveOption);
            if (olderShape && added.match(statement).hasMatch()) report_.upgrade << statement;
        });
        upgrade.run();
        // Columns the file lacks and no upgrade step adds: empty, with their definitions.
        for (auto it = fullDefinitions_.cbegin(); it != fullDefinitions_.cend(); ++it)
            for (const data::ColumnDefinition& c : it.value())
                if (!c.name.isEmpty() && !db.hasColumn(it.key(), c.name)) {
                    data::AddColumn(db, it.key(), c);
                    report_.upgrade << QStringLiteral("补上列 %1.%2 (文件中没有, 值为空)")
                                           .arg(it.key(), c.name);
                }
        // The second pass restores the pending indexes now that their columns exist. madePlain
        // collects entries from both passes.
        data::RestoreIndexes(db, pending, nullptr, &madePlain);
        for (const data::IndexDefinition& index : madePlain) reportDuplicates(db, index);

        const int hashed = users::HashPlainTextPasswords(db);
        if (hashed > 0)
            report_.notes << QStringLiteral(
                                 "%1 个用户的密码原来是明文, 已改为散列保存; 登录仍用原来的密码")
                                 .arg(hashed);
        // These checks run on the finished data and add only report lines. The note below is added
        // on every import.
        checkCodes(db);
        checkUnsettled(db);
        checkProducts(db);
        checkStock(db);
        report_.notes << QStringLiteral(
            "mdbtools 分不出空文本和空值 (NULL): "
            "产品、客户、供货商、职员、本单位和用户资料中的空字段"
            "按空文本导入, 其他表中的按空值导入");
        // Bulk load is switched off only at the end, after the indexes and the upgrade.
        data::SetBulkLoad(db, false);
    }

    // Takes the column list between the first parentheses of the index's SQL and groups by it.
    // Each key that more than one row uses is reported with its row count.
    void reportDuplicates(data::Database& db, const data::IndexDefinition& index) {
        static const QRegularExpression columnList(QStringLiteral("\\(([^)]*)\\)"));
        const QString columns = columnList.match(index.sql).captured(1);
        const data::ResultSet rs = db.queryNative(
            QStringLiteral("SELECT %1, count(*) FROM %2 GROUP BY %1 HAVING count(*) > 1")
                .arg(columns, quotedName(index.table)));
        for (int r = 0; r < rs.rowCount(); ++r)
            report_.kept.push_back({QStringLiteral("编号重复"), index.table,
                                    QStringLiteral("%1=%2").arg(columns, rs.text(r, 0)),
                                    QStringLiteral("有 %1 行用同一个编号").arg(rs.text(r, 1))});
    }

    // Only tables the file had are checked. The pattern is case-sensitive, so "CP12" and
    // "cp000001" are both reported, while "CP000001" passes.
    void checkCodes(data::Database& db) {
        for (const CodeForm& f : kCodeForms) {
            const QString table = QString::fromUtf8(f.table), column = QString::fromUtf8(f.column);
            if (!counts_.contains(findName(fileTables_, table))) continue;
            const QRegularExpression form(
                QStringLiteral("^%1[0-9]{6}$").arg(QString::fromUtf8(f.prefix)));
            const data::ResultSet rs =
                db.query(QStringLiteral("select [%1] from [%2]").arg(column, table));
            for (int r = 0; r < rs.rowCount(); ++r) {
                const QString code = rs.text(r, 0);
                if (form.match(code).hasMatch()) continue;
                report_.kept.push_back(
                    {QStringLiteral("编号格式"), table, QStringLiteral("%1=%2").arg(column, code),
                     QStringLiteral("不是 %1 加 6 位数字; 程序按最大编号编新号, 请改成这个格式")
                         .arg(QString::fromUtf8(f.prefix))});
            }
        }
    }

    // A sales document whose number-holding row (no product, no date) is still there was never
    // settled: the old program was stopped while it was open. The program cancels such a
    // document when it opens the database, giving its goods back to stock.
    void checkUnsettled(data::Database& db) {
        // A number-holding row has neither product nor date; only document numbers beginning "SF"
        // are looked at.
        const data::ResultSet open = db.query(
            QStringLiteral("select distinct luishuihao from xf where chanpinbianhao is null and "
                           "riqi is null and luishuihao like :sf order by luishuihao"),
            {{"sf", QStringLiteral("SF%")}});
        for (int r = 0; r < open.rowCount(); ++r)
            report_.kept.push_back(
                {QStringLiteral("未结算的单据"), QStringLiteral("xf"),
                 QStringLiteral("luishuihao=%1").arg(open.text(r, 0)),
                 QStringLiteral(
                     "旧程序中断时没有结算; 本程序打开这个数据库时会取消它, 商品退回库存")});
    }

    // Rows are grouped by product and document, so each note gives the count of rows for one
    // document.
    void checkProducts(data::Database& db) {
        const data::ResultSet xf = db.query(QStringLiteral(
            "select chanpinbianhao, luishuihao, count(*) as n from xf where chanpinbianhao is not "
            "null and not exists (select 1 from spinfo where spinfo.bianhao = xf.chanpinbianhao) "
            "group by chanpinbianhao, luishuihao order by luishuihao"));
        for (int r = 0; r < xf.rowCount(); ++r)
            report_.kept.push_back({QStringLiteral("产品不存在"), QStringLiteral("xf"),
                                    QStringLiteral("luishuihao=%1").arg(xf.text(r, 1)),
                                    QStringLiteral("%1 行指向不在产品资料中的产品 %2")
                                        .arg(xf.text(r, 2), xf.text(r, 0))});
        const data::ResultSet inout = db.query(QStringLiteral(
            "select cpbh, liushuihao, count(*) as n from inout where cpbh is not null and not "
            "exists (select 1 from spinfo where spinfo.bianhao = inout.cpbh) group by cpbh, "
            "liushuihao order by liushuihao"));
        for (int r = 0; r < inout.rowCount(); ++r)
            report_.kept.push_back({QStringLiteral("产品不存在"), QStringLiteral("inout"),
                                    QStringLiteral("liushuihao=%1").arg(inout.text(r, 1)),
                                    QStringLiteral("%1 行指向不在产品资料中的产品 %2")
                                        .arg(inout.text(r, 2), inout.text(r, 0))});
    }

    // Stock should be purchases less purchase returns less sales (returns are negative sales).
    void checkStock(data::Database& db) {
        // Codes are case-folded so that movements and stock rows meet whatever the case. E.g.
        // purchases 10, returns 2 and sales 5 make an expected stock of 3. A product with no
        // movements is expected to have 0.
        QHash<QString, qint64> moved;
        const data::ResultSet in = db.query(QStringLiteral(
            "select cpbh, sum(iif(leibei='进货', shuliang, iif(leibei='退货', -shuliang, 0))) as n "
            "from inout where cpbh is not null group by cpbh"));
        for (int r = 0; r < in.rowCount(); ++r)
            moved[in.text(r, 0).toCaseFolded()] += in.integer(r, 1);
        const data::ResultSet out = db.query(QStringLiteral(
            "select chanpinbianhao, sum(xiaoshoushuliang) as n from xf where chanpinbianhao is "
            "not null group by chanpinbianhao"));
        for (int r = 0; r < out.rowCount(); ++r)
            moved[out.text(r, 0).toCaseFolded()] -= out.integer(r, 1);
        const data::ResultSet stock =
            db.query(QStringLiteral("select bianhao, kucun from spinfo order by bianhao"));
        for (int r = 0; r < stock.rowCount(); ++r) {
            const qint64 expected = moved.value(stock.text(r, 0).toCaseFolded());
            if (stock.integer(r, 1) == expected) continue;
            report_.kept.push_back({QStringLiteral("库存不符"), QStringLiteral("spinfo"),
                                    QStringLiteral("bianhao=%1").arg(stock.text(r, 0)),
                                    QStringLiteral("库存 %1, 按进货、退货和销售记录应为 %2")
                                        .arg(stock.text(r, 1))
                                        .arg(expected)});
        }
    }

    MdbTools tools_;
    ImportReport& report_;
    const ImportProgress& progress_;
    QStringList fileTables_;
    std::vector<MdbTable> schema_;
    // Keyed by the file's spelling of each table name.
    QHash<QString, qint64> counts_;
    // Keyed by the program's spelling of each table name.
    QHash<QString, std::vector<data::ColumnDefinition>> fullDefinitions_;
    qint64 total_ = 0;
    // done_ counts rows handed on across all tables; total_ is the sum of mdb-count over the
    // imported tables.
    qint64 done_ = 0;
};

// Moves the finished database into place; a database it replaces is kept under another name,
// with its journal files, so that it stays whole.
QString moveIntoPlace(const QString& built, const QString& target, bool replace) {
    // The old database is kept as target + ".before-import-" + the current time. If that name is
    // taken, "-2", "-3" and so on are appended until it is free.
    QString keptAs;
    if (QFileInfo::exists(target)) {
        if (!replace) throw ImportError(TargetExistsText.arg(target));
        const QString stem =
            target + QStringLiteral(".before-import-") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        keptAs = stem;
        for (int n = 2; QFileInfo::exists(keptAs); ++n)
            keptAs = stem + QStringLiteral("-%1").arg(n);
        // The journal files are renamed before the main file, each with the same suffix on the
        // kept name. A rename that fails stops the import.
        for (const char* suffix : {"-wal", "-shm", ""}) {
            const QString from = target + QLatin1String(suffix);
            if (QFileInfo::exists(from) && !QFile::rename(from, keptAs + QLatin1String(suffix)))
                throw ImportError(QStringLiteral("不能把原来的数据库改名保留: %1").arg(from));
        }
    }
    // If the new file cannot be moved into place, the kept files are renamed back, so the old
    // database is where it was.
    if (!QFile::rename(built, target)) {
        if (!keptAs.isEmpty())
            for (const char* suffix : {"", "-wal", "-shm"})
                QFile::rename(keptAs + QLatin1String(suffix), target + QLatin1String(suffix));
        throw ImportError(QStringLiteral("不能把新数据库放到 %1").arg(target));
    }
    // The renames reach the disk with the folder's own entry.
    const int folder =
        ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY);
    // A folder that cannot be opened goes without the sync; the import still succeeds.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return keptAs;
}

}  // namespace

// The cheap checks come first: the source exists, it is not the target, an existing target is
// allowed only with replace, and the file is an Access file. Then come survey, the build under
// target + ".importing", and the move into place.
ImportReport ImportMdb(const QString& mdbFile, const QString& target, bool replace,
                       const ImportProgress& progress) {
    ImportReport report;
    const QFileInfo source(mdbFile);
    report.source = source.absoluteFilePath();
    report.target = QFileInfo(target).absoluteFilePath();
    if (!source.isFile()) throw ImportError(QStringLiteral("找不到文件: %1").arg(mdbFile));
    // A target that does not exist has an empty canonical path, while the existing source never
    // does, so only a real same-file case matches.
    if (source.canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        throw ImportError(QStringLiteral("新数据库不能写在要导入的文件上"));
    if (QFileInfo::exists(target) && !replace) throw ImportError(TargetExistsText.arg(target));
    checkAccessFile(report.source);

    Importer importer(report.source, report, progress);
    importer.survey();

    if (!QDir().mkpath(QFileInfo(report.target).absolutePath()))
        throw ImportError(
            QStringLiteral("不能创建文件夹 %1").arg(QFileInfo(report.target).absolutePath()));
    // Any throw from here until done() removes the .importing files when `files` goes out of
    // scope.
    BuildFiles files(report.target + QStringLiteral(".importing"));
    {
        // The database lives in its own scope, so it is closed before the built file is renamed.
        data::Database db;
        db.open(files.path(), true);
        importer.build(db);
        db.close();
    }
    report.replacedKeptAs = moveIntoPlace(files.path(), report.target, replace);
    files.done();
    return report;
}

}  // namespace importing
