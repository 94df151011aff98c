// Reading typed amounts and quantities.
#include "sales/amounts.h"

namespace sales {

// The text is trimmed before conversion, so " 12 " gives 12; "1.5", "12a" and empty text fail the
// conversion and give nothing.
std::optional<qint64> ParseQuantity(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<data::Money> LineAmount(data::Money price, qint64 quantity) {
    std::int64_t units = 0;
    // The builtin stores the product in units and reports whether it overflowed 64 bits; only then
    // is the amount refused.
    if (__builtin_mul_overflow(price.units(), quantity, &units)) return std::nullopt;
    return data::Money::fromUnits(units);
}

}  // namespace sales
