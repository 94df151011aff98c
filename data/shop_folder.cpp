// Locating and creating the shop folder.
#include "data/shop_folder.h"

#include "data/database.h"
#include "data/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace data {

QString shopHome(const QString& homeOption) {
    if (!homeOption.isEmpty()) return QDir(homeOption).absolutePath();
    const QString env = qEnvironmentVariable("INKSTONE_HOME");
    if (!env.isEmpty()) return QDir(env).absolutePath();
    return QDir::homePath() + QStringLiteral("/.local/share/inkstone");
}

QString shopDatabasePath(const QString& home) { return home + QStringLiteral("/data/data.db"); }

QString sampleDatabasePath(const QString& home) {
    return home + QStringLiteral("/data/SampleData.db");
}

bool initShopFolder(const QString& home) {
    QDir dir;
    for (const char* sub : {"data", "txt", "chanpin", "rm", "img", "nowicon"})
        if (!dir.mkpath(home + u'/' + QLatin1String(sub)))
            throw SqlError(QStringLiteral("无法创建文件夹: %1/%2").arg(home, QLatin1String(sub)));
    const QString path = shopDatabasePath(home);
    const bool fresh = !QFileInfo::exists(path) || QFileInfo(path).size() == 0;
    Database db;
    openShopDatabase(db, path);
    return fresh;
}

}  // namespace data
