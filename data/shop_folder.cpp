// Locating and creating the shop folder.
#include "data/shop_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/database.h"
#include "data/schema.h"

namespace data {

namespace {

// Copies one embedded file into the shop folder, writable by its owner (embedded files read
// as read-only, and the shop may replace them later).
void installFile(const QString& home, const QString& relative) {
    const QString target = home + u'/' + relative;
    // A file already in place is left as it is, so a shop's own replacement survives every later
    // start.
    if (QFileInfo::exists(target)) return;
    const QString source = QStringLiteral(":/shop/") + relative;
    if (!QFileInfo::exists(source))
        throw SqlError(QStringLiteral("程序缺少资源: %1").arg(relative));
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The copy is written under a ".part" name and renamed only once its permissions are set, so
    // the target name only ever appears for a complete, writable file; a part left by a copy cut
    // short earlier is removed first.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(source, part) ||
        !QFile::setPermissions(
            part, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther) ||
        !QFile::rename(part, target)) {
        // The part is removed on any failure, so the next start tries the whole copy again.
        QFile::remove(part);
        throw SqlError(QStringLiteral("无法写入文件: %1").arg(target));
    }
}

}  // namespace

// The folder given as an option wins, then INKSTONE_HOME, then a folder under the user's home; a
// relative option or variable is made absolute against the current directory.
QString shopHome(const QString& homeOption) {
    if (!homeOption.isEmpty()) return QDir(homeOption).absolutePath();
    const QString env = qEnvironmentVariable("INKSTONE_HOME");
    if (!env.isEmpty()) return QDir(env).absolutePath();
    return QDir::homePath() + QStringLiteral("/.local/share/inkstone");
}

QString shopDatabasePath(const QString& home) {
    return home + QStringLiteral("/data/data.db");
}

QString sampleDatabasePath(const QString& home) {
    return home + QStringLiteral("/data/SampleData.db");
}

const QStringList& shopSubFolders() {
    // A function-local static, built once on the first call and shared by later ones.
    static const QStringList folders = {QStringLiteral("data"),    QStringLiteral("txt"),
                                        QStringLiteral("chanpin"), QStringLiteral("rm"),
                                        QStringLiteral("img"),     QStringLiteral("nowicon")};
    return folders;
}

const QStringList& shopInstallationFiles() {
    static const QStringList files = {QStringLiteral("winresn.rcc"), QStringLiteral("img/b.bmp"),
                                      QStringLiteral("nowicon/nowicon.ico"),
                                      QStringLiteral("help.htm")};
    return files;
}

// Subfolders are made before the files, because installFile writes into them; mkpath also succeeds
// when a folder already exists.
bool initShopFolder(const QString& home) {
    QDir dir;
    for (const QString& sub : shopSubFolders())
        if (!dir.mkpath(home + u'/' + sub))
            throw SqlError(QStringLiteral("无法创建文件夹: %1/%2").arg(home, sub));
    for (const QString& file : shopInstallationFiles()) installFile(home, file);
    Database db;
    // Returns true only when this call created the database schema.
    return openShopDatabase(db, shopDatabasePath(home));
}

}  // namespace data
