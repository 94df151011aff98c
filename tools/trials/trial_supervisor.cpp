// The trial supervisor: runs the driver, kills it or lets its power be cut, and checks the shop
// after every stop as the program's start-up would find it.
//
//   trial_supervisor --dir DIR [--kills N] [--power-cuts N] [--seed N] [--max-delay-ms N]
//                    [--max-write N] [--hang-seconds N] [--driver PATH]
//
// Kills: SIGKILL at a random moment up to --max-delay-ms after the driver is ready.
// Power cuts: the driver's fault VFS cuts the power at a random write up to --max-write.
// Exits 0 when every check passed, 1 on the first fault (the database is kept beside it).
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <random>

#include "app/startup.h"
#include "fault_vfs.h"
#include "trial_shop.h"

namespace {

struct Options {
    QString dir;
    QString driver;
    int kills = 0;
    int powerCuts = 0;
    unsigned seed = 0;
    int maxDelayMs = 150;
    long maxWrite = 400;
    int hangSeconds = 60;  // a driver still running after this long has hung (raise it under ASan)
};

struct Run {
    QStringList lines;  // what the driver printed
    int status = 0;     // as waitpid gives it
};

void print(const QString& text) {
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

// Starts the driver with its stdout on a pipe; `stopAfterMs` < 0 lets it run until it ends by
// itself, otherwise it is killed that long after it printed "ready".
Run runDriver(const Options& o, const QStringList& extra, int stopAfterMs) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    QList<QByteArray> argBytes{QFile::encodeName(o.driver), "--db",
                               QFile::encodeName(o.dir + QStringLiteral("/data.db"))};
    for (const QString& a : extra) argBytes << a.toUtf8();
    std::vector<char*> argv;
    for (QByteArray& a : argBytes) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    Run run;
    QByteArray pending;
    QElapsedTimer sinceReady;
    bool killed = false;
    QElapsedTimer total;
    total.start();
    for (;;) {
        int wait = 1000;
        if (sinceReady.isValid() && !killed)
            wait = std::max<qint64>(0, stopAfterMs - sinceReady.elapsed());
        if (!killed &&
            total.elapsed() > qint64(o.hangSeconds) * 1000) {  // a driver that hangs is a fault too
            ::kill(pid, SIGKILL);
            killed = true;
            run.lines << QStringLiteral("hung");
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, int(wait));
        if (ready > 0) {
            char buf[4096];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            pending.append(buf, n);
            qsizetype nl;
            while ((nl = pending.indexOf('\n')) >= 0) {
                run.lines << QString::fromUtf8(pending.left(nl));
                pending.remove(0, nl + 1);
                if (run.lines.last() == u"ready" && stopAfterMs >= 0) sinceReady.start();
            }
        }
        if (!killed && sinceReady.isValid() && sinceReady.elapsed() >= stopAfterMs) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
    }
    ::close(fds[0]);
    ::waitpid(pid, &run.status, 0);
    return run;
}

// Reads the driver's reports into `committed`; returns a fault for a driver that stopped on
// its own, or an empty text.
QString take(const Run& run, QList<trials::Committed>& committed, bool powerCut) {
    QString problem;
    for (const QString& line : run.lines) {
        if (line.size() > 2 && QStringLiteral("TSPRB").contains(line[0]) && line[1] == u' ')
            committed.push_back({line[0], line.mid(2)});
        else if (line != u"ready")
            problem = QStringLiteral("driver: ") + line;
    }
    if (!problem.isEmpty()) return problem;
    if (powerCut) {
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != trials::kPowerCutExit)
            return QStringLiteral("driver ended without a power cut (status %1)").arg(run.status);
    } else if (!WIFSIGNALED(run.status) || WTERMSIG(run.status) != SIGKILL) {
        return QStringLiteral("driver ended before it was killed (status %1)").arg(run.status);
    }
    return {};
}

void keepForInspection(const Options& o, int round) {
    const QString target = o.dir + QStringLiteral("/fault-%1").arg(round);
    QDir().mkpath(target);
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::copy(o.dir + QStringLiteral("/data.db") + suffix,
                    target + QStringLiteral("/data.db") + suffix);
    print(QStringLiteral("database kept in %1").arg(target));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    Options o;
    o.seed = unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
    o.driver = QCoreApplication::applicationDirPath() + QStringLiteral("/trial_driver");
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& a = args[i];
        const QString& v = args[i + 1];
        if (a == u"--dir")
            o.dir = v;
        else if (a == u"--driver")
            o.driver = v;
        else if (a == u"--kills")
            o.kills = v.toInt();
        else if (a == u"--power-cuts")
            o.powerCuts = v.toInt();
        else if (a == u"--seed")
            o.seed = v.toUInt();
        else if (a == u"--max-delay-ms")
            o.maxDelayMs = v.toInt();
        else if (a == u"--max-write")
            o.maxWrite = v.toLong();
        else if (a == u"--hang-seconds")
            o.hangSeconds = v.toInt();
    }
    if (o.dir.isEmpty() || (o.kills <= 0 && o.powerCuts <= 0)) {
        std::fprintf(stderr,
                     "usage: trial_supervisor --dir DIR [--kills N] [--power-cuts N] [--seed N] "
                     "[--max-delay-ms N] [--max-write N] [--hang-seconds N] [--driver PATH]\n");
        return 2;
    }
    QDir(o.dir).removeRecursively();
    QDir().mkpath(o.dir);
    print(QStringLiteral("seed %1").arg(o.seed));
    trials::CreateTrialShop(o.dir + QStringLiteral("/data.db"));

    std::mt19937 rng(o.seed);
    QList<trials::Committed> committed;
    qint64 checked = 0;
    int lastDocuments = 0;
    QElapsedTimer clock;
    clock.start();
    const int rounds = o.kills + o.powerCuts;
    for (int round = 1; round <= rounds; ++round) {
        const bool powerCut = round > o.kills;
        QStringList extra{QStringLiteral("--seed"), QString::number(rng())};
        if (powerCut)
            extra << QStringLiteral("--cut-at-write")
                  << QString::number(1 + long(rng() % unsigned(o.maxWrite)));
        const Run run =
            runDriver(o, extra, powerCut ? -1 : int(rng() % unsigned(o.maxDelayMs + 1)));
        QStringList faults;
        if (const QString p = take(run, committed, powerCut); !p.isEmpty()) faults << p;
        data::Database db;
        try {
            app::OpenWorkingDatabase(db, o.dir + QStringLiteral("/data.db"));
            const trials::TrialFindings found = trials::CleanUpAndCheck(db, committed);
            faults << found.faults;
            checked += found.documents;
            lastDocuments = found.documents;
        } catch (const data::SqlError& e) {
            faults << QStringLiteral("open: ") + e.message();
        }
        db.close();
        if (!faults.isEmpty()) {
            print(QStringLiteral("FAULT after %1 %2 (round %3, seed %4):")
                      .arg(powerCut ? QStringLiteral("power cut") : QStringLiteral("kill"))
                      .arg(powerCut ? round - o.kills : round)
                      .arg(round)
                      .arg(o.seed));
            for (const QString& f : faults) print(QStringLiteral("  ") + f);
            keepForInspection(o, round);
            return 1;
        }
        if (round % 50 == 0 || round == rounds)
            print(QStringLiteral("%1 of %2 stops: %3 documents in the shop, %4 reported saved")
                      .arg(round)
                      .arg(rounds)
                      .arg(lastDocuments)
                      .arg(committed.size()));
    }
    print(QStringLiteral("passed: %1 kills, %2 power cuts, %3 documents reported saved, %4 "
                         "document checks, 0 faults, %5 s")
              .arg(o.kills)
              .arg(o.powerCuts)
              .arg(committed.size())
              .arg(checked)
              .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
    return 0;
}
