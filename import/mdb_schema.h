// The tables and column types of an Access file, read from mdb-schema's listing.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <vector>

namespace importing {

struct MdbColumn {
    QString name;
    QString type;  // as mdb-schema names it: "Text (50)", "Currency", "Long Integer", ...
};

struct MdbTable {
    QString name;
    std::vector<MdbColumn> columns;
    const MdbColumn* column(const QString& name) const;  // without regard to case
};

// Parses the Access-dialect listing of mdb-schema ("CREATE TABLE [name]" blocks of "[column]
// type" lines). Comments, indexes and relationships are passed over. A block left unfinished is
// dropped: the listing of a file read only partly ends early.
std::vector<MdbTable> parseMdbSchema(QByteArrayView listing);

// Whether mdb-schema's type is binary (an OLE object or other bytes mdb-export cannot write as
// text).
bool isBinaryType(const QString& type);

}  // namespace importing
