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
    // A comma goes before digit i when the digits after it number a multiple of three: "1234567"
    // (n = 7) gets commas before i = 1 and i = 4.
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += u',';
        out += digits[i];
    }
    return out;
}

}  // namespace

// Widens the placeholder span over adjoining separators, then splits the section into prefix,
// number and suffix; only the number part decides grouping and decimals.
MoneyFormat::Section MoneyFormat::readSection(const QString& section) {
    Section out;
    int first = -1, last = -1;
    for (int i = 0; i < section.size(); ++i) {
        if (isPlaceholder(section[i])) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) {  // no placeholder: the section is a fixed text
        out.fixed = true;
        out.prefix = section;
        return out;
    }
    // A "," or "." right before the first placeholder belongs to the number (",0.00").
    while (first > 0 && (section[first - 1] == u',' || section[first - 1] == u'.')) --first;
    // A following "," joins the number, but a "." only when a placeholder comes after it, so in
    // "0.00." the last "." stays in the suffix.
    while (last + 1 < section.size() &&
           (section[last + 1] == u',' || (section[last + 1] == u'.' && last + 2 < section.size() &&
                                          isPlaceholder(section[last + 2]))))
        ++last;
    out.prefix = section.left(first);
    const QString number = section.mid(first, last - first + 1);
    out.suffix = section.mid(last + 1);

    // Any comma in the span turns grouping on wherever it stands: ",0.00" and "#,##0" both group.
    out.grouping = number.contains(u',');
    const int point = int(number.indexOf(u'.'));
    if (point >= 0) {
        // Each "0" after the point counts toward both bounds and each "#" toward the maximum only:
        // "0.0##" gives min 1, max 3.
        for (int i = point + 1; i < number.size(); ++i) {
            if (number[i] == u'0')
                ++out.minDecimals, ++out.maxDecimals;
            else if (number[i] == u'#')
                ++out.maxDecimals;
        }
    }
    // At most four decimals: "0.000000" is treated as min 4, max 4.
    out.maxDecimals = std::min(out.maxDecimals, 4);
    out.minDecimals = std::min(out.minDecimals, out.maxDecimals);
    return out;
}

QString MoneyFormat::Section::format(data::Money value, bool withSign) const {
    if (fixed) return prefix;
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
    // The minus depends on the rounded amount, not on the input.
    if (withSign && rounded.units() < 0) body.prepend(u'-');
    return prefix + body + suffix;
}

// A pattern without placeholders reads no section; only the first ";" splits, so any later one
// belongs to the negative section's text.
MoneyFormat::MoneyFormat(const QString& pattern) : numeric_(isNumericFormat(pattern)) {
    if (!numeric_) return;
    const int semicolon = int(pattern.indexOf(u';'));
    if (semicolon < 0) {
        positive_ = readSection(pattern);
        return;
    }
    positive_ = readSection(pattern.left(semicolon));
    negative_ = readSection(pattern.mid(semicolon + 1));
}

QString MoneyFormat::format(data::Money value) const {
    if (!numeric_) return value.toPlainString();
    // The negative section gets the absolute value and no minus, so its own text, such as the
    // parentheses of "(,0.00)", shows the sign.
    if (negative_ && value.units() < 0) return negative_->format(value.abs(), false);
    return positive_.format(value, true);
}

QString formatMoney(data::Money value, const QString& pattern) {
    return MoneyFormat(pattern).format(value);
}

bool isNumericFormat(const QString& pattern) {
    return pattern.contains(u'0') || pattern.contains(u'#');
}

}  // namespace data
