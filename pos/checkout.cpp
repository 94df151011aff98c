// Checkout arithmetic on exact money.
#include "pos/checkout.h"

#include "basedata/entry_result.h"
#include "pos/till_arithmetic.h"

namespace pos {

using data::Money;

// abs makes due_ non-negative whatever the sign of the lines' total.
CheckoutFigures::CheckoutFigures(const PosLineSet& lines)
    : due_(lines.totalAmount().abs()), returnMode_(lines.returnMode()) {}

QString CheckoutFigures::dueCaption() const {
    return returnMode_ ? QStringLiteral("应退：") : QStringLiteral("应付：");
}

QString CheckoutFigures::chargedCaption() const {
    return returnMode_ ? QStringLiteral("实退：") : QStringLiteral("实付：");
}

CheckoutFigures::Change CheckoutFigures::change(const QString& tenderedText,
                                                const QString& chargedText) const {
    // In return mode the default Change is returned: ok, with no message and no change, so 找零 is
    // left as it is.
    if (returnMode_) return {};
    const auto tendered = Money::parse(tenderedText);
    // The tendered text is checked first, so when both texts are bad the refusal is about the
    // tendered text.
    if (!tendered) return {false, basedata::NotANumberText(tenderedText), {}};
    const auto charged = Money::parse(chargedText);
    if (!charged) return {false, basedata::NotANumberText(chargedText), {}};
    // For example, tendered "100" and charged "91.47" give "8.53".
    return {true, {}, (*tendered - *charged).toPlainString()};
}

std::optional<CheckoutFigures::RoundOff> CheckoutFigures::roundOff(const QString& chargedText,
                                                                   const QString& tenderedText) {
    const auto charged = Money::parse(chargedText);
    if (!charged) return std::nullopt;
    // Any error from a text that is no number ends the call before rounding, so `charged` is
    // always a number here.
    const Money rounded = RoundToYuan(*charged);
    RoundOff out{rounded.toString(0), std::nullopt};
    const QString t = tenderedText.trimmed();
    // When the tendered text is blank, "0", or no number, change stays empty and only 实付 is
    // replaced.
    if (!t.isEmpty() && t != u"0") {
        if (const auto tendered = Money::parse(t))
            out.change = (*tendered - rounded).toPlainString();
    }
    return out;
}

std::optional<Money> CheckoutFigures::chargedAmount(const QString& chargedText) {
    const auto charged = Money::parse(chargedText);
    if (!charged) return std::nullopt;
    // Rounded to two decimals, so text with more decimals is not stored as typed.
    return charged->rounded(2);
}

}  // namespace pos
