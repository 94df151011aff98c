// mdbtools run as child processes on an Access file.
#include "import/mdb_tools.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace importing {

namespace {

// Searches PATH on each call; an empty result becomes an ImportError naming the missing program
// and the package to install.
QString toolPath(const QString& tool) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        throw ImportError(
            QStringLiteral("找不到程序 %1: 请先安装 mdbtools (sudo apt-get install mdbtools)")
                .arg(tool));
    return path;
}

// Keeps at most three trimmed lines for a message: five lines "a" to "e" become "a / b / c / …".
QString firstLines(const QString& text) {
    QStringList lines = text.trimmed().split(u'\n');
    if (lines.size() > 3) lines = lines.mid(0, 3) << QStringLiteral("…");
    return lines.join(QStringLiteral(" / "));
}

}  // namespace

// All five tools are looked up before any of them runs, so a missing one refuses the import before
// the file is read.
MdbTools::MdbTools(const QString& file) : file_(QFileInfo(file).absoluteFilePath()) {
    // An absolute path starts with "/": the tools never take it for an option.
    for (const char* tool : {"mdb-ver", "mdb-tables", "mdb-schema", "mdb-count", "mdb-export"})
        toolPath(QString::fromLatin1(tool));
}

// Each line is trimmed before the exact comparison; with "No MSysRelationships" allowed, an output
// of just that line and a newline gives an empty result.
QString unexpectedErrorText(const QString& err, const QStringList& allowed) {
    QStringList kept;
    for (const QString& line : err.split(u'\n')) {
        const QString t = line.trimmed();
        if (!t.isEmpty() && !allowed.contains(t)) kept << t;
    }
    return kept.join(u'\n');
}

ToolRun MdbTools::run(const QString& tool, const QStringList& args,
                      const std::function<void(QByteArrayView)>& piece,
                      const QStringList& allowedErr) {
    QProcess p;
    p.setProgram(toolPath(tool));
    p.setArguments(args);
    // Separate channels keep diagnostics out of the output, which for mdb-export is the table's
    // CSV text.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // The tools print texts in UTF-8 whatever the user's locale says.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted())
        throw ImportError(QStringLiteral("不能启动 %1: %2").arg(tool, p.errorString()));
    ToolRun result;
    // Reads as output comes, so that a large table never sits whole in memory.
    while (p.state() != QProcess::NotRunning) {
        // waitForReadyRead also returns false once the process has ended; only a timeout while it
        // still runs counts as hung, and the tool is killed and waited for before the error.
        if (!p.waitForReadyRead(kSilenceMs) && p.state() != QProcess::NotRunning) {
            if (p.error() == QProcess::Timedout) {
                p.kill();
                p.waitForFinished();
                throw ImportError(QStringLiteral("%1 长时间没有响应, 已停止").arg(tool));
            }
        }
        const QByteArray chunk = p.readAllStandardOutput();
        if (chunk.isEmpty()) continue;
        // With a callback the output goes only to it, and result.out stays empty.
        if (piece) {
            piece(chunk);
        } else {
            result.out += chunk;
        }
    }
    // Output written between the last read and the exit is collected only here.
    p.waitForFinished();
    const QByteArray rest = p.readAllStandardOutput();
    if (!rest.isEmpty()) {
        if (piece) {
            piece(rest);
        } else {
            result.out += rest;
        }
    }
    result.err = QString::fromUtf8(p.readAllStandardError());
    const QString name = QFileInfo(file_).fileName();
    // A crash is checked first, since Qt gives a meaningful exit code only for a normal exit.
    if (p.exitStatus() == QProcess::CrashExit)
        throw ImportError(
            QStringLiteral("%1 读取 %2 时崩溃了: 文件已损坏或不完整, 不能导入").arg(tool, name));
    const QString err = unexpectedErrorText(result.err, allowedErr);
    // A zero exit code is not enough: any unexpected standard-error line also refuses the file,
    // shortened by firstLines, or a fixed "no explanation" text is shown when only the exit code
    // failed.
    if (p.exitCode() != 0 || !err.isEmpty())
        throw ImportError(QStringLiteral("%2 不完整或已损坏, 不能导入。%1 (退出码 %3): %4")
                              .arg(tool, name)
                              .arg(p.exitCode())
                              .arg(err.isEmpty() ? QStringLiteral("没有说明") : firstLines(err)));
    return result;
}

QString MdbTools::version() {
    return QString::fromUtf8(run(QStringLiteral("mdb-ver"), {file_}).out).trimmed();
}

QStringList MdbTools::tables() {
    QStringList names;
    for (const QByteArray& line :
         run(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), file_}).out.split('\n')) {
        const QString name = QString::fromUtf8(line).trimmed();
        if (!name.isEmpty()) names << name;
    }
    return names;
}

QByteArray MdbTools::schema() {
    // mdb-schema says so on standard error whenever a file has no relationships.
    return run(QStringLiteral("mdb-schema"), {file_, QStringLiteral("access")}, {},
               {QStringLiteral("No MSysRelationships")})
        .out;
}

qint64 MdbTools::count(const QString& table) {
    const QString text = QString::fromUtf8(run(QStringLiteral("mdb-count"), {file_, table}).out);
    bool ok = false;
    // Trimming removes the trailing newline; an empty, non-numeric or negative answer is refused
    // with the raw text.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        throw ImportError(QStringLiteral("mdb-count 对表 %1 的回答看不懂: %2").arg(table, text));
    return n;
}

void MdbTools::exportTable(const QString& table, const std::function<void(QByteArrayView)>& piece) {
    // "-T" sets the date form that date() in mdb_values.cpp parses, and "-b strip" leaves binary
    // contents out.
    run(QStringLiteral("mdb-export"),
        {QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-b"),
         QStringLiteral("strip"), file_, table},
        piece);
}

}  // namespace importing
