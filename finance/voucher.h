// The printed voucher of one income or expense: what each field of the layout shows.
#pragma once

#include <QDate>
#include <QString>

#include "data/money.h"

namespace finance {

// The voucher's template (relative to the shop folder).
inline const QString VoucherTemplate = QStringLiteral("rm/pri_in_out.rmf");
// The memo is broken into lines of this many characters.
inline constexpr int VoucherMemoWidth = 39;

struct Voucher {
    QString title;  // the entry screen's caption: "公司收入" / "公司支出"
    QString company;
    QString date;
    QString number;
    QString handler;
    QString item;
    data::Money amount;
    QString amountInWords;  // "壹仟贰佰叁拾肆元伍角零分"
    QString memo;           // broken into lines
};

// The memo broken into lines of `width` characters (characters, not bytes: a Chinese character
// counts one, as a Latin letter does). A line break rather than a space goes in: behind a space
// the printout would run a line of narrow Latin letters on with the next characters.
QString WrapVoucherMemo(const QString& memo, int width = VoucherMemoWidth);

Voucher MakeVoucher(const QString& title, const QString& company, const QDate& date,
                    const QString& number, const QString& handler, const QString& item,
                    data::Money amount, const QString& memo);

}  // namespace finance
