// The statistics reports from a shell.
#include "cli/report_command.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>
#include <cstring>

#include "app/company_details.h"
#include "data/database.h"
#include "data/shop_folder.h"
#include "reports/engine/list_report.h"
#include "reports/report_catalog.h"

namespace cli {

const char* const kReportUsage =
    "  report --list                                     the reports and what they need\n"
    "  report NAME [--home DIR | --db FILE] [--from YYYY-MM-DD --to YYYY-MM-DD]\n"
    "         [--top10] [--code CODE] [--group G] [--year Y] [--format csv|pdf] [--out FILE]\n"
    "                                                    one statistics report as CSV (UTF-8,\n"
    "                                                    header row) or as its printout in PDF\n";

namespace {

// Thrown by the parsing and checking steps; runReportCommand turns it into a message and exit 2,
// while SqlError passes on to the caller.
struct UsageError {
    QString text;
};

void print(std::FILE* stream, const QString& text) {
    // Written with an explicit byte count, so the whole text goes out even if it holds a NUL.
    const QByteArray bytes = (text + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

struct Options {
    QString name, home, dbFile, code, format = QStringLiteral("csv"), out;
    QDate from, to;
    bool top10 = false;
    // Optional, so checkFits can tell whether --group or --year was given at all.
    std::optional<reports::ProfitGrouping> grouping;
    std::optional<int> year;
};

QDate parseDate(const QString& option, const QString& text) {
    const QDate d = QDate::fromString(text, Qt::ISODate);
    // The length test demands the exact ten-character YYYY-MM-DD form; any text of another length
    // is refused even where Qt parses a date from it.
    if (!d.isValid() || text.size() != 10)
        throw UsageError{QStringLiteral("%1 is not a date (YYYY-MM-DD): %2").arg(option, text)};
    return d;
}

Options parse(const QStringList& args) {
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        // A bare argument is the report name; a second one is an error.
        if (!a.startsWith(QLatin1String("--"))) {
            if (!o.name.isEmpty()) throw UsageError{QStringLiteral("one report at a time: ") + a};
            o.name = a;
            continue;
        }
        if (a == u"--top10") {
            o.top10 = true;
            continue;
        }
        // Every option but --top10 takes the next argument as its value, even one starting with
        // "--": "--code --top10" sets the code to "--top10".
        if (i + 1 >= args.size()) throw UsageError{QStringLiteral("%1 needs a value").arg(a)};
        const QString v = args[++i];
        if (a == u"--home") {
            o.home = v;
        } else if (a == u"--db") {
            o.dbFile = v;
        } else if (a == u"--from") {
            o.from = parseDate(a, v);
        } else if (a == u"--to") {
            o.to = parseDate(a, v);
        } else if (a == u"--code") {
            o.code = v;
        } else if (a == u"--group") {
            o.grouping = reports::ProfitGroupingFromText(v);
            if (!o.grouping)
                throw UsageError{QStringLiteral("unknown group (customer, product, category, "
                                                "date, staff): ") +
                                 v};
        } else if (a == u"--year") {
            bool ok = false;
            const int y = v.toInt(&ok);
            // Accepts 1900 to 9999 inclusive.
            if (!ok || y < 1900 || y > 9999) throw UsageError{QStringLiteral("not a year: ") + v};
            o.year = y;
        } else if (a == u"--format") {
            if (v != u"csv" && v != u"pdf")
                throw UsageError{QStringLiteral("format must be csv or pdf: ") + v};
            o.format = v;
        } else if (a == u"--out") {
            o.out = v;
        } else {
            throw UsageError{QStringLiteral("unknown option: ") + a};
        }
    }
    // The period is given as both dates or neither; equal dates are allowed and make a one-day
    // period.
    if (o.from.isValid() != o.to.isValid())
        throw UsageError{QStringLiteral("--from and --to go together")};
    if (o.from.isValid() && o.to < o.from)
        throw UsageError{QStringLiteral("--to is before --from")};
    return o;
}

// Compares the options with what the catalog entry declares it takes; the checks run in order, so
// the first failing one gives the message.
void checkFits(const Options& o, const reports::CatalogEntry& e) {
    if (e.takesCode && o.code.isEmpty())
        throw UsageError{QStringLiteral("%1 needs --code").arg(e.name)};
    if (!e.takesCode && !o.code.isEmpty())
        throw UsageError{QStringLiteral("%1 takes no --code").arg(e.name)};
    if (o.top10 && !e.takesTop10) throw UsageError{QStringLiteral("%1 has no top 10").arg(e.name)};
    if ((o.grouping || o.year) && !e.takesGroup)
        throw UsageError{QStringLiteral("%1 takes no --group or --year").arg(e.name)};
    // --year and --group each need takesGroup, but they exclude each other.
    if (o.year && o.grouping)
        throw UsageError{QStringLiteral("--year shows months: no --group with it")};
    // A PDF goes only to a file; CSV without --out goes to standard output.
    if (o.format == u"pdf" && o.out.isEmpty())
        throw UsageError{QStringLiteral("a PDF needs --out FILE")};
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
QString csvField(const QString& text) {
    // For example abc stays as it is, while a"b becomes "a""b", with the quote doubled and the
    // whole field quoted.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QByteArray csv(const reports::CatalogReport& r) {
    QStringList columns;
    for (const QString& f : r.fields) columns << csvField(f);
    QStringList header;
    for (const QString& t : r.titles) header << csvField(t);
    QString text = header.join(u',') + QStringLiteral("\r\n");
    std::vector<int> index;
    // Each field's column is looked up once; a field missing from the rows (index -1) gives an
    // empty cell, so every row has as many cells as there are fields.
    for (const QString& f : r.fields) index.push_back(r.rows.columnIndex(f));
    for (int row = 0; row < r.rows.rowCount(); ++row) {
        QStringList cells;
        for (const int c : index) cells << (c < 0 ? QString() : csvField(r.rows.text(row, c)));
        // Rows end in CRLF, like the header line.
        text += cells.join(u',') + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

void writeOut(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        return;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was; the failure is raised as SqlError and leaves the
    // command like a database error.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw data::SqlError(QStringLiteral("无法写入文件 %1: %2").arg(path, file.errorString()));
}

int list() {
    // One tab-separated line per report: name, caption and the options it needs, with optional
    // ones in brackets.
    for (const reports::CatalogEntry& e : reports::StatisticsCatalog()) {
        QStringList needs;
        if (e.takesCode) needs << QStringLiteral("--code");
        if (e.takesTop10) needs << QStringLiteral("[--top10]");
        if (e.takesGroup) needs << QStringLiteral("[--group G | --year Y]");
        print(stdout, QStringLiteral("%1\t%2\t%3").arg(e.name, e.caption, needs.join(u' ')));
    }
    return 0;
}

int run(const QStringList& args) {
    // --list works only as the sole argument; together with anything else parse rejects it as an
    // unknown option.
    if (args == QStringList{QStringLiteral("--list")}) return list();
    const Options o = parse(args);
    if (o.name.isEmpty())
        throw UsageError{QStringLiteral("report needs a NAME (report --list names them)")};
    const reports::CatalogEntry* entry = reports::FindCatalogEntry(o.name);
    if (!entry) throw UsageError{QStringLiteral("unknown report: %1").arg(o.name)};
    checkFits(o, *entry);

    const QString home = data::shopHome(o.home);
    // With --db the file comes from there, but home is still resolved from --home or the default,
    // because it is used below to find the templates.
    const QString path = o.dbFile.isEmpty() ? data::shopDatabasePath(home) : o.dbFile;
    if (!QFileInfo::exists(path))
        throw data::SqlError(QStringLiteral("数据库文件不存在: %1").arg(path));
    data::Database db;
    db.open(path);
    reports::CatalogQuery query;
    // parse guarantees both dates are valid whenever from is valid.
    if (o.from.isValid()) query.period = reports::Period{o.from, o.to};
    query.top10 = o.top10;
    query.code = o.code;
    // Customer is the grouping when no --group was given.
    query.grouping = o.grouping.value_or(reports::ProfitGrouping::Customer);
    query.year = o.year;
    reports::CatalogReport r = reports::RunCatalogReport(db, *entry, query);
    if (o.format == u"csv") {
        writeOut(o.out, csv(r));
        return 0;
    }
    reports::Report report;
    // A shop folder without its templates (a --db of another folder) prints with the shipped ones.
    const QString templates =
        QFileInfo::exists(home + u'/' + r.texts.reportTemplate) ? home : QStringLiteral(":/shop");
    // The report's own heading, when it has one, replaces the company name read from the database.
    const QString company = r.heading.value_or(app::ReadCompanyDetails(db).name);
    // A failure in either filling the report or exporting the PDF is raised with the report's
    // error text; the rows are moved into the report, so r.rows is not used afterwards.
    if (!reports::FillListReport(report, templates, r.texts, company,
                                 reports::RangeText(r.printedPeriod), std::move(r.rows)) ||
        !report.exportPdf(o.out))
        throw data::SqlError(report.errorText());
    return 0;
}

}  // namespace

namespace {

// A cron job mails whatever lands on stderr: the GUI application's note that it chose a runtime
// folder of its own is no news for the shop.
QtMessageHandler previousHandler = nullptr;

void quietRuntimeNote(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only this one note is dropped; every other message goes to the previous handler or, when
    // there was none, is formatted onto stderr.
    if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    if (previousHandler) {
        previousHandler(type, context, text);
        return;
    }
    print(stderr, qFormatLogMessage(type, context, text));
}

}  // namespace

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
    bool pdf = false;
    // Scans the raw argv from index 2, past the program and command names, for the pair "--format
    // pdf", because the application object has to be chosen before Qt has parsed anything.
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--format") == 0 && std::strcmp(argv[i + 1], "pdf") == 0)
            pdf = true;
    // An existing QT_QPA_PLATFORM setting is left as it is; only an unset or empty one becomes
    // offscreen.
    if (argc > 1 && std::strcmp(argv[1], "report") == 0 && pdf) {
        // Cron has no display: the fonts come from the offscreen platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        // Installed before the application is built, so messages from its start-up pass through
        // the filter too.
        previousHandler = qInstallMessageHandler(quietRuntimeNote);
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

int runReportCommand(const QStringList& args) {
    try {
        // Only usage errors are caught here; SqlError leaves to the caller, as the header states.
        return run(args);
    } catch (const UsageError& e) {
        print(stderr, QStringLiteral("inkstone-cli: %1 (see inkstone-cli --help)").arg(e.text));
        return 2;
    }
}

}  // namespace cli
