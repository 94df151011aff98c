// backup, restore and check from a shell.
#include "cli/maintenance_commands.h"

#include <QFileInfo>
#include <cstdio>

#include "data/database.h"
#include "data/maintenance/backup.h"
#include "data/maintenance/check.h"
#include "data/schema.h"
#include "data/shop_folder.h"

namespace cli {

// Continuation lines are indented so their text lines up under the descriptions in the first
// lines; the check description is split over two literals only to keep the source narrow.
const char* const kMaintenanceUsage =
    "  backup [--home DIR] FILE                          back up the shop's database, notes and\n"
    "                                                    pictures into FILE (.ttk appended)\n"
    "  restore [--home DIR] FILE                         restore the shop from a backup file; the\n"
    "                                                    replaced data is kept in the shop folder\n"
    "  check [--home DIR | --db FILE]                    check the database: integrity, whole\n"
    "                                                    documents, leftovers, stock; exit 1 on a "
    "fault\n";

namespace {

// Appends a newline and writes the text as UTF-8 with fputs, which stops at the first NUL byte;
// the result of the write is not checked.
void print(std::FILE* stream, const QString& text) {
    std::fputs((text + u'\n').toUtf8().constData(), stream);
}

// Prints the problem with a pointer to --help on stderr and returns 2, the exit code for a usage
// error, so each caller can simply return usage(...).
int usage(const QString& problem) {
    print(stderr, QStringLiteral("inkstone-cli: %1 (see inkstone-cli --help)").arg(problem));
    return 2;
}

// Empty strings mean the option was not given; rest holds every argument after the last option.
struct Arguments {
    QString home;
    QString dbFile;
    QStringList rest;
};

// Options first (--home DIR, and --db FILE where allowed), then the arguments.
bool parse(const QStringList& args, bool takesDatabase, Arguments& out, QString& problem) {
    // Options are read only while arguments start with "--"; the first other argument ends them,
    // so ["--home", "/s", "out"] gives home "/s" and rest ["out"], while "backup FILE --home X"
    // leaves three arguments in rest and fails the count.
    int i = 0;
    while (i < args.size() && args[i].startsWith(QLatin1String("--"))) {
        const QString opt = args[i];
        // An option needs a following value; --db is refused unless takesDatabase is set. A
        // repeated option keeps its last value.
        if ((opt == u"--home" || (opt == u"--db" && takesDatabase)) && i + 1 < args.size()) {
            (opt == u"--home" ? out.home : out.dbFile) = args[i + 1];
            i += 2;
        } else {
            problem = QStringLiteral("unknown or incomplete option");
            return false;
        }
    }
    out.rest = args.mid(i);
    return true;
}

int backup(const Arguments& a) {
    if (a.rest.size() != 1) return usage(QStringLiteral("backup needs one FILE"));
    const QString home = data::shopHome(a.home);
    // The path written may differ from the argument, so the message and the size come from the
    // returned path, not from the argument.
    const QString file = data::BackupPathFor(a.rest[0]);
    data::BackupShop(home, file);
    print(stdout, QStringLiteral("backed up %1 to %2 (%3 bytes)")
                      .arg(data::shopDatabasePath(home), file)
                      .arg(QFileInfo(file).size()));
    return 0;
}

int restore(const Arguments& a) {
    if (a.rest.size() != 1) return usage(QStringLiteral("restore needs one FILE"));
    const QString home = data::shopHome(a.home);
    // RestoreShop gets an unopened Database and a callback that opens the shop database at a given
    // path, so the restore decides when and where the database is opened.
    data::Database closed;
    const data::RestoreOutcome out = data::RestoreShop(
        closed, home, a.rest[0],
        [](data::Database& db, const QString& path) { data::openShopDatabase(db, path); });
    print(stdout, QStringLiteral("restored %1 from %2; the replaced data is kept in %3")
                      .arg(home, a.rest[0], out.keptFolder));
    return 0;
}

int check(const Arguments& a) {
    if (!a.rest.isEmpty()) return usage(QStringLiteral("check takes no arguments"));
    // --db wins over --home; with neither, the shop home is resolved from an empty string.
    const QString path =
        a.dbFile.isEmpty() ? data::shopDatabasePath(data::shopHome(a.home)) : a.dbFile;
    if (!QFileInfo::exists(path))
        throw data::SqlError(QStringLiteral("数据库文件不存在: %1").arg(path));
    data::Database db;
    db.open(path);
    const std::vector<data::CheckLine> lines = data::CheckShopDatabase(db, QDate::currentDate());
    for (const data::CheckLine& line : lines) {
        // Labels are padded to seven characters so the texts line up; any level other than Ok or
        // Warning prints as FAULT.
        const char* level = line.level == data::CheckLine::Level::Ok        ? "ok     "
                            : line.level == data::CheckLine::Level::Warning ? "warning"
                                                                            : "FAULT  ";
        print(stdout, QLatin1String(level) + u' ' + line.text);
    }
    // Exit 1 when any line is a fault, so a cron job can notice; warnings alone still give 0.
    return data::HasFault(lines) ? 1 : 0;
}

}  // namespace

bool isMaintenanceCommand(const QString& command) {
    return command == u"backup" || command == u"restore" || command == u"check";
}

int runMaintenanceCommand(const QString& command, const QStringList& args) {
    Arguments a;
    QString problem;
    // Only check accepts --db. Any command other than backup or restore runs check, so the caller
    // must first filter with isMaintenanceCommand.
    if (!parse(args, command == u"check", a, problem)) return usage(problem);
    if (command == u"backup") return backup(a);
    if (command == u"restore") return restore(a);
    return check(a);
}

}  // namespace cli
