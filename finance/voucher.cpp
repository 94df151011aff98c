// Filling the voucher.
#include "finance/voucher.h"

#include "data/pinyin/amount_in_words.h"

namespace finance {

QString WrapVoucherMemo(const QString& memo, int width) {
    QString out;
    out.reserve(memo.size() + memo.size() / qMax(width, 1) + 1);
    int count = 0;
    for (qsizetype i = 0; i < memo.size(); ++i) {
        const QChar c = memo.at(i);
        out += c;
        if (c == u'\n') {  // a line the clerk broke starts the count again
            count = 0;
            continue;
        }
        // A character outside the basic plane is two code units and counts one.
        if (c.isHighSurrogate() && i + 1 < memo.size() && memo.at(i + 1).isLowSurrogate())
            out += memo.at(++i);
        // A line ends after `width` characters; after the last one nothing is added.
        const bool more = i + 1 < memo.size();
        if (++count == width && more && memo.at(i + 1) != u'\n') {
            out += u'\n';
            count = 0;
        }
    }
    return out;
}

Voucher MakeVoucher(const QString& title, const QString& company, const QDate& date,
                    const QString& number, const QString& handler, const QString& item,
                    data::Money amount, const QString& memo) {
    return {title,
            company,
            date.toString(QStringLiteral("yyyy-MM-dd")),
            number,
            handler,
            item,
            amount,
            data::AmountInWords(amount),
            WrapVoucherMemo(memo.trimmed())};
}

}  // namespace finance
