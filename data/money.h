// Money: an exact amount in ten-thousandths of a yuan, the precision the database keeps.
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

namespace data {

class Money {
  public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromYuan(std::int64_t yuan) { return Money(yuan * Scale); }
    // The largest amount either way: ±922337203685477.5807. Every way in refuses what lies
    // beyond instead of wrapping around.
    static constexpr Money max() { return Money(INT64_MAX); }
    // Whole yuan (an integer stored in a money column); nothing when out of range.
    static std::optional<Money> fromYuanChecked(std::int64_t yuan);
    // Rounds half away from zero to four decimals; this is the one place a double becomes money.
    // Out-of-range values (and NaN) give the nearest limit: use fromDoubleChecked for values
    // read from outside.
    static Money fromDouble(double value);
    static std::optional<Money> fromDoubleChecked(double value);

    enum class ParseFailure { NotANumber, OutOfRange };
    // Accepts "12", "-3.5", " 1,234.5678 ", "+.5"; the exact value of the text is rounded half
    // away from zero once, to `decimals` (0 to 4) places. Anything else (empty text, letters,
    // two points) or an amount beyond max() gives nothing, and `failure` says which.
    static std::optional<Money> parse(QStringView text, int decimals = 4,
                                      ParseFailure* failure = nullptr);

    constexpr std::int64_t units() const { return units_; }
    double toDouble() const { return double(units_) / Scale; }
    // Fixed decimals, no thousands separator, rounded half away from zero: "1234.50".
    QString toString(int decimals = 2) const;
    // The shortest text that keeps every stored decimal: "1234.5", "3", "-0.0005".
    QString toPlainString() const;
    Money rounded(int decimals) const;

    constexpr bool isZero() const { return units_ == 0; }
    constexpr Money abs() const { return Money(units_ < 0 ? -units_ : units_); }

    constexpr Money operator-() const { return Money(-units_); }
    constexpr Money operator+(Money o) const { return Money(units_ + o.units_); }
    constexpr Money operator-(Money o) const { return Money(units_ - o.units_); }
    constexpr Money& operator+=(Money o) {
        units_ += o.units_;
        return *this;
    }
    constexpr Money& operator-=(Money o) {
        units_ -= o.units_;
        return *this;
    }
    constexpr Money operator*(std::int64_t quantity) const { return Money(units_ * quantity); }
    // Amount times a rate held as money (0.85 = 8500 units), rounded to four decimals.
    Money timesRate(Money rate) const;
    // Amount divided by a whole number, rounded to four decimals; divisor 0 gives 0.
    Money dividedBy(std::int64_t divisor) const;

    constexpr auto operator<=>(const Money&) const = default;

  private:
    constexpr explicit Money(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};

}  // namespace data

Q_DECLARE_METATYPE(data::Money)

namespace data {
// The message for an amount beyond Money::max().
QString MoneyOutOfRangeText(const QString& text);
}  // namespace data
