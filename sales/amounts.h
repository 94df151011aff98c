// Reading the amounts and quantities typed into the sales screens.
#pragma once

#include <QString>
#include <optional>

#include "data/money.h"

namespace sales {

inline const QString AmountTooLargeText = QStringLiteral("金额太大，请检查单价和数量！");
inline const QString NegativeAmountText = QStringLiteral("金额不能为负数，请重新输入！");

// A whole number, blanks around it allowed; nothing for any other text.
std::optional<qint64> ParseQuantity(const QString& text);
// Price times quantity, exactly; nothing when the product is too large to hold.
std::optional<data::Money> LineAmount(data::Money price, qint64 quantity);

}  // namespace sales
