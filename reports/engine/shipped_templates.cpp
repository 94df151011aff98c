// The report templates the program ships, embedded in the program, and their installation.
#include "reports/engine/shipped_templates.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <iterator>

namespace reports {

namespace {

struct Shipped {
    const char* name;  // UTF-8 file name
    const char* text;  // UTF-8 template text
};

constexpr Shipped kShipped[] = {
#include "reports/engine/shipped_templates.inc"
};

}  // namespace

QStringList shippedTemplateNames() {
    QStringList names;
    for (const Shipped& s : kShipped) names << QString::fromUtf8(s.name);
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray shippedTemplate(const QString& fileName) {
    const QByteArray key = fileName.toUtf8();
    auto it = std::find_if(std::begin(kShipped), std::end(kShipped),
                           [&](const Shipped& s) { return key == s.name; });
    return it == std::end(kShipped) ? QByteArray() : QByteArray(it->text);
}

bool installTemplates(const QString& rmFolder, QString* error) {
    QDir dir(rmFolder);
    if (!dir.exists() && !QDir().mkpath(rmFolder)) {
        if (error) *error = QStringLiteral("无法创建报表模板文件夹：%1").arg(rmFolder);
        return false;
    }
    for (const Shipped& s : kShipped) {
        const QString path = dir.filePath(QString::fromUtf8(s.name));
        if (QFile::exists(path)) continue;
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(s.text) < 0 || !file.commit()) {
            if (error)
                *error = QStringLiteral("无法写入报表模板“%1”：%2").arg(path, file.errorString());
            return false;
        }
    }
    return true;
}

}  // namespace reports
