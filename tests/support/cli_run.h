// Test support: running inkstone-cli as a shell user would, with its exit code and output.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

struct CliRun {
    int code;
    QString out;
    QString err;
};

inline CliRun cli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(INKSTONE_CLI), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace testsupport
