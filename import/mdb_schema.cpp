// The tables and column types of an Access file, read from mdb-schema's listing.
#include "import/mdb_schema.h"

#include <QRegularExpression>
#include <QStringList>

namespace importing {

// Linear search: the first column whose name matches while ignoring case wins, and nullptr means
// the table has no such column.
const MdbColumn* MdbTable::column(const QString& wanted) const {
    for (const MdbColumn& c : columns)
        if (c.name.compare(wanted, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

std::vector<MdbTable> parseMdbSchema(QByteArrayView listing) {
    static const QRegularExpression tableLine(QStringLiteral("^CREATE TABLE \\[([^\\]]+)\\]\\s*$"));
    // The lazy type capture leaves out trailing spaces and one comma, so "\t[Price]\t\tCurrency,"
    // gives name "Price" and type "Currency"; a "(" line matches neither pattern and is skipped.
    static const QRegularExpression columnLine(
        QStringLiteral("^\\s*\\[([^\\]]+)\\]\\s+(.*?)\\s*,?\\s*$"));
    std::vector<MdbTable> tables;
    MdbTable current;
    bool inTable = false;
    for (const QString& line : QString::fromUtf8(listing).split(u'\n')) {
        if (!inTable) {
            const auto m = tableLine.match(line);
            if (m.hasMatch()) {
                current = MdbTable{m.captured(1), {}};
                inTable = true;
            }
            continue;
        }
        // A line starting with ")" closes the block; a block never closed is never pushed, so a
        // cut-short listing loses its last table.
        if (line.trimmed().startsWith(u')')) {
            tables.push_back(std::move(current));
            inTable = false;
            continue;
        }
        const auto m = columnLine.match(line);
        if (m.hasMatch()) current.columns.push_back({m.captured(1), m.captured(2)});
    }
    return tables;
}

// Prefix tests that ignore case, so "OLE (255)" and "binary" both count.
bool isBinaryType(const QString& type) {
    return type.startsWith(QLatin1String("OLE"), Qt::CaseInsensitive) ||
           type.startsWith(QLatin1String("Binary"), Qt::CaseInsensitive) ||
           type.startsWith(QLatin1String("Replication"), Qt::CaseInsensitive);
}

}  // namespace importing
