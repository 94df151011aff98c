// Amounts in words: each digit of the "0.00" text with the unit word of its place.
#include "data/pinyin/amount_in_words.h"

namespace data {
namespace {

constexpr char16_t kDigitWords[] = u"零壹贰叁肆伍陆柒捌玖";
// Unit words for places −2 (分) to 11; places 9 and 11 are 十 and 千 as in the old program.
constexpr char16_t kUnitWords[] = u"分角元拾佰仟万拾佰仟亿十佰千";
constexpr int kLowestPlace = -2;
constexpr int kHighestPlace = 11;

}  // namespace

QString AmountInWords(Money amount) {
    if (amount < Money()) return {};
    const QString digits = amount.toString(2);  // "1234.56": no sign, no separators
    const qsizetype point = digits.indexOf(u'.');
    if (point < 0 || point - 1 > kHighestPlace) return {};

    QString words;
    words.reserve(digits.size() * 2);
    int place = kLowestPlace;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const QChar c = digits[i];
        if (c == u'.') continue;
        const QChar pair[2] = {QChar(kDigitWords[c.unicode() - u'0']),
                               QChar(kUnitWords[place - kLowestPlace])};
        words.prepend(pair, 2);
        ++place;
    }
    return words;
}

}  // namespace data
