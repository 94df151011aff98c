// Display formats of numbers, in the grids and on paper alike: "#,##0.00", "￥#,##0.00", "0",
// ",0.00;(,0.00)".
#pragma once

#include <QString>

#include "data/money.h"

namespace data {

// Formats an exact amount by a pattern: text before the first digit placeholder is a prefix,
// text after the last one a suffix; "," asks for thousands separators; zeros after "." are
// decimals always shown, "#" after "." decimals shown when not zero. A second section after
// ";" formats negative amounts (given their absolute value). Rounds half away from zero. An
// empty pattern gives the shortest exact text ("12.5").
QString formatMoney(data::Money value, const QString& pattern);

// True when the pattern formats numbers (has a "0" or "#" placeholder).
bool isNumericFormat(const QString& pattern);

}  // namespace data
