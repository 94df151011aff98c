// Values of mdb-export's text turned into what the program stores.
#include "import/mdb_values.h"

#include <QDate>
#include <QTime>
#include <cmath>

#include "data/money.h"

namespace importing {

// Checks run in order and the first hit wins: "Currency" is Money, "Boolean" YesNo, "DateTime"
// Date, "Long Integer" Integer because it contains INT, "Double" Real, and anything else, such as
// "Text (50)", is Text.
ValueKind KindOfDeclaredType(const QString& declared) {
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("CURRENCY")) || t.contains(QLatin1String("MONEY")) ||
        t.startsWith(QLatin1String("DECIMAL")) || t.startsWith(QLatin1String("NUMERIC")))
        return ValueKind::Money;
    if (t.startsWith(QLatin1String("BIT")) || t.startsWith(QLatin1String("BOOL")))
        return ValueKind::YesNo;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return ValueKind::Date;
    if (t.contains(QLatin1String("INT"))) return ValueKind::Integer;
    if (t.contains(QLatin1String("DOUBLE")) || t.contains(QLatin1String("REAL")) ||
        t.contains(QLatin1String("FLOAT")))
        return ValueKind::Real;
    return ValueKind::Text;
}

namespace {

// Digits at [from, from+n) of the text, or -1.
int digits(const QByteArray& b, int from, int n) {
    // A text that is too short or holds a non-digit gives -1, which then makes the QDate or QTime
    // invalid.
    int v = 0;
    for (int i = from; i < from + n; ++i) {
        if (i >= b.size() || b[i] < '0' || b[i] > '9') return -1;
        v = v * 10 + (b[i] - '0');
    }
    return v;
}

Converted date(const QByteArray& b) {
    // "YYYY-MM-DD" with an optional " HH:MM:SS".
    const bool withTime = b.size() == 19;
    if ((b.size() != 10 && !withTime) || b[4] != '-' || b[7] != '-' ||
        (withTime && (b[10] != ' ' || b[13] != ':' || b[16] != ':')))
        return {{}, QStringLiteral("不是日期")};
    const QDate d(digits(b, 0, 4), digits(b, 5, 2), digits(b, 8, 2));
    const QTime t =
        withTime ? QTime(digits(b, 11, 2), digits(b, 14, 2), digits(b, 17, 2)) : QTime(0, 0);
    if (!d.isValid() || !t.isValid()) return {{}, QStringLiteral("不是日期")};
    // A time of exactly midnight keeps only the first 10 characters, the same as a date given
    // alone; any other time keeps all 19 and sets the third member.
    if (t == QTime(0, 0)) return {QString::fromLatin1(b.left(10)), {}};
    return {QString::fromLatin1(b), {}, true};
}

}  // namespace

Converted ConvertField(ValueKind kind, const QByteArray& bytes, bool emptyText) {
    // An empty field is null, except Text with emptyText set, which stays an empty string.
    if (bytes.isEmpty())
        return {kind == ValueKind::Text && emptyText ? QVariant(QStringLiteral("")) : QVariant(),
                {}};
    switch (kind) {
        case ValueKind::Text: {
            QString text = QString::fromUtf8(bytes);
            return {text, {}};
        }
        case ValueKind::Integer: {
            bool ok = false;
            // Whole numbers only: "12" passes, "1.5" fails.
            const qint64 n = bytes.toLongLong(&ok);
            if (!ok) return {{}, QStringLiteral("不是整数")};
            return {n, {}};
        }
        case ValueKind::Money: {
            data::Money::ParseFailure why{};
            const auto m = data::Money::parse(QString::fromLatin1(bytes), 4, &why);
            if (!m)
                return {{},
                        why == data::Money::ParseFailure::OutOfRange
                            ? QStringLiteral("金额超出范围")
                            : QStringLiteral("不是金额")};
            return {QVariant::fromValue(*m), {}};
        }
        case ValueKind::Real: {
            bool ok = false;
            const double d = bytes.toDouble(&ok);
            // Infinity and NaN are refused along with unparsable text.
            if (!ok || !std::isfinite(d)) return {{}, QStringLiteral("不是数")};
            return {d, {}};
        }
        case ValueKind::YesNo: {
            // Upper-casing makes the test ignore case, so "True" gives true; "-1" also counts as
            // true.
            const QByteArray b = bytes.toUpper();
            if (b == "1" || b == "-1" || b == "TRUE") return {true, {}};
            if (b == "0" || b == "FALSE") return {false, {}};
            return {{}, QStringLiteral("不是是/否值")};
        }
        case ValueKind::Date:
            return date(bytes);
    }
    return {{}, QStringLiteral("未知类型")};
}

bool HasUnreadableCharacters(const QString& text) {
    return text.contains(QLatin1String("??")) || text.contains(QChar::ReplacementCharacter);
}

}  // namespace importing
