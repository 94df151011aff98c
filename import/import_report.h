// What an import of an Access file did: tables and rows read, rows kept that break the
// program's assumptions, rows and values left out, and why.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace importing {

struct TableCount {
    QString name;
    qint64 inFile = 0;     // mdb-count
    qint64 read = 0;       // rows parsed from mdb-export
    qint64 written = 0;    // rows in the new database
    bool imported = true;  // false: not a table of this program, left out
    qint64 elapsedMs = 0;  // reading, converting and writing the rows
};

// One row worth a look: where it is and what is the matter.
struct RowNote {
    QString kind;  // short heading, e.g. "编号格式"
    QString table;
    QString row;   // how to find the row: "luishuihao=SF230321000001"
    QString text;  // what is the matter
};

struct ImportReport {
    QString source;
    QString target;
    QString version;         // mdb-ver
    QString replacedKeptAs;  // where the database that was replaced now lies; empty if none
    std::vector<TableCount> tables;
    std::vector<RowNote> kept;     // rows imported as they are that break an assumption
    std::vector<RowNote> skipped;  // rows or values not imported, with the reason
    QStringList upgrade;           // what the upgrade added to an older file
    QStringList notes;

    qint64 rowsWritten() const;
    // The whole report as text, in the order above.
    QString text() const;
};

}  // namespace importing
