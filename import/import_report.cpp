// The text of an import's report.
#include "import/import_report.h"

namespace importing {

qint64 ImportReport::rowsWritten() const {
    qint64 n = 0;
    for (const TableCount& t : tables) n += t.written;
    return n;
}

namespace {

QString noteLine(const RowNote& n) {
    return QStringLiteral("  [%1] %2 %3: %4").arg(n.kind, n.table, n.row, n.text);
}

}  // namespace

QString ImportReport::text() const {
    QStringList lines;
    lines << QStringLiteral("导入旧数据库: %1 (%2)").arg(source, version)
          << QStringLiteral("新数据库: %1").arg(target);
    if (!replacedKeptAs.isEmpty())
        lines << QStringLiteral("原来的数据库已改名保留为: %1").arg(replacedKeptAs);
    lines
        << QString()
        << QStringLiteral("读取的表 (%1 个, 共写入 %2 行):").arg(tables.size()).arg(rowsWritten());
    lines << QStringLiteral("  %1 %2 %3 %4")
                 .arg(QStringLiteral("表"), -20)
                 .arg(QStringLiteral("文件中"), 8)
                 .arg(QStringLiteral("已读出"), 8)
                 .arg(QStringLiteral("已写入"), 8);
    for (const TableCount& t : tables) {
        lines << QStringLiteral("  %1 %2 %3 %4%5")
                     .arg(t.name, -20)
                     .arg(t.inFile, 8)
                     .arg(t.read, 8)
                     .arg(t.written, 8)
                     .arg(t.imported ? QString() : QStringLiteral("  不属于本程序, 未导入"));
    }
    lines << QString() << QStringLiteral("已导入但不合常规的行 (%1):").arg(kept.size());
    for (const RowNote& n : kept) lines << noteLine(n);
    if (kept.empty()) lines << QStringLiteral("  无");
    lines << QString() << QStringLiteral("未导入的行和值 (%1):").arg(skipped.size());
    for (const RowNote& n : skipped) lines << noteLine(n);
    if (skipped.empty()) lines << QStringLiteral("  无");
    if (!upgrade.isEmpty()) {
        lines << QString() << QStringLiteral("数据库升级补上了旧文件缺少的表和列:");
        for (const QString& s : upgrade) lines << QStringLiteral("  ") + s.simplified();
    }
    if (!notes.isEmpty()) {
        lines << QString() << QStringLiteral("说明:");
        for (const QString& s : notes) lines << QStringLiteral("  - ") + s;
    }
    return lines.join(u'\n') + u'\n';
}

}  // namespace importing
