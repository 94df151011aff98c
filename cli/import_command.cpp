// import-mdb from a shell: reads the old Access file with mdbtools and prints the report.
#include "cli/import_command.h"

#include <unistd.h>

#include <cstdio>

#include "data/shop_folder.h"
#include "import/mdb_import.h"

namespace cli {

const char* const kImportUsage =
    "  import-mdb FILE.mdb [--home DIR | --db FILE.db] [--replace]\n"
    "                                                    import an old Access database into a new\n"
    "                                                    database (the shop's, or FILE.db); an\n"
    "                                                    existing one is replaced only with\n"
    "                                                    --replace and kept under another name\n";

namespace {

// Written with fwrite at the full byte length, so text holding a NUL is not cut short.
void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// The report quotes texts from the file: control and format characters (terminal escapes,
// direction overrides) are spelt out so that they cannot act on the terminal. Line ends stay.
QString terminalSafe(const QString& text) {
    QString safe;
    for (const QChar c : text) {
        const auto cat = c.category();
        if (c != u'\n' && (cat == QChar::Other_Control || cat == QChar::Other_Format))
            safe += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            safe += c;
    }
    return safe;
}

int usage(const QString& problem) {
    print(stderr, QStringLiteral("inkstone-cli: %1 (see inkstone-cli --help)\n").arg(problem));
    // Exit code 2 marks a usage error, as the header states.
    return 2;
}

}  // namespace

int runImportCommand(const QStringList& args) {
    QString home, dbFile, mdbFile;
    bool replace = false;
    // Options may sit anywhere among the arguments. A "--home" or "--db" with nothing after it
    // falls through to the third branch and is reported as unexpected, as is any second file name.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--replace") {
            replace = true;
        } else if ((a == u"--home" || a == u"--db") && i + 1 < args.size()) {
            (a == u"--home" ? home : dbFile) = args[++i];
        } else if (a.startsWith(QLatin1String("--")) || !mdbFile.isEmpty()) {
            return usage(QStringLiteral("import-mdb: unexpected argument"));
        } else {
            mdbFile = a;
        }
    }
    if (mdbFile.isEmpty()) return usage(QStringLiteral("import-mdb needs FILE.mdb"));
    if (!home.isEmpty() && !dbFile.isEmpty())
        return usage(QStringLiteral("import-mdb takes --home or --db, not both"));
    // An explicit --db file wins; otherwise the database in the shop folder is used.
    const QString target = dbFile.isEmpty() ? data::shopDatabasePath(data::shopHome(home)) : dbFile;
    try {
        const importing::ImportReport report = importing::ImportMdb(
            mdbFile, target, replace, [](qint64 done, qint64 total, const QString& table) {
                // Progress is drawn only when stderr is a terminal. The "\r" redraws the same
                // line, and the trailing spaces blank out the end of a longer table name shown
                // before.
                if (!isatty(fileno(stderr))) return true;
                std::fprintf(stderr, "\r%lld / %lld  %s        ", static_cast<long long>(done),
                             static_cast<long long>(total), table.toUtf8().constData());
                return true;
            });
        // Ends the progress line so that the report starts on a line of its own.
        if (isatty(fileno(stderr))) std::fputs("\n", stderr);
        print(stdout, terminalSafe(report.text()));
        return 0;
    } catch (const importing::ImportError& e) {
        if (isatty(fileno(stderr))) std::fputs("\n", stderr);
        QString message = e.message();
        // Recognizes the refusal over an existing target by the text of TargetExistsText before
        // its first '%', then adds the hint about --replace.
        if (message.startsWith(importing::TargetExistsText.section(u'%', 0, 0)))
            message += QStringLiteral(" (要替换它请加 --replace; 原来的数据库会改名保留)");
        print(stderr, QStringLiteral("inkstone-cli: %1\n").arg(terminalSafe(message)));
        return 1;
    }
}

}  // namespace cli
