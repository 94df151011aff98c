// inkstone-cli: shop administration from a shell (create, query, numbering, text helpers).
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

#include "cli/import_command.h"
#include "cli/maintenance_commands.h"
#include "cli/receipt_command.h"
#include "cli/report_command.h"
#include "data/codes.h"
#include "data/database.h"
#include "data/pinyin/amount_in_words.h"
#include "data/pinyin/pinyin.h"
#include "data/shop_folder.h"

namespace {

// Thrown for bad command lines; main turns it into exit code 2 with a pointer to --help.
struct Usage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes a line with its full length: a NUL inside a value must not cut it short.
void out(const QString& text) {
    const QByteArray bytes = (text + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// Text shown in a message as it stands, with control and format characters (line breaks,
// terminal escapes, direction overrides) spelt out so that they can neither break the one-line
// message nor act on the terminal.
QString escaped(const QString& text) {
    QString shownText;
    for (const QChar c : text) {
        const auto cat = c.category();
        if (c == u'\n') {
            shownText += QStringLiteral("\\n");
        } else if (c == u'\t') {
            shownText += QStringLiteral("\\t");
        } else if (c == u'\r') {
            shownText += QStringLiteral("\\r");
        } else if (cat == QChar::Other_Control || cat == QChar::Other_Format) {
            shownText += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            shownText += c;
        }
    }
    return shownText;
}

// std::string form for Usage messages, which carry std::string.
std::string shown(const QString& text) {
    return escaped(text).toStdString();
}

const char* kUsage =
    "usage: inkstone-cli COMMAND [OPTIONS] ARGS\n"
    "  init [--home DIR]                                 create the shop folder and database\n"
    "  sql [--home DIR | --db FILE] STATEMENT [NAME=VALUE ...]\n"
    "                                                    run one statement; NAME:int=, "
    "NAME:money=,\n"
    "                                                    NAME:date=, NAME:null bind typed values\n"
    "  translate STATEMENT                               print the SQLite form of a statement\n"
    "  next-code [--home DIR | --db FILE] FIELD TABLE PREFIX\n"
    "  next-doc-no [--home DIR | --db FILE] FIELD TABLE PREFIX\n"
    "  pinyin TEXT                                       pinyin initials of a text\n"
    "  amount-in-words AMOUNT                            an amount in Chinese capital numerals\n"
    "  receipt [--home DIR] [--out FILE] [--at TIME] NUMBER\n"
    "                                                    a till sale's receipt, bytes as printed\n";

// Options come right after the command word; the rest are the command's arguments.
struct Options {
    QString home;
    QString dbFile;
    QStringList args;
};

// Only the leading "--" words are options, and the first other word ends them. --db is accepted
// only where takesDatabase is set, so "init --db" is a usage error. The word after --home or --db
// is taken as is, even if it starts with "--".
Options parseOptions(const QStringList& argv, bool takesDatabase) {
    Options o;
    int i = 0;
    while (i < argv.size() && argv[i].startsWith(QLatin1String("--"))) {
        const QString opt = argv[i];
        if ((opt == u"--home" || (opt == u"--db" && takesDatabase)) && i + 1 < argv.size()) {
            (opt == u"--home" ? o.home : o.dbFile) = argv[i + 1];
            i += 2;
        } else {
            throw Usage("unknown or incomplete option: " + shown(opt));
        }
    }
    o.args = argv.mid(i);
    return o;
}

void openExisting(data::Database& db, const Options& o) {
    const QString path =
        o.dbFile.isEmpty() ? data::shopDatabasePath(data::shopHome(o.home)) : o.dbFile;
    // Checks that the file exists before opening it, and points to init when it does not.
    if (!QFileInfo::exists(path))
        throw data::SqlError(
            QStringLiteral("数据库文件不存在: %1 (先运行 inkstone-cli init)").arg(path));
    db.open(path);
}

data::Param parseParam(const QString& assignment) {
    // The name runs up to the first '=' or ':', followed by an optional type and an optional
    // "=value"; the value may hold line breaks. For example "n:int=5" gives the qint64 5,
    // "d:date=2025-03-01" a QDate, "x:null" a null value, and "s=abc" or "s:text=abc" the text
    // "abc".
    static const QRegularExpression form(
        QStringLiteral("^([^=:]+)(?::(int|money|date|text|null))?(?:=(.*))?$"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto m = form.match(assignment);
    // Only the null type may leave out "=value". A bare "n" or "n:int" is rejected.
    if (!m.hasMatch() || (m.captured(2) != u"null" && !m.hasCaptured(3)))
        throw Usage("parameter must be NAME=VALUE: " + shown(assignment));
    const QString name = m.captured(1), type = m.captured(2), value = m.captured(3);
    if (type == u"null") return {name, nullptr};
    if (type == u"int") {
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        if (!ok) throw Usage("not a whole number: " + shown(value));
        return {name, n};
    }
    if (type == u"money") {
        data::Money::ParseFailure why{};
        // Parsed with four decimal places; the failure reason separates an amount out of range
        // from text that is not an amount.
        const auto money = data::Money::parse(value, 4, &why);
        if (!money)
            throw Usage(why == data::Money::ParseFailure::OutOfRange
                            ? "amount out of range (at most 922337203685477.5807): " + shown(value)
                            : "not an amount: " + shown(value));
        return {name, *money};
    }
    if (type == u"date") {
        const QDate d = QDate::fromString(value, Qt::ISODate);
        if (!d.isValid()) throw Usage("not a date (YYYY-MM-DD): " + shown(value));
        return {name, d};
    }
    return {name, value};
}

// A blob up to this size prints as hex; a larger one as its size.
constexpr int MaxBlobHexBytes = 64;

QString cellText(const data::ResultSet& rs, int row, int column) {
    // A NULL prints as an empty cell, the same as an empty text.
    if (rs.isNull(row, column)) return {};
    const QVariant& v = rs.value(row, column);
    if (v.typeId() == QMetaType::QByteArray) {
        const QByteArray blob = v.toByteArray();
        if (blob.size() > MaxBlobHexBytes)
            return QStringLiteral("<blob %1 bytes>").arg(blob.size());
        // A short blob prints as an x'…' hex literal.
        return QStringLiteral("x'%1'").arg(QString::fromLatin1(blob.toHex()));
    }
    return rs.text(row, column);
}

int runSql(const Options& o) {
    if (o.args.isEmpty()) throw Usage("sql needs a statement");
    data::Params params;
    // The parameters are parsed before the database is opened, so a malformed one fails without
    // touching the file.
    for (const QString& a : o.args.mid(1)) params.push_back(parseParam(a));
    data::Database db;
    openExisting(db, o);
    const QString sql = o.args[0];
    // The first word after any leading spaces or parentheses decides what to do. "(SELECT" and
    // "WITH" both count as queries: the column names come first, then one tab-separated line per
    // row. Anything else runs through exec, and the number it returns is printed.
    static const QRegularExpression firstWord(QStringLiteral("^[\\s(]*(\\w+)"));
    const QString head = firstWord.match(sql).captured(1).toLower();
    if (head == u"select" || head == u"with") {
        const data::ResultSet rs = db.query(sql, params);
        out(rs.columnNames().join(u'\t'));
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.columnCount(); ++c) cells << cellText(rs, r, c);
            out(cells.join(u'\t'));
        }
    } else {
        out(QString::number(db.exec(sql, params)));
    }
    return 0;
}

int runNumbering(const Options& o, bool document) {
    if (o.args.size() != 3) throw Usage("needs FIELD TABLE PREFIX");
    data::Database db;
    openExisting(db, o);
    // next-doc-no uses NextDocNo and next-code uses NextCode; both take FIELD, TABLE and PREFIX in
    // that order.
    out(document ? data::NextDocNo(db, o.args[0], o.args[1], o.args[2])
                 : data::NextCode(db, o.args[0], o.args[1], o.args[2]));
    return 0;
}

int run(const QStringList& argv) {
    // With no command at all, help goes to stderr and the exit code is 2. "--help" or "-h" prints
    // the same text to stdout and exits with 0.
    if (argv.isEmpty() || argv[0] == u"--help" || argv[0] == u"-h") {
        std::fputs(kUsage, argv.isEmpty() ? stderr : stdout);
        std::fputs(cli::kMaintenanceUsage, argv.isEmpty() ? stderr : stdout);
        std::fputs(cli::kReportUsage, argv.isEmpty() ? stderr : stdout);
        std::fputs(cli::kImportUsage, argv.isEmpty() ? stderr : stdout);
        return argv.isEmpty() ? 2 : 0;
    }
    const QString command = argv[0];
    const QStringList rest = argv.mid(1);
    if (command == u"init") {
        const Options o = parseOptions(rest, false);
        if (!o.args.isEmpty()) throw Usage("init takes no arguments");
        const QString home = data::shopHome(o.home);
        const bool created = data::initShopFolder(home);
        out((created ? QStringLiteral("created ") : QStringLiteral("already set up: ")) +
            data::shopDatabasePath(home));
        return 0;
    }
    // Maintenance commands are checked before the commands below.
    if (cli::isMaintenanceCommand(command)) return cli::runMaintenanceCommand(command, rest);
    if (command == u"sql") return runSql(parseOptions(rest, true));
    if (command == u"next-code") return runNumbering(parseOptions(rest, true), false);
    if (command == u"next-doc-no") return runNumbering(parseOptions(rest, true), true);
    if (command == u"translate") {
        if (rest.size() != 1) throw Usage("translate needs one statement");
        // Prints only the SQLite text of the translated statement.
        out(data::access::translate(rest[0]).sql);
        return 0;
    }
    if (command == u"pinyin") {
        if (rest.size() != 1) throw Usage("pinyin needs one text");
        out(data::PinyinCode(rest[0]));
        return 0;
    }
    if (command == u"receipt") return runReceipt(rest);
    if (command == u"report") return cli::runReportCommand(rest);
    if (command == u"import-mdb") return cli::runImportCommand(rest);
    if (command == u"amount-in-words") {
        if (rest.size() != 1) throw Usage("amount-in-words needs one amount");
        // AmountInWords has no wording (an empty text) for amounts outside its range.
        // Rounded to fen once, from the exact text: 0.0049999 is no fen at all.
        const auto amount = data::Money::parse(rest[0], 2);
        const QString words = amount ? data::AmountInWords(*amount) : QString();
        if (words.isEmpty())
            throw Usage("not an amount from 0 to 999999999999.99: " + shown(rest[0]));
        out(words);
        return 0;
    }
    throw Usage("unknown command: " + shown(command));
}

}  // namespace

// An argument that is not UTF-8 would be read with replacement characters: a --home of such
// bytes would create a folder of another name. Returns the first such argument.
const char* notUtf8(int argc, char** argv) {
    // Decodes each argument as UTF-8 and encodes it again. Invalid bytes come back as replacement
    // characters, so the round trip differs. argv[0] is skipped.
    for (int i = 1; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        if (QString::fromUtf8(raw).toUtf8() != raw) return argv[i];
    }
    return nullptr;
}

QString hexEscaped(const QByteArray& raw) {
    QString text;
    for (const char b : raw) {
        const auto u = static_cast<unsigned char>(b);
        // Printable ASCII stays as it is; every other byte shows as \xNN, for example 0xff as
        // \xff.
        text += u >= 0x20 && u < 0x7f ? QString(QChar(u))
                                      : QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return text;
}

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = cli::MakeApplication(argc, argv);
    // The check runs before run(), so no command ever sees an argument that lost bytes in
    // decoding.
    if (const char* bad = notUtf8(argc, argv)) {
        std::fprintf(stderr, "inkstone-cli: argument is not valid UTF-8: %s\n",
                     hexEscaped(QByteArray(bad)).toUtf8().constData());
        return 2;
    }
    // Usage errors exit with 2 and SqlError with 1; other exceptions are not caught here.
    try {
        return run(app->arguments().mid(1));
    } catch (const Usage& e) {
        std::fprintf(stderr, "inkstone-cli: %s (see inkstone-cli --help)\n", e.what());
        return 2;
    } catch (const data::SqlError& e) {
        std::fprintf(stderr, "inkstone-cli: %s\n", shown(e.message()).c_str());
        return 1;
    }
}
