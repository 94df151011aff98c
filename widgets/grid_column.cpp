// Number formats and cell texts of the list grid.
#include "widgets/grid_column.h"

namespace widgets {
namespace {

bool isDigitMark(QChar c) {
    return c == QLatin1Char('#') || c == QLatin1Char('0');
}

QString withThousands(const QString& digits) {
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

}  // namespace

QString FormatNumber(data::Money value, const QString& format) {
    int first = -1, last = -1;
    for (int i = 0; i < format.size(); ++i) {
        if (!isDigitMark(format[i])) continue;
        if (first < 0) first = i;
        last = i;
    }
    if (first < 0) {
        const QString sign = value < data::Money() ? QStringLiteral("-") : QString();
        return sign + format + value.abs().toPlainString();
    }

    const QString prefix = format.left(first);
    const QString suffix = format.mid(last + 1);
    // A "." right after the last digit mark ("#,##0.") still belongs to the number.
    const int point = format.indexOf(QLatin1Char('.'), first);
    const QString fraction =
        point >= 0 && point <= last + 1 ? format.mid(point + 1, last - point) : QString();
    const int required = int(fraction.count(QLatin1Char('0')));
    const int decimals = std::min<int>(int(fraction.size()), 4);
    const bool thousands = format.left(point >= 0 ? point : last + 1).contains(QLatin1Char(','));

    // The sign follows the rounded amount, so that -0.001 shows as 0.00 and not -0.00.
    const data::Money rounded = value.rounded(decimals);
    const QString sign = rounded < data::Money() ? QStringLiteral("-") : QString();
    QString text = rounded.abs().toString(decimals);
    QString whole = text, part;
    if (const int dot = text.indexOf(QLatin1Char('.')); dot >= 0) {
        whole = text.left(dot);
        part = text.mid(dot + 1);
        // "#" places after the required zeros show only when they are not zero.
        while (part.size() > required && part.endsWith(QLatin1Char('0'))) part.chop(1);
    }
    if (thousands) whole = withThousands(whole);
    const QString number = part.isEmpty() ? whole : whole + QLatin1Char('.') + part;
    return sign + prefix + number + suffix;
}

bool IsNumericKind(data::ResultSet::ColumnKind kind) {
    using K = data::ResultSet::ColumnKind;
    return kind == K::Integer || kind == K::Real || kind == K::Money;
}

data::Money NumericValue(const data::ResultSet& rows, int row, int column) {
    if (rows.columnKind(column) == data::ResultSet::ColumnKind::Integer)
        return data::Money::fromYuan(rows.integer(row, column));
    return rows.money(row, column);
}

bool IsNegative(const data::ResultSet& rows, int row, int column) {
    if (!IsNumericKind(rows.columnKind(column)) || rows.isNull(row, column)) return false;
    return NumericValue(rows, row, column) < data::Money();
}

QString CellText(const data::ResultSet& rows, int row, int column, const GridColumn& def) {
    if (rows.isNull(row, column)) return {};
    if (!IsNumericKind(rows.columnKind(column))) return rows.text(row, column);
    if (!def.format.isEmpty()) {
        const data::Money value = NumericValue(rows, row, column);
        return FormatNumber(def.redNegative ? value.abs() : value, def.format);
    }
    QString text = rows.text(row, column);
    if (def.redNegative && text.startsWith(QLatin1Char('-'))) text.remove(0, 1);
    return text;
}

}  // namespace widgets
