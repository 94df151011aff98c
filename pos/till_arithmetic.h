// Till arithmetic: exact products of prices, quantities and discount rates, rounded to nearest
// with ties to even (the rounding the till has always used for its amounts).
#pragma once

#include <QString>
#include <QtGlobal>

#include "data/money.h"

namespace pos {

// price × (1 − discount) × quantity to four decimals; `discount` is the fraction taken off
// (0.15 = 15 % off), held with four decimals like money.
data::Money LineAmount(data::Money price, qint64 quantity, data::Money discount);
// price × (1 − discount) to four decimals.
data::Money DiscountedPrice(data::Money price, data::Money discount);
// RoundMoney of price × (1 − discount): the exact product rounded once to cents.
data::Money RoundedDiscountedPrice(data::Money price, data::Money discount);
// A value rounded to cents.
data::Money RoundMoney(data::Money value);
// A value rounded to whole yuan (the checkout's round-off).
data::Money RoundToYuan(data::Money value);

// The discount of a percentage of the price: 80 gives 0.2.
data::Money DiscountOfPercent(qint64 percent);
// The percentage of the price a discount leaves, in shortest form: 0.15 gives "85".
QString PercentOfDiscount(data::Money discount);

// Money as Delphi's "#,##0.00" shows it: thousands grouped, two decimals, halves away from zero.
QString GroupedMoneyText(data::Money value);

}  // namespace pos
