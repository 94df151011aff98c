// Settlement of a sales document: the amount due, the three ways of settling, the payment from
// a customer's prepaid balance, and the one transaction that stamps the header on the lines,
// records the payment, changes the customer's account and closes the document.
#pragma once

#include <optional>

#include "sales/sales_document.h"

namespace sales {

// The settlement dialog's three ways ("全款结算", "优惠结算", "欠款结算").
enum class SettlementWay { Full, Reduced, OnCredit };

// How the money comes: straight from the settlement dialog, or, for a customer with a prepaid
// balance, through the method dialog in cash ("现金结算") or from the balance ("冲减结余金额").
enum class PaymentMethod { Direct, Cash, Balance };

// The remark written before the document's own remark into xf.beizhu, and the settlement text
// written after "单据号" + number into the payment record's summary. The sales list and the
// customer statements search these texts: "::" marks a cash payment, ";;" one from the balance.
struct SettlementTexts {
    QString remark;
    QString summary;
};
// `reducedAmountText` is the reduced amount as typed (trimmed); only the reduced ways of the
// method dialog write it. A credit settlement always goes straight from the settlement dialog.
SettlementTexts TextsOf(SettlementWay way, PaymentMethod method, const QString& reducedAmountText);

inline const QString SettlementCaption = QStringLiteral("合计");
inline const QString MethodCaption = QStringLiteral("结算方式");
inline const QString BalanceTooSmallText = QStringLiteral(
    "冲减金额 %1 元超过了客户的结余金额 %2 元，不能从结余中冲减！请减少金额或者选择“现金结算”。");

// The dialog's amount fields as typed.
struct SettlementAmounts {
    SettlementWay way = SettlementWay::Full;
    QString fullText;                           // "全款结算": starts as the amount due
    QString reducedText = QStringLiteral("0");  // "优惠结算"
    QString paidNowText = QStringLiteral("0");  // "欠款结算": paid now; the rest is owed
};

// The text of the chosen way's amount field, trimmed: what the session keeps as
// ReceivedAmountText and the document view shows.
QString ReceivedAmountText(const SettlementAmounts& amounts);

// What the settlement dialog shows when it opens.
struct SettlementOpening {
    bool ok = false;
    QString message;  // why it cannot open (a labour fee that is no number)
    data::Money amountDue;
    bool creditOffered = true;  // false for a customer holding a prepaid balance
};
// Reads the customer's account (a prepaid balance hides "欠款结算"), nets it, and computes the
// amount due: document total plus the labour fee of a repair record.
SettlementOpening OpenSettlement(data::Database& db, const DocumentHeader& header);

// Amount due minus the amount paid now; nothing when that is no number.
std::optional<data::Money> OwedAmount(data::Money amountDue, const QString& paidNowText);

// What the method dialog shows: the customer's prepaid balance and debt.
struct CustomerAccount {
    bool exists = false;
    data::Money balance;  // jieyujine
    data::Money debt;     // quankuanjine
};
CustomerAccount LoadCustomerAccount(data::Database& db, const QString& customerCode);

struct SettlementResult {
    bool settled = false;
    // Direct settlement of a customer with a prepaid balance: nothing was written; the method
    // dialog asks how the customer pays.
    bool needsMethod = false;
    QString message;             // why nothing was written
    QString receivedAmountText;  // set whatever the outcome, for the session
    QString voucherNo;           // the payment record's "PZ" number
};

// Settles and closes the document in one transaction: the header on every line, the payment
// record, the account (debt raised on credit, balance lowered when paid from it, then netted),
// the zero-quantity lines of a document worth 0 removed, the number-holding row removed, and
// the repair data written. A payment from the balance above the balance is refused. `today`
// dates the voucher number.
SettlementResult Settle(data::Database& db, const DocumentHeader& header,
                        const SettlementAmounts& amounts,
                        PaymentMethod method = PaymentMethod::Direct,
                        const QDate& today = QDate::currentDate());

}  // namespace sales
