// Till arithmetic in integers: amounts are ten-thousandths, rates ten-thousandths of one.
#include "pos/till_arithmetic.h"

namespace pos {
namespace {

using data::Money;

// numerator / denominator rounded to nearest, ties to even; denominator > 0.
qint64 divideTiesToEven(__int128 numerator, __int128 denominator) {
    __int128 q = numerator / denominator;
    __int128 r = numerator % denominator;
    if (r < 0) {
        r = -r;
    }
    const __int128 twice = r * 2;
    if (twice > denominator || (twice == denominator && q % 2 != 0)) q += numerator < 0 ? -1 : 1;
    return static_cast<qint64>(q);
}

__int128 rateOf(Money discount) {
    return Money::Scale - discount.units();
}

}  // namespace

Money LineAmount(Money price, qint64 quantity, Money discount) {
    return Money::fromUnits(
        divideTiesToEven(__int128(price.units()) * quantity * rateOf(discount), Money::Scale));
}

Money DiscountedPrice(Money price, Money discount) {
    return LineAmount(price, 1, discount);
}

Money RoundedDiscountedPrice(Money price, Money discount) {
    // units × rate is in 10^-8 yuan; cents are 10^6 of those.
    const qint64 cents =
        divideTiesToEven(__int128(price.units()) * rateOf(discount), Money::Scale * 100);
    return Money::fromUnits(cents * 100);
}

Money RoundMoney(Money value) {
    return Money::fromUnits(divideTiesToEven(value.units(), 100) * 100);
}

Money RoundToYuan(Money value) {
    return Money::fromUnits(divideTiesToEven(value.units(), Money::Scale) * Money::Scale);
}

Money DiscountOfPercent(qint64 percent) {
    return Money::fromUnits(Money::Scale - percent * (Money::Scale / 100));
}

QString PercentOfDiscount(Money discount) {
    // (1 − discount) × 100 keeps two of the four decimals of the rate.
    return Money::fromUnits(rateOf(discount) * 100).toPlainString();
}

QString GroupedMoneyText(Money value) {
    QString plain = value.abs().toString(2);
    const qsizetype point = plain.indexOf(u'.');
    for (qsizetype i = point - 3; i > 0; i -= 3) plain.insert(i, u',');
    return value.rounded(2).isZero() || value.units() > 0 ? plain : u'-' + plain;
}

}  // namespace pos
