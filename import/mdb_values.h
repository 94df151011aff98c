// Values of mdb-export's text turned into what the program stores.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace importing {

// How a column of the program's schema stores its values, from its declared type.
enum class ValueKind { Text, Integer, Money, Real, YesNo, Date };
ValueKind KindOfDeclaredType(const QString& declared);

struct Converted {
    QVariant value;        // null QVariant: NULL
    QString error;         // not empty: the text cannot be a value of this kind
    bool hasTime = false;  // a date with a time of day other than midnight
};

// One field. An empty field is NULL, except in text columns where `emptyText` keeps it as "".
// Money is read exactly from its decimal text; dates "YYYY-MM-DD HH:MM:SS" become "YYYY-MM-DD",
// with " HH:MM:SS" kept after it when the time is not midnight, as the program writes them;
// yes/no "1"/"0" become -1/0 as the old engine stored them.
Converted ConvertField(ValueKind kind, const QByteArray& bytes, bool emptyText);

// Whether a text shows characters mdbtools could not read: it writes "?" for each half of a
// character outside the Basic Multilingual Plane, and U+FFFD for bytes it could not convert.
bool HasUnreadableCharacters(const QString& text);

}  // namespace importing
