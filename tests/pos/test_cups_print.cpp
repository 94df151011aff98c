// Receipts through a real CUPS queue in raw mode: a private cupsd on its own socket in a
// temporary folder (the machine's own printing is left alone), with a queue whose backend
// copies each job to a file, so that the test reads back the bytes the printer would get.
#include <cups/cups.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>

#include "pos/pos_printer.h"
#include "pos/receipt.h"
#include "pos/till_error.h"
#include "pos_fixture.h"

namespace {

// Copies the job (its file, or standard input) to the path in the device URI "copyto:PATH".
const char* kBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct copyto "Unknown" "Copy jobs to a file"'; exit 0; fi
out="${DEVICE_URI#copyto:}"
if [ -n "$6" ]; then cat "$6" > "$out.part"; else cat > "$out.part"; fi
mv "$out.part" "$out"
)";

// Runs its own cupsd from a temporary folder. start must return an empty string before addQueue is
// of use, and the destructor stops the daemon and resets libcups to its default server.
class PrivateCups {
  public:
    // Stopping here also undoes the CUPS_SERVER setting, so later code in the same process no
    // longer points at this socket.
    ~PrivateCups() { stop(); }

    // Starts cupsd; returns why it could not when it did not.
    QString start() {
        // With a list of paths given, findExecutable searches only /usr/sbin and /sbin, not PATH.
        const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
        if (cupsd.isEmpty()) return "cupsd is not installed (tools/setup.sh installs cups-daemon)";
        // cupsd finds its helpers under ServerBin/daemon, which the link made below points to the
        // system folder holding cups-exec.
        if (!QFileInfo::exists("/usr/lib/cups/daemon/cups-exec"))
            return "/usr/lib/cups/daemon/cups-exec is missing";
        lpadmin_ = QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/usr/bin"});
        if (lpadmin_.isEmpty())
            return "lpadmin is not installed (tools/setup.sh installs cups-client)";
        // When QTemporaryDir could not create the folder, the server is not started and the tests
        // are skipped.
        if (!dir_.isValid()) return "no temporary folder";
        const QString base = dir_.path();
        // Mode 0755 lets every user read and enter the folder, not only its owner.
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther);
        // These are the folders cups-files.conf names below for backends, spool, temporary files,
        // logs, cache and state.
        for (const char* sub : {"bin/backend", "spool/temp", "log", "cache", "state"})
            QDir(base).mkpath(sub);
        // ServerBin is base/bin, so the system daemon helpers come through this link, while
        // backends come from base/bin/backend.
        QFile::link("/usr/lib/cups/daemon", base + "/bin/daemon");
        write(base + "/bin/backend/copyto", kBackend);
        // 0700: cupsd running as root runs such a backend as root, which may write anywhere.
        QFile::setPermissions(base + "/bin/backend/copyto",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Every path the server writes lies under the temporary folder; DataDir alone points at
        // the system's shared files, and Printcap is sent to /dev/null.
        write(base + "/cups-files.conf",
              QString("ServerRoot %1\nStateDir %1/state\nServerBin %1/bin\nCacheDir %1/cache\n"
                      "DataDir /usr/share/cups\nRequestRoot %1/spool\nTempDir %1/spool/temp\n"
                      "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                      "PageLog %1/log/page_log\nPrintcap /dev/null\nSandboxing relaxed\n")
                  .arg(base)
                  .toUtf8());
        // cupsd listens only on this Unix socket, so no network port is opened.
        socket_ = base + "/cups.sock";
        // The default policy allows every operation, so lpadmin can add queues without
        // credentials.
        write(base + "/cupsd.conf",
              QString("Listen %1\nBrowsing Off\nWebInterface No\nLogLevel info\n"
                      "<Policy default>\n<Limit All>\nOrder Allow,Deny\n"
                      "Allow all\n</Limit>\n</Policy>\n")
                  .arg(socket_)
                  .toUtf8());
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground, so QProcess owns it and can stop it; -c and -s name
        // the two files written above.
        cupsd_.start(cupsd, {"-f", "-c", base + "/cupsd.conf", "-s", base + "/cups-files.conf"});
        if (!cupsd_.waitForStarted(10000)) return "cupsd did not start: " + cupsd_.errorString();
        QElapsedTimer t;
        t.start();
        // Polls every 50 ms until the socket exists. It gives up after 15 s or when cupsd exits,
        // returning cupsd's output and error log as the reason.
        while (!QFileInfo::exists(socket_)) {
            if (cupsd_.state() != QProcess::Running || t.elapsed() > 15000)
                return "cupsd did not open its socket: " +
                       QString::fromLocal8Bit(cupsd_.readAll()) + errorLog();
            QThread::msleep(50);
        }
        // The program reaches CUPS through libcups' default server, as it does in a shop.
        qputenv("CUPS_SERVER", socket_.toUtf8());
        // Both the environment variable and libcups' own server setting are pointed at the private
        // socket.
        cupsSetServer(socket_.toUtf8().constData());
        return {};
    }

    // Adds a raw queue (no driver) on the copying backend; `accepting` false makes it refuse.
    bool addQueue(const QString& name, const QString& outFile, bool accepting = true) {
        // -E is inserted at index 4, after -p and the name. There lpadmin reads it as enabling the
        // queue and accepting jobs; without it the queue refuses.
        QStringList args = {"-h", socket_, "-p", name, "-v", "copyto:" + outFile};
        if (accepting) args.insert(4, "-E");
        QProcess p;
        p.start(lpadmin_, args);
        p.waitForFinished(20000);
        // A failed lpadmin is recorded with its error output but does not end the test; the
        // returned bool lets the caller assert.
        if (p.exitCode() != 0) ADD_FAILURE() << p.readAllStandardError().toStdString();
        return p.exitCode() == 0;
    }

    // cupsd's error log, attached to failure messages to show why a job did not arrive.
    QString errorLog() const {
        return QString::fromLocal8Bit(readAll(dir_.path() + "/log/error_log"));
    }

    // terminate asks cupsd to exit; after 10 s without exit it is killed and waited for again.
    void stop() {
        if (cupsd_.state() == QProcess::Running) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(10000)) cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }

    static QByteArray readAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

  private:
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }

    QTemporaryDir dir_{QDir::tempPath() + "/inkcups.XXXXXX"};  // short: socket paths are limited
    QString socket_;
    QString lpadmin_;
    QProcess cupsd_;
};

// Each test gets its own cupsd. When start gives a reason, the test is skipped before any products
// are added.
class CupsPrintTest : public postest::TillTest {
  protected:
    void SetUp() override {
        TillTest::SetUp();
        const QString why = cups.start();
        if (!why.isEmpty()) GTEST_SKIP() << "no private CUPS server: " << why.toStdString();
        addShopProducts();
    }
    // Waits for the backend to hand over the job (it renames the finished copy into place).
    QByteArray waitForJob(const QString& path) {
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(path) && t.elapsed() < 20000) QThread::msleep(50);
        return PrivateCups::readAll(path);
    }
    PrivateCups cups;
};

// The bytes that leave the raw queue must equal ReceiptJob for the same text, so nothing in the
// queue changes them.
TEST_F(CupsPrintTest, ReceiptArrivesAsOneRawJobByteForByte) {
    const QString out = pathIn("job.bin");
    ASSERT_TRUE(cups.addQueue("inkstone-receipt", out));
    EXPECT_TRUE(pos::InstalledPrinters().contains("inkstone-receipt"));

    // Configures two receipt columns, product name and quantity, which ReceiptColumns then reads
    // back.
    db.exec(
        "insert into posSetting (CataType, ColIndex, Title, Field, Width, Align) values "
        "('PosInvoice', 0, :t, '商品名称', 12, 0), ('PosInvoice', 1, :q, '数量', 4, 1)",
        {{"t", QStringLiteral("品名")}, {"q", QStringLiteral("数量")}});
    pos::PosLineSet lines;
    ASSERT_TRUE(lines.addByBarcode(db, "6901234567890").ok);
    ASSERT_TRUE(lines.addByBarcode(db, "6901234567891").ok);
    pos::PrintSettings settings;
    settings.xpdyjset = "inkstone-receipt";
    settings.T1 = QStringLiteral("欢迎光临");
    const QStringList text = pos::ReceiptLines(
        settings, pos::ReceiptColumns().get(db), lines,
        {"SF261213000001", "ZY000001", QDateTime::currentDateTime(), {"17.34", "17.34", "2.66"}});
    pos::PrintReceipt(settings, text);

    const QByteArray job = waitForJob(out);
    EXPECT_EQ(job, pos::ReceiptJob(text)) << cups.errorLog().toStdString();
    EXPECT_TRUE(job.contains("\xd6\xd0\xd0\xd4\xb1\xca")) << "中性笔 in GBK";
}

TEST_F(CupsPrintTest, DrawerBytesPassThroughAQueueIntact) {
    const QString out = pathIn("escp.bin");
    ASSERT_TRUE(cups.addQueue("inkstone-escp", out));
    pos::TwoxPOSPrinter printer("inkstone-escp");
    printer.BeginPrint();
    // The line holds ESC, p, a NUL and <; the NUL checks that text is not cut at a zero byte.
    printer.PrintLine(QString::fromLatin1("\x1bp", 2) + QChar(0) + QString::fromLatin1("<"));
    printer.EndPrint();
    // Five bytes: the four of the line and the newline that PrintLine adds.
    EXPECT_EQ(waitForJob(out), QByteArray("\x1bp\x00<\n", 5));
}

// A queue that does not exist and one that refuses jobs both make BeginPrint throw TillError; the
// missing queue's message starts with the connect text.
TEST_F(CupsPrintTest, MissingOrRefusingQueuesGiveTheConnectMessage) {
    const QString expected =
        QStringLiteral("无法连接打印机\"inkstone-none\", 请检查打印机是否正常工作!");
    pos::TwoxPOSPrinter missing("inkstone-none");
    try {
        missing.BeginPrint();
        FAIL() << "a missing queue must fail";
    } catch (const pos::TillError& e) {
        EXPECT_TRUE(e.message().startsWith(expected)) << e.message().toStdString();
    }
    ASSERT_TRUE(cups.addQueue("inkstone-closed", pathIn("closed.bin"), false));
    pos::TwoxPOSPrinter closed("inkstone-closed");
    EXPECT_THROW(closed.BeginPrint(), pos::TillError);
    // The refusing queue never runs the backend, so no output file is made.
    EXPECT_FALSE(QFile::exists(pathIn("closed.bin")));
}

}  // namespace
