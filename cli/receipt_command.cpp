// inkstone-cli receipt: writes the GBK bytes of a till sale's receipt to standard output or a
// file (which may be a printer device such as /dev/usb/lp0).
#include "cli/receipt_command.h"

#include <QDateTime>
#include <QFileInfo>
#include <cstdio>

#include "data/database.h"
#include "data/shop_folder.h"
#include "pos/device_file.h"
#include "pos/receipt.h"
#include "pos/till_error.h"

namespace {

int fail(const QString& text, int code) {
    // Returns the given code so each caller can return fail(...) directly.
    std::fprintf(stderr, "inkstone-cli: %s\n", text.toUtf8().constData());
    return code;
}

}  // namespace

int runReceipt(const QStringList& args) {
    QString home, out, number;
    // Without --at the receipt is made for the current time; --at fixes the time, which must match
    // the format exactly or parsing stops with exit 2.
    QDateTime at = QDateTime::currentDateTime();
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option given as the last argument has no value and falls through to the usage error
        // below.
        const bool hasValue = i + 1 < args.size();
        if (a == u"--home" && hasValue) {
            home = args[++i];
        } else if (a == u"--out" && hasValue) {
            out = args[++i];
        } else if (a == u"--at" && hasValue) {
            at = QDateTime::fromString(args[++i], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!at.isValid()) return fail(QStringLiteral("--at needs \"YYYY-MM-DD HH:MM:SS\""), 2);
        } else if (a.startsWith(QLatin1String("--")) || !number.isEmpty()) {
            return fail(
                QStringLiteral("usage: receipt [--home DIR] [--out FILE] [--at TIME] NUMBER"), 2);
        } else {
            number = a;
        }
    }
    if (number.isEmpty()) return fail(QStringLiteral("receipt needs a document number"), 2);
    try {
        const QString folder = data::shopHome(home);
        const QString path = data::shopDatabasePath(folder);
        // A missing database exits with 1, not 2, since the arguments themselves were valid.
        if (!QFileInfo::exists(path))
            return fail(QStringLiteral("数据库文件不存在: %1 (先运行 inkstone-cli init)").arg(path),
                        1);
        data::Database db;
        db.open(path);
        const QByteArray job = pos::ReprintJob(db, folder, number, at);
        if (out.isEmpty()) {
            // A short write or a failed flush counts as a failure, because the output is the raw
            // byte stream for the printer and a cut job is not a usable receipt.
            if (std::fwrite(job.constData(), 1, size_t(job.size()), stdout) != size_t(job.size()) ||
                std::fflush(stdout) != 0)
                return fail(QStringLiteral("无法写入标准输出"), 1);
        } else {
            pos::DeviceFile::WriteAll(out, job, QStringLiteral("无法打开 %1").arg(out));
        }
        return 0;
    } catch (const data::SqlError& e) {
        return fail(e.message(), 1);
    } catch (const pos::TillError& e) {
        return fail(e.message(), 1);
    }
}
