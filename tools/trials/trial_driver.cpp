// The trial driver: saves documents in the trial shop until it is killed or its power is cut.
//
//   trial_driver --db FILE [--seed N] [--cut-at-write N]
//
// Prints "ready" once the database is open, then one line per saved document ("T SF…", "S SF…",
// "P GSJH…", "R KHTH…", "B GSTH…"), each written straight to the file descriptor after the commit
// returned, so that a line the supervisor reads is a promise the program made.
#include <unistd.h>

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <random>

#include "app/startup.h"
#include "data/sql_error.h"
#include "fault_vfs.h"
#include "pos/till_groups.h"
#include "trial_shop.h"

namespace {

void say(const QString& line) {
    const QByteArray bytes = (line + u'\n').toUtf8();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) ::_exit(3);
        done += n;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString path;
    unsigned seed = unsigned(::getpid());
    long cutAt = 0;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--db")
            path = args[i + 1];
        else if (args[i] == u"--seed")
            seed = args[i + 1].toUInt();
        else if (args[i] == u"--cut-at-write")
            cutAt = args[i + 1].toLong();
    }
    if (path.isEmpty()) {
        std::fprintf(stderr, "usage: trial_driver --db FILE [--seed N] [--cut-at-write N]\n");
        return 2;
    }
    if (cutAt > 0) {
        trials::InstallFaultVfs();
        trials::ArmPowerCut(cutAt, seed);
    }
    std::mt19937 rng(seed);
    try {
        data::Database db;
        app::OpenWorkingDatabase(db, path);
        const qint64 group = pos::PrepareTillGroups(db);
        say(QStringLiteral("ready"));
        for (;;) {
            const trials::Committed saved = trials::SaveOneDocument(db, group, rng);
            say(saved.kind + QStringLiteral(" ") + saved.number);
        }
    } catch (const data::SqlError& e) {
        // The program refused or failed a save that should have worked: the supervisor reports it.
        say(QStringLiteral("error ") + e.message());
        return 1;
    }
}
