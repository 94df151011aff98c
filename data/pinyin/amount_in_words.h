// Amounts in Chinese capital numerals for printed documents and entry screens.
#pragma once

#include <QString>

#include "data/money.h"

namespace data {

// The amount rounded to two decimals, every digit followed by the unit of its place and no zero
// dropped: 1234.56 → 壹仟贰佰叁拾肆元伍角陆分, 100 → 壹佰零拾零元零角零分. The places above
// 亿 use 十 and 千 (…千…佰…十…亿). Negative amounts and amounts that round to 10^12 or more
// have no wording (twelve integer digits are the limit): they give an empty text.
QString AmountInWords(Money amount);

}  // namespace data
