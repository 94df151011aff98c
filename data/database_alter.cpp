// ALTER TABLE … ALTER COLUMN for SQLite: the table is rebuilt with the new column definition.
#include "data/database.h"

namespace data {
namespace {

// Splits the body of a CREATE TABLE at commas outside quotes, brackets and parentheses.
QStringList splitDefinitions(const QString& body) {
    QStringList parts;
    int depth = 0;
    QChar quote;
    QString current;
    for (const QChar c : body) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`')
            quote = c;
        else if (c == u'[')
            quote = u']';
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (c == u',' && depth == 0) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty()) parts << current;
    return parts;
}

// Length of the name a column definition starts with, quotes or brackets included.
int nameLength(const QString& d) {
    if (d.isEmpty()) return 0;
    const QChar open = d[0];
    if (open == u'[' || open == u'"' || open == u'`') {
        const int end = d.indexOf(open == u'[' ? QChar(u']') : open, 1);
        return end < 0 ? int(d.size()) : end + 1;
    }
    int end = 0;
    while (end < d.size() && !d[end].isSpace() && d[end] != u'(') ++end;
    return end;
}

// The name a column definition starts with, without its quotes or brackets.
QString leadingName(const QString& definition) {
    const QString d = definition.trimmed();
    const int n = nameLength(d);
    return n >= 2 && (d[0] == u'[' || d[0] == u'"' || d[0] == u'`') ? d.mid(1, n - 2) : d.left(n);
}

QString quoted(const QString& name) {
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

}  // namespace

void Database::alterColumn(const access::Translation& t) {
    const ResultSet found = queryNative(
        QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND name = :t "
                       "COLLATE NOCASE"),
        {{"t", t.table}});
    if (found.isEmpty()) throw SqlError(QStringLiteral("没有数据表: %1").arg(t.table));
    const QString table = found.text(0, 0);
    const QString create = found.text(0, 1);
    const int open = create.indexOf(u'(');
    const int close = create.lastIndexOf(u')');
    QStringList defs = splitDefinitions(create.mid(open + 1, close - open - 1));
    bool replaced = false;
    for (QString& d : defs) {
        if (leadingName(d).compare(t.column, Qt::CaseInsensitive) == 0) {
            // Keep the column's own spelling of its name; the rest is the new definition.
            const QString def = t.columnDefinition.trimmed();
            d = u' ' + quoted(leadingName(d)) + def.mid(nameLength(def));
            replaced = true;
        }
    }
    if (!replaced) throw SqlError(QStringLiteral("数据表 %1 中没有列 %2").arg(table, t.column));

    const ResultSet indexes = queryNative(
        QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = :t "
                       "AND sql IS NOT NULL"),
        {{"t", table}});
    const QString scratch = QStringLiteral("__rebuild_") + table;
    Transaction tx(*this);
    // Prepared statements may read the old table; drop them before it goes.
    finalizeAll();
    execNative(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(scratch), defs.join(u',')));
    execNative(
        QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quoted(scratch), quoted(table)));
    execNative(QStringLiteral("DROP TABLE %1").arg(quoted(table)));
    execNative(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(scratch), quoted(table)));
    for (int r = 0; r < indexes.rowCount(); ++r) execNative(indexes.text(r, 0));
    tx.commit();
}

}  // namespace data
