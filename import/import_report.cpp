// The text of an import's report.
#include "import/import_report.h"

namespace importing {

// Sums the written counts of every table. A table that was left out keeps written at 0, so it adds
// nothing.
qint64 ImportReport::rowsWritten() const {
    qint64 n = 0;
    for (const TableCount& t : tables) n += t.written;
    return n;
}

namespace {

// The text padded to `width` columns of a terminal, where a Chinese character takes two; right
// aligned for a positive width.
QString padded(const QString& text, int width) {
    // Counts each code unit at or above U+1100 as two columns and any other as one. E.g. "已写入" is
    // 6 columns, so at width 9 it gets 3 spaces in front; "表" at width -20 gets 18 spaces after
    // it.
    int columns = 0;
    for (const QChar c : text) columns += c.unicode() >= 0x1100 ? 2 : 1;
    const QString fill(qMax(0, qAbs(width) - columns), u' ');
    return width < 0 ? text + fill : fill + text;
}

// One indented line per note: the kind in brackets, then the table, the row and the text.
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
    // The heading uses the same widths as the table rows so the columns line up: the name is
    // left-aligned in 20 columns, and each count is right-aligned in 9.
    lines << QStringLiteral("  ") + padded(QStringLiteral("表"), -20) +
                 padded(QStringLiteral("文件中"), 9) + padded(QStringLiteral("已读出"), 9) +
                 padded(QStringLiteral("已写入"), 9);
    for (const TableCount& t : tables) {
        lines << QStringLiteral("  ") + padded(t.name, -20) + padded(QString::number(t.inFile), 9) +
                     padded(QString::number(t.read), 9) + padded(QString::number(t.written), 9) +
                     (t.imported ? QString() : QStringLiteral("  不属于本程序, 未导入"));
    }
    lines << QString() << QStringLiteral("已导入但不合常规的行 (%1):").arg(kept.size());
    for (const RowNote& n : kept) lines << noteLine(n);
    // An empty section prints "无" so that its heading does not stand alone.
    if (kept.empty()) lines << QStringLiteral("  无");
    lines << QString() << QStringLiteral("未导入的行和值 (%1):").arg(skipped.size());
    for (const RowNote& n : skipped) lines << noteLine(n);
    if (skipped.empty()) lines << QStringLiteral("  无");
    // The upgrade and notes sections appear only when they have entries. simplified() folds a
    // statement that spans several lines into one line.
    if (!upgrade.isEmpty()) {
        lines << QString() << QStringLiteral("数据库升级补上了旧文件缺少的表和列:");
        for (const QString& s : upgrade) lines << QStringLiteral("  ") + s.simplified();
    }
    if (!notes.isEmpty()) {
        lines << QString() << QStringLiteral("说明:");
        for (const QString& s : notes) lines << QStringLiteral("  - ") + s;
    }
    // The text ends with a line break after its last line.
    return lines.join(u'\n') + u'\n';
}

}  // namespace importing
