// Money arithmetic and text conversion; all rounding is half away from zero.
#include "data/money.h"

#include <algorithm>
#include <cmath>

namespace data {
namespace {

std::int64_t roundedDivide(__int128 numerator, __int128 denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const __int128 half = denominator / 2;
    const __int128 q = numerator >= 0 ? (numerator + half) / denominator
                                      : -((-numerator + half) / denominator);
    return static_cast<std::int64_t>(q);
}

std::int64_t pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

}  // namespace

Money Money::fromDouble(double value) {
    return Money(static_cast<std::int64_t>(std::llround(value * Scale)));
}

std::optional<Money> Money::parse(QStringView text) {
    QString s = text.trimmed().toString();
    s.remove(u',');
    if (s.isEmpty()) return std::nullopt;
    bool negative = false;
    int i = 0;
    if (s[0] == u'-' || s[0] == u'+') {
        negative = s[0] == u'-';
        i = 1;
    }
    __int128 whole = 0;
    __int128 fraction = 0;  // in units of 10^-fractionDigits
    int fractionDigits = 0;
    bool sawDigit = false, sawPoint = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'.') {
            if (sawPoint) return std::nullopt;
            sawPoint = true;
        } else if (c >= u'0' && c <= u'9') {
            sawDigit = true;
            if (sawPoint) {
                if (fractionDigits < 18) {
                    fraction = fraction * 10 + (c.unicode() - u'0');
                    ++fractionDigits;
                }
            } else {
                whole = whole * 10 + (c.unicode() - u'0');
                if (whole > __int128(INT64_MAX / Scale)) return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!sawDigit) return std::nullopt;
    __int128 units = whole * Scale;
    if (fractionDigits > 0) {
        // fraction / 10^digits yuan = fraction * Scale / 10^digits units
        __int128 denom = 1;
        for (int d = 0; d < fractionDigits; ++d) denom *= 10;
        units += roundedDivide(fraction * Scale, denom);
    }
    return Money(static_cast<std::int64_t>(negative ? -units : units));
}

Money Money::rounded(int decimals) const {
    if (decimals >= 4) return *this;
    const std::int64_t step = pow10(4 - decimals);
    return Money(roundedDivide(units_, step) * step);
}

QString Money::toString(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    const std::int64_t step = pow10(4 - decimals);
    const std::int64_t scaled = roundedDivide(units_, step);  // in units of 10^-decimals
    const std::int64_t mag = scaled < 0 ? -scaled : scaled;
    const std::int64_t div = pow10(decimals);
    QString out = QString::number(mag / div);
    if (decimals > 0)
        out += u'.' + QString::number(mag % div).rightJustified(decimals, u'0');
    return scaled < 0 ? u'-' + out : out;
}

QString Money::toPlainString() const {
    QString s = toString(4);
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s;
}

Money Money::timesRate(Money rate) const {
    return Money(roundedDivide(__int128(units_) * rate.units_, Scale));
}

Money Money::dividedBy(std::int64_t divisor) const {
    if (divisor == 0) return Money();
    return Money(roundedDivide(units_, divisor));
}

}  // namespace data
