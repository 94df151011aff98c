// The report templates the program ships (embedded resources) and their installation.
#include "reports/engine/shipped_templates.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace reports {

namespace {

// The templates as the program carries them, generated from the same definitions as the files
// of resources/rm/.
const QString EmbeddedFolder = QStringLiteral(":/shop/rm");

}  // namespace

QStringList shippedTemplateNames() {
    QStringList names = QDir(EmbeddedFolder).entryList(QDir::Files);
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray shippedTemplate(const QString& fileName) {
    if (fileName.contains(u'/')) return {};
    QFile file(QDir(EmbeddedFolder).filePath(fileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool installTemplates(const QString& rmFolder, QString* error) {
    QDir dir(rmFolder);
    if (!dir.exists() && !QDir().mkpath(rmFolder)) {
        if (error) *error = QStringLiteral("无法创建报表模板文件夹：%1").arg(rmFolder);
        return false;
    }
    for (const QString& name : shippedTemplateNames()) {
        const QString path = dir.filePath(name);
        if (QFile::exists(path)) continue;
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(shippedTemplate(name)) < 0 ||
            !file.commit()) {
            if (error)
                *error = QStringLiteral("无法写入报表模板“%1”：%2").arg(path, file.errorString());
            return false;
        }
    }
    return true;
}

}  // namespace reports
