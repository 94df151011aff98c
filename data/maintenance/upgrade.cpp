// The upgrade's steps and the statements they run.
#include "data/maintenance/upgrade.h"

#include <QFile>
#include <QRegularExpression>

#include "data/stock.h"

// Registers the resources compiled as "data" so that ":/data/schema.sql" can be opened;
// Q_INIT_RESOURCE cannot be used inside a namespace, so it is called from file scope.
static void initUpgradeResources() {
    Q_INIT_RESOURCE(data);
}

namespace data {

namespace {

// Spaces and case are ignored, so "decimal(12, 4)" and "DECIMAL(12,4)" count as the same type.
QString normalisedType(QString type) {
    return type.remove(u' ').toUpper();
}

// The step's name is "add table.column"; the strings are converted once and captured by value, so
// the step holds its own copies.
UpgradeStep addColumn(const char* table, const char* column, const char* type) {
    const QString t = QString::fromUtf8(table), c = QString::fromUtf8(column),
                  ty = QString::fromUtf8(type);
    return {QStringLiteral("add %1.%2").arg(t, c),
            [t, c, ty](TDBUPdate& u) { u.addColumn(t, c, ty); }};
}

UpgradeStep alterColumn(const char* table, const char* column, const char* type) {
    const QString t = QString::fromUtf8(table), c = QString::fromUtf8(column),
                  ty = QString::fromUtf8(type);
    return {QStringLiteral("alter %1.%2").arg(t, c),
            [t, c, ty](TDBUPdate& u) { u.alterColumn(t, c, ty); }};
}

// A column that existing rows need a value in: set only when the column was added now.
UpgradeStep addColumnAndFill(const char* table, const char* column, const char* type,
                             const char* fill) {
    const QString t = QString::fromUtf8(table), c = QString::fromUtf8(column),
                  ty = QString::fromUtf8(type), f = QString::fromUtf8(fill);
    // The fill runs only when addColumn returns true; on a database that already had the column,
    // existing values are left alone.
    return {QStringLiteral("add %1.%2").arg(t, c), [t, c, ty, f](TDBUPdate& u) {
                if (u.addColumn(t, c, ty)) u.execute(f);
            }};
}

// The table name is checked first, so a database that already has the table skips its DDL.
UpgradeStep createTable(const char* table, const char* ddl) {
    const QString t = QString::fromUtf8(table), d = QString::fromUtf8(ddl);
    return {QStringLiteral("create %1").arg(t), [t, d](TDBUPdate& u) {
                if (!u.tableExists(t)) u.execute(d);
            }};
}

// No check of its own: the statement runs on every upgrade.
UpgradeStep always(const char* name, const char* statement) {
    const QString s = QString::fromUtf8(statement);
    return {QString::fromUtf8(name), [s](TDBUPdate& u) { u.execute(s); }};
}

// Looks the name up across all tables, without regard to case.
bool indexExists(Database& db, const QString& name) {
    return !db.queryNative(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'index' AND "
                                          "name = :n COLLATE NOCASE"),
                           {{"n", name}})
                .isEmpty();
}

// The indexes of a new database that an older one lacks: created where their table has the
// columns. A unique index that existing duplicates prevent is made as a plain one, so that the
// lists still find their rows quickly.
void createMissingIndexes(TDBUPdate& u) {
    initUpgradeResources();
    QFile f(QStringLiteral(":/data/schema.sql"));
    if (!f.open(QIODevice::ReadOnly)) throw SqlError(QStringLiteral("程序缺少资源: schema.sql"));
    // Matches a one-line CREATE [UNIQUE] INDEX name ON table (columns) with an optional WHERE
    // clause. Captures: 1 UNIQUE, 2 the index name, 3 the table, 4 the column list.
    static const QRegularExpression form(
        QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)\\s*\\(([^)]*)\\)("
                       "\\s+WHERE\\s+.*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    Database& db = u.database();
    // Tables, comments and other statements in the file fail the pattern and are passed over.
    for (QString statement : QString::fromUtf8(f.readAll()).split(u';')) {
        QStringList lines;
        // Lines starting with "--" are dropped and the rest joined with spaces, so a statement
        // over several lines matches the pattern's ^ and $ as one line.
        for (const QString& line : statement.split(u'\n'))
            if (!line.trimmed().startsWith(QLatin1String("--"))) lines << line.trimmed();
        statement = lines.join(u' ').trimmed();
        const auto m = form.match(statement);
        if (!m.hasMatch() || indexExists(db, m.captured(2)) || !db.hasTable(m.captured(3)))
            continue;
        bool columnsThere = true;
        // Every name in the list, with its quotes removed, must be a column of the table;
        // otherwise the index goes back to later versions of the database untouched.
        for (QString column : m.captured(4).split(u',')) {
            column = column.trimmed().remove(u'"');
            columnsThere = columnsThere && db.hasColumn(m.captured(3), column);
        }
        if (!columnsThere) continue;
        if (m.captured(1).isEmpty()) {
            u.executeNative(statement);
            continue;
        }
        // The unique build runs in its own Transaction. When duplicates make it fail, the same
        // statement runs without UNIQUE: "CREATE UNIQUE INDEX ix ON t(a)" becomes "CREATE INDEX ix
        // ON t(a)".
        try {
            Transaction unique(db);
            u.executeNative(statement);
            unique.commit();
        } catch (const SqlError&) {
            u.executeNative(QString(statement).remove(QRegularExpression(
                QStringLiteral("UNIQUE\\s+"), QRegularExpression::CaseInsensitiveOption)));
        }
    }
}

// The order matters. The spinfo Discount and PosDiscount columns are added before they are
// altered, and the indexes come after every table and column they may cover. The average prices
// are filled last.
std::vector<UpgradeStep> buildSteps() {
    return {
        addColumn("gongshizijin", "zhanghaobianhao", "varchar(50)"),
        addColumn("xf", "weixiufei", "Integer"),
        addColumn("xf", "weixiuxiangmu", "varchar(50)"),
        addColumn("xf", "weixiubeizhu", "varchar(50)"),
        addColumn("xf", "AvgPrice", "currency"),
        addColumn("xf", "posGroupID", "Integer"),
        addColumn("xf", "posDiscount", "decimal(12,4)"),
        addColumn("spInfo", "Discount", "decimal(12,4)"),
        addColumn("spInfo", "PosDiscount", "decimal(12,4)"),
        addColumn("InOut", "OverDueDate", "DateTime"),
        addColumn("UserUnit", "Address", "varchar(50)"),
        addColumn("UserUnit", "Phone", "varchar(50)"),
        addColumn("UserUnit", "Contact", "varchar(50)"),
        // The supplier code of a sales line: never written, read by the supplier deletion check.
        addColumn("xf", "ghsbianhao", "varchar(50)"),
        alterColumn("spinfo", "Discount", "decimal(12,4)"),
        alterColumn("spinfo", "posDiscount", "decimal(12,4)"),
        alterColumn("xf", "posDiscount", "decimal(12,4)"),
        addColumnAndFill("spinfo", "bottom2", "Integer",
                         "update spinfo set bottom2 = 0 where bottom2 is null"),
        addColumnAndFill("spinfo", "top2", "Integer",
                         "update spinfo set top2 = 1000000 where top2 is null"),
        addColumnAndFill("spinfo", "AvgPrice", "currency",
                         "update spInfo SET AvgPrice = IIF(jinjia Is NULL, 0, JinJia) WHere "
                         "AvgPrice is NULL "),
        createTable("chanpinpic",
                    "CREATE TABLE chanpinpic ([编号] counter, [bianhao] varchar(50), [pic] "
                    "varchar(200),  CONSTRAINT [idxPri] PRIMARY KEY ([编号]))"),
        createTable("zhanghao",
                    "CREATE TABLE zhanghao ([编号] counter, [bianhao] varchar(50), [itemname] "
                    "varchar(50),  CONSTRAINT [idxPri] PRIMARY KEY ([编号]))"),
        createTable("SpJianGe",
                    "Create Table SpJianGe(ID Counter, GoodsID varchar(50), price Currency, Notes "
                    "varchar(50), CONSTRAINT [idxPri] PRIMARY KEY (ID))"),
        createTable(
            "temp_Kh_ShouZhi",
            "Create Table temp_Kh_ShouZhi (        ID counter, OpDate dateTime,         "
            "YiFu Currency, ShiShou currency,        CONSTRAINT [idxPRi] PRIMARY KEY (ID) )"),
        createTable(
            "PosSetting",
            "  CREATE TABLE PosSetting(          ID IDENTITY(10, 2) CONSTRAINT PK_Idx "
            "PRIMARY KEY,         CataType varchar(50),          ColIndex   Integer,          "
            "Title   varchar(20),          Field  varchar(30),          Width Integer,          "
            "Align Integer         ) "),
        createTable(
            "PosCustomer",
            "  CREATE TABLE PosCustomer(          ID Integer,          Name   varchar(20),    "
            "      IsUsed  Bit default 0,           InsDate Datetime default Date())  "),
        createTable(
            "PosDiscountSetting",
            "  CREATE TABLE PosDiscountSetting(           ID Identity(1,1) constraint pk_Idx "
            "Primary Key,          MinMoney Money,          MaxMoney Money,          Discount "
            "Decimal(10, 2),          Notes varchar(100)) "),
        always("fill xf.weixiufei", "update xf set weixiufei = 0 where weixiufei is null"),
        always("alter xf.posDiscount to double",
               "ALTER TABLE xf ALTER COLUMN posDiscount Double default 0"),
        {QStringLiteral("indexes"), createMissingIndexes},
        // Not logged: the service runs its own statements.
        {QStringLiteral("fill missing average prices"),
         [](TDBUPdate& u) { FillMissingAveragePrices(u.database()); }},
    };
}

}  // namespace

// For a table that already has "AvgPrice" under any case, nothing runs and false is returned;
// otherwise the ALTER goes through execute and is logged.
bool TDBUPdate::addColumn(const QString& table, const QString& column, const QString& type) {
    if (db_.hasColumn(table, column)) return false;
    execute(QStringLiteral(" ALTER TABLE %1 ADD %2 %3 ").arg(table, column, type));
    return true;
}

void TDBUPdate::alterColumn(const QString& table, const QString& column, const QString& type) {
    // Reads the declared type from the table's column list; a missing column gives an empty result
    // and nothing happens.
    const ResultSet declared = db_.queryNative(
        QStringLiteral("SELECT type FROM pragma_table_info(:t) WHERE name = :c COLLATE NOCASE"),
        {{"t", table}, {"c", column}});
    if (declared.isEmpty() || normalisedType(declared.text(0, 0)) == normalisedType(type)) return;
    // Runs through db_.exec directly rather than execute, so the change never reaches the log.
    db_.exec(QStringLiteral(" ALTER TABLE %1 ALTER COLUMN %2 %3 ").arg(table, column, type));
}

bool TDBUPdate::tableExists(const QString& name) {
    return db_.hasTable(name);
}

void TDBUPdate::execute(const QString& statement) {
    db_.exec(statement);
    if (log_) log_(statement);
}

void TDBUPdate::executeNative(const QString& statement) {
    db_.execNative(statement);
    if (log_) log_(statement);
}

void TDBUPdate::run() {
    // The version is read before the transaction starts, so a database from a newer program is
    // refused without anything being opened or changed.
    const int version = db_.queryNative(QStringLiteral("PRAGMA user_version")).value(0, 0).toInt();
    if (version > SchemaVersion)
        throw SqlError(QStringLiteral("数据库来自新版本的程序 (数据库版本 %1)，本程序不能升级它。")
                           .arg(version));
    Transaction tx(db_);
    for (const UpgradeStep& step : UpgradeSteps()) step.apply(*this);
    // The version is written inside the same transaction as the steps, so it commits only together
    // with them.
    db_.execNative(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
    tx.commit();
}

const std::vector<UpgradeStep>& UpgradeSteps() {
    // Built once, on the first call; later calls return the same list.
    static const std::vector<UpgradeStep> steps = buildSteps();
    return steps;
}

}  // namespace data
