// Display formats of printed numbers, applied to exact amounts.
#include "data/display_format.h"

#include <algorithm>

namespace data {

namespace {

bool isPlaceholder(QChar c) {
    return c == u'0' || c == u'#';
}

// "1234567" -> "1,234,567" (the sign is not part of the digits).
QString groupThousands(const QString& digits) {
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += u',';
        out += digits[i];
    }
    return out;
}

QString formatSection(data::Money value, const QString& section, bool withSign) {
    int first = -1, last = -1;
    for (int i = 0; i < section.size(); ++i) {
        if (isPlaceholder(section[i])) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) return section;  // no placeholder: the section is a fixed text
    // A "," or "." right before the first placeholder belongs to the number (",0.00").
    while (first > 0 && (section[first - 1] == u',' || section[first - 1] == u'.')) --first;
    while (last + 1 < section.size() &&
           (section[last + 1] == u',' || (section[last + 1] == u'.' && last + 2 < section.size() &&
                                          isPlaceholder(section[last + 2]))))
        ++last;
    const QString prefix = section.left(first);
    const QString number = section.mid(first, last - first + 1);
    const QString suffix = section.mid(last + 1);

    const bool grouping = number.contains(u',');
    const int point = int(number.indexOf(u'.'));
    int minDecimals = 0, maxDecimals = 0;
    if (point >= 0) {
        for (int i = point + 1; i < number.size(); ++i) {
            if (number[i] == u'0')
                ++minDecimals, ++maxDecimals;
            else if (number[i] == u'#')
                ++maxDecimals;
        }
    }
    maxDecimals = std::min(maxDecimals, 4);
    minDecimals = std::min(minDecimals, maxDecimals);

    const data::Money rounded = value.rounded(maxDecimals);
    QString text = rounded.abs().toString(maxDecimals);
    QString intPart = text, fraction;
    if (const int dot = int(text.indexOf(u'.')); dot >= 0) {
        intPart = text.left(dot);
        fraction = text.mid(dot + 1);
    }
    while (fraction.size() > minDecimals && fraction.endsWith(u'0')) fraction.chop(1);
    if (grouping) intPart = groupThousands(intPart);
    QString body = fraction.isEmpty() ? intPart : intPart + u'.' + fraction;
    if (withSign && rounded.units() < 0) body.prepend(u'-');
    return prefix + body + suffix;
}

}  // namespace

QString formatMoney(data::Money value, const QString& pattern) {
    if (!isNumericFormat(pattern)) return value.toPlainString();
    const int semicolon = int(pattern.indexOf(u';'));
    if (semicolon < 0) return formatSection(value, pattern, true);
    if (value.units() < 0) return formatSection(value.abs(), pattern.mid(semicolon + 1), false);
    return formatSection(value, pattern.left(semicolon), true);
}

bool isNumericFormat(const QString& pattern) {
    return pattern.contains(u'0') || pattern.contains(u'#');
}

}  // namespace data
