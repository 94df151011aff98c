// The shape of the program's tables for a bulk load.
#include "data/maintenance/table_shape.h"

#include <QRegularExpression>

namespace data {

namespace {

// Doubles every embedded quote and wraps the name, so a"b becomes "a""b".
QString quoted(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The first word of a column definition, without its quotes.
QString definedName(const QString& definition) {
    // The alternatives are a double-quoted name with "" escapes, a [bracketed] name, a
    // `backticked` name, or a bare word. The first non-empty capture wins, so "my ""x"" col" TEXT
    // gives: my "x" col.
    static const QRegularExpression first(
        QStringLiteral("^\\s*(?:\"((?:[^\"]|\"\")*)\"|\\[([^\\]]*)\\]|`([^`]*)`|(\\S+))"));
    const auto m = first.match(definition);
    for (int i = 1; i <= 4; ++i)
        if (m.hasCaptured(i) && !m.captured(i).isEmpty())
            return m.captured(i).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return {};
}

// Definitions starting with these keywords get an empty name in TableDefinition, which is how
// later code tells them from columns.
bool isTableConstraint(const QString& definition) {
    static const QRegularExpression constraint(
        QStringLiteral("^\\s*(CONSTRAINT|PRIMARY|UNIQUE|CHECK|FOREIGN)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return constraint.match(definition).hasMatch();
}

}  // namespace

std::vector<ColumnDefinition> TableDefinition(Database& db, const QString& table) {
    const ResultSet rs = db.queryNative(
        QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = :t COLLATE "
                       "NOCASE"),
        {{"t", table}});
    // The name matches case-insensitively; a missing table throws instead of returning an empty
    // list.
    if (rs.isEmpty()) throw SqlError(QStringLiteral("没有表 %1").arg(table));
    const QString sql = rs.text(0, 0);
    // The column list lies between the first '(' and the last ')'. It is split at commas found at
    // depth 0 outside quotes. Example: "a INT, b NUMERIC(10,2), UNIQUE(a,b)" gives three parts,
    // the comma in (10,2) staying inside its part.
    const qsizetype open = sql.indexOf(u'('), close = sql.lastIndexOf(u')');
    std::vector<ColumnDefinition> columns;
    int depth = 0;
    QChar quote;
    QString part;
    const auto flush = [&] {
        const QString d = part.trimmed();
        if (!d.isEmpty()) columns.push_back({isTableConstraint(d) ? QString() : definedName(d), d});
        part.clear();
    };
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = sql[i];
        // Inside quotes every character is copied until the closing one, and '[' closes with ']'.
        // A doubled "" closes and at once reopens, so it stays in the part.
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'' || c == u'`') {
            quote = c;
        } else if (c == u'[') {
            quote = u']';
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            // continue keeps the separating comma out of both parts.
            flush();
            continue;
        }
        part += c;
    }
    flush();
    return columns;
}

// Table constraints (empty name) are always kept. Because the table is dropped and created again,
// its rows are gone afterwards.
void KeepOnlyColumns(Database& db, const QString& table, const QStringList& keep) {
    QStringList kept;
    for (const ColumnDefinition& c : TableDefinition(db, table))
        if (c.name.isEmpty() || keep.contains(c.name, Qt::CaseInsensitive)) kept << c.definition;
    // The stored spelling is looked up again, so the new table keeps the original name's case.
    const QString name =
        db.queryNative(QStringLiteral("SELECT name FROM sqlite_schema WHERE "
                                      "type = 'table' AND name = :t COLLATE NOCASE"),
                       {{"t", table}})
            .text(0, 0);
    db.execNative(QStringLiteral("DROP TABLE %1").arg(quoted(name)));
    db.execNative(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(name), kept.join(", ")));
}

void AddColumn(Database& db, const QString& table, const ColumnDefinition& column) {
    db.execNative(
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(table), column.definition));
}

// The bulk load runs with synchronous OFF. Switching back restores FULL and truncates the WAL,
// writing the loaded pages into the main file. The checkpoint returns a row, hence queryNative.
void SetBulkLoad(Database& db, bool on) {
    if (on) {
        db.execNative(QStringLiteral("PRAGMA synchronous = OFF"));
        return;
    }
    db.execNative(QStringLiteral("PRAGMA synchronous = FULL"));
    db.queryNative(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// sql IS NOT NULL excludes the automatic indexes of PRIMARY KEY and UNIQUE constraints, which
// cannot be dropped. The returned definitions feed RestoreIndexes.
std::vector<IndexDefinition> DropIndexes(Database& db) {
    const ResultSet rs = db.queryNative(QStringLiteral(
        "SELECT name, tbl_name, sql FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL"));
    std::vector<IndexDefinition> indexes;
    for (int r = 0; r < rs.rowCount(); ++r) {
        indexes.push_back({rs.text(r, 0), rs.text(r, 1), rs.text(r, 2)});
        db.execNative(QStringLiteral("DROP INDEX %1").arg(quoted(rs.text(r, 0))));
    }
    return indexes;
}

void RestoreIndexes(Database& db, const std::vector<IndexDefinition>& indexes,
                    std::vector<IndexDefinition>* pending,
                    std::vector<IndexDefinition>* madePlain) {
    static const QRegularExpression unique(QStringLiteral("^\\s*CREATE\\s+UNIQUE\\s+"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression columnList(QStringLiteral("\\(([^)]*)\\)"));
    for (const IndexDefinition& index : indexes) {
        // An index that already exists under that name (any case) is left alone.
        if (!db.queryNative(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'index' AND "
                                           "name = :n COLLATE NOCASE"),
                            {{"n", index.name}})
                 .isEmpty())
            continue;
        bool columnsThere = db.hasTable(index.table);
        // Columns come from the first parenthesised group, with quotes removed and only the first
        // word kept, so "a" DESC gives a.
        for (QString column : columnList.match(index.sql).captured(1).split(u',')) {
            column = column.trimmed().remove(u'"');
            column = column.section(u' ', 0, 0);
            columnsThere = columnsThere && db.hasColumn(index.table, column);
        }
        // An index whose table or any column is missing is not created; it is handed back through
        // `pending` when given.
        if (!columnsThere) {
            if (pending) pending->push_back(index);
            continue;
        }
        if (!unique.match(index.sql).hasMatch()) {
            db.execNative(index.sql);
            continue;
        }
        // A unique index is built in its own transaction. If that fails, for example on duplicate
        // rows, a plain index with the same definition is made instead and reported through
        // `madePlain`.
        try {
            Transaction tx(db);
            db.execNative(index.sql);
            tx.commit();
        } catch (const SqlError&) {
            db.execNative(QString(index.sql).replace(unique, QStringLiteral("CREATE ")));
            if (madePlain) madePlain->push_back(index);
        }
    }
}

}  // namespace data
