// Money arithmetic and text conversion; all rounding is half away from zero.
#include "data/money.h"

#include <algorithm>
#include <cmath>

namespace data {
namespace {

// Rounds half away from zero: 25/10 gives (25+5)/10 = 3, and -25/10 gives -((25+5)/10) = -3. A
// negative denominator is first moved onto the numerator.
std::int64_t roundedDivide(__int128 numerator, __int128 denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const __int128 half = denominator / 2;
    const __int128 q =
        numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
    return static_cast<std::int64_t>(q);
}

std::int64_t pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

}  // namespace

std::optional<Money> Money::fromYuanChecked(std::int64_t yuan) {
    // Both bounds are INT64_MAX / Scale, so the range is symmetric and yuan * Scale cannot
    // overflow.
    if (yuan > INT64_MAX / Scale || yuan < -(INT64_MAX / Scale)) return std::nullopt;
    return Money(yuan * Scale);
}

std::optional<Money> Money::fromDoubleChecked(double value) {
    const double scaled = std::round(value * Scale);
    // 2^63 is the first double past the range; the bound excludes it and NaN alike.
    if (!(std::fabs(scaled) < 9223372036854775808.0)) return std::nullopt;
    return Money(static_cast<std::int64_t>(scaled));
}

Money Money::fromDouble(double value) {
    if (const auto m = fromDoubleChecked(value)) return *m;
    // Out of range, and NaN too, saturates to max() or -max() according to the sign instead of
    // failing.
    return value < 0 ? -max() : max();
}

std::optional<Money> Money::parse(QStringView text, int decimals, ParseFailure* failure) {
    auto refuse = [&](ParseFailure why) -> std::optional<Money> {
        if (failure) *failure = why;
        return std::nullopt;
    };
    // With decimals 2, "1,234.565" becomes "1234.565": whole 1234, fraction 565, denom 1000, step
    // 100; 56500/1000 is 56 rest 500, and 2*500 >= 1000 rounds it to 57, giving 123457 hundredths.
    decimals = std::clamp(decimals, 0, 4);
    QString s = text.trimmed().toString();
    s.remove(u',');
    if (s.isEmpty()) return refuse(ParseFailure::NotANumber);
    bool negative = false;
    int i = 0;
    if (s[0] == u'-' || s[0] == u'+') {
        negative = s[0] == u'-';
        i = 1;
    }
    // The exact value is whole + fraction / 10^fractionDigits. Digits past the 18th decimal
    // cannot move a rounding to four places: they are read and left out.
    __int128 whole = 0;
    __int128 fraction = 0;
    int fractionDigits = 0;
    bool sawDigit = false, sawPoint = false, tooLarge = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'.') {
            if (sawPoint) return refuse(ParseFailure::NotANumber);
            sawPoint = true;
        } else if (c >= u'0' && c <= u'9') {
            sawDigit = true;
            const int digit = c.unicode() - u'0';
            if (sawPoint) {
                if (fractionDigits < 18) {
                    fraction = fraction * 10 + digit;
                    ++fractionDigits;
                }
            } else if (!tooLarge) {
                whole = whole * 10 + digit;
                tooLarge = whole > __int128(INT64_MAX / Scale);
            }
        } else {
            return refuse(ParseFailure::NotANumber);
        }
    }
    if (!sawDigit) return refuse(ParseFailure::NotANumber);
    if (tooLarge) return refuse(ParseFailure::OutOfRange);
    __int128 denom = 1;
    for (int d = 0; d < fractionDigits; ++d) denom *= 10;
    // In units of 10^-decimals, rounded half away from zero once, from the exact fraction.
    const std::int64_t step = pow10(decimals);
    const __int128 scaledFraction = fraction * step;
    __int128 rounded = scaledFraction / denom;
    if (2 * (scaledFraction % denom) >= denom) ++rounded;
    const __int128 units = (whole * step + rounded) * (Scale / step);
    if (units > __int128(INT64_MAX)) return refuse(ParseFailure::OutOfRange);
    // The sign is applied last to a magnitude already checked against INT64_MAX, so the negation
    // cannot overflow.
    return Money(static_cast<std::int64_t>(negative ? -units : units));
}

Money Money::rounded(int decimals) const {
    // Four or more decimals change nothing: the stored value has no finer units.
    if (decimals >= 4) return *this;
    const std::int64_t step = pow10(4 - decimals);
    return Money(roundedDivide(units_, step) * step);
}

QString Money::toString(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    const std::int64_t step = pow10(4 - decimals);
    // With units_ -12345 and decimals 2: step is 100, scaled is -123, and the text is "-1.23". A
    // value that rounds to 0 gets no minus sign, since scaled is then not below 0.
    const std::int64_t scaled = roundedDivide(units_, step);  // in units of 10^-decimals
    // The magnitude as unsigned: negating the smallest value would overflow.
    const std::uint64_t mag = scaled < 0 ? 0 - std::uint64_t(scaled) : std::uint64_t(scaled);
    const std::uint64_t div = std::uint64_t(pow10(decimals));
    QString out = QString::number(mag / div);
    if (decimals > 0) out += u'.' + QString::number(mag % div).rightJustified(decimals, u'0');
    return scaled < 0 ? u'-' + out : out;
}

QString Money::toPlainString() const {
    QString s = toString(4);
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s;
}

Money Money::timesRate(Money rate) const {
    // The product is taken in 128 bits before dividing back by Scale: 10 yuan times a rate of 0.85
    // is 100000 * 8500 / 10000 = 85000, that is 8.5.
    return Money(roundedDivide(__int128(units_) * rate.units_, Scale));
}

Money Money::dividedBy(std::int64_t divisor) const {
    // Division by zero gives a default Money instead of dividing.
    if (divisor == 0) return Money();
    return Money(roundedDivide(units_, divisor));
}

QString MoneyOutOfRangeText(const QString& text) {
    return QStringLiteral("'%1' 超出金额范围 (最大 922337203685477.5807)").arg(text.trimmed());
}

}  // namespace data
