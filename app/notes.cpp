// The note file, its date stamp and the search of the notes window.
#include "app/notes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace app {

QString notePath(const QString& home) {
    return home + QStringLiteral("/txt/note.txt");
}

NoteText LoadNote(const QString& path) {
    QFile f(path);
    if (!f.exists()) return {};
    if (!f.open(QIODevice::ReadOnly))
        return {QString(), QStringLiteral("无法打开文件 %1: %2").arg(path, f.errorString())};
    return {QString::fromUtf8(f.readAll()), QString()};
}

QString SaveNote(const QString& path, const QString& text) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) return QStringLiteral("无法创建文件夹 %1").arg(folder);
    // Written to a temporary file and renamed, so a failed save leaves the old note whole.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit())
        return QStringLiteral("无法保存文件 %1: %2").arg(path, f.errorString());
    return {};
}

QString DateTimeStamp(const QDateTime& when) {
    const QDate d = when.date();
    const QTime t = when.time();
    return QStringLiteral("★★★%1年%2月%3日  时间为：%4时%5分★★★")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute());
}

qsizetype FindNext(const QString& text, const QString& needle, qsizetype from) {
    if (needle.isEmpty()) return -1;
    return text.indexOf(needle, qMax<qsizetype>(0, from), Qt::CaseSensitive);
}

QString NotFoundText(const QString& needle) {
    return QStringLiteral("找不到“") + needle + QStringLiteral("”");
}

}  // namespace app
