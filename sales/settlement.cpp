// Settlement: checks first, then every write of settling and closing in one transaction.
#include "sales/settlement.h"

#include "data/codes.h"
#include "data/customer_accounts.h"
#include "sales/amounts.h"

namespace sales {

namespace {

// The category written on each account row this file creates or updates.
const QString Customer = QStringLiteral("客户");

// The labour fee that counts into the amount due: the typed fee of a repair record, else 0.
std::optional<data::Money> labourFee(const DocumentHeader& header) {
    // A sale that is not a repair counts no labour fee. A repair's typed fee that does not parse
    // gives nullopt, which both callers turn into a "not a number" message before anything is
    // written.
    if (!header.repair) return data::Money();
    return data::Money::parse(header.labourFeeText);
}

// Picks the amount text the user typed for the chosen way: the full amount, the reduced amount,
// or, on credit, what is paid now. It returns a reference into `amounts`, so the result is valid
// only while `amounts` lives.
const QString& amountText(const SettlementAmounts& amounts) {
    switch (amounts.way) {
        case SettlementWay::Full:
            return amounts.fullText;
        case SettlementWay::Reduced:
            return amounts.reducedText;
        case SettlementWay::OnCredit:
            break;
    }
    return amounts.paidNowText;
}

// The closing steps of the document screen: the number-holding row goes, and a repair record
// gets its repair data, on every line when it has lines worth something, else on one row of
// its own.
void closeDocument(data::Database& db, const DocumentHeader& header, data::Money fee,
                   data::Money received) {
    // Settle's update also wrote the date, remark and bdss on this row with a null product code.
    // Removing it here leaves only real lines, or nothing for a labour-only repair.
    db.exec(QStringLiteral("delete * from xf where   chanpinbianhao is null and "
                           "luishuihao=:luishuihao"),
            {{"luishuihao", header.number}});
    if (!header.repair) return;
    data::Params values = {{"luishuihao", header.number},
                           {"riqi", header.date},
                           {"kehubianhao", header.customerCode},
                           {"zhiyuanbianhao", header.staffCode},
                           {"beizhu", QStringLiteral("维修::") + header.remark},
                           {"weixiufei", fee},
                           {"weixiuxiangmu", header.repairItem},
                           {"weixiubeizhu", header.repairRemark}};
    // When the lines are worth something, every line gets the repair data. bdss is left as Settle
    // wrote it.
    if (!DocumentTotal(db, header.number).isZero()) {
        db.exec(QStringLiteral("update xf set riqi=:riqi,kehubianhao=:kehubianhao,"
                               "zhiyuanbianhao=:zhiyuanbianhao,beizhu=:beizhu,"
                               "weixiufei=:weixiufei,weixiuxiangmu=:weixiuxiangmu,"
                               "weixiubeizhu=:weixiubeizhu where luishuihao=:luishuihao "),
                values);
        return;
    }
    // A labour-only record keeps the amount received on its row (the settlement wrote it on
    // the number-holding row just removed): the repair list shows it and a delete gives back
    // what was taken from a balance.
    values.push_back({"bdss", received});
    // With a zero line total, the record becomes one new row carrying the fee and the amount
    // received.
    db.exec(QStringLiteral("insert into xf (luishuihao,riqi,kehubianhao,zhiyuanbianhao,beizhu,"
                           "weixiufei,weixiuxiangmu,weixiubeizhu,bdss) values (:luishuihao,:riqi,"
                           ":kehubianhao,:zhiyuanbianhao,:beizhu,:weixiufei,:weixiuxiangmu,"
                           ":weixiubeizhu,:bdss)"),
            values);
}

// Adds `owed` to the customer's debt, creating the account with a zero balance when there is none.
// `owed` is due minus paid, so paying more than is due lowers the debt instead.
void raiseDebt(data::Database& db, const QString& customerCode, data::Money owed) {
    const CustomerAccount account = LoadCustomerAccount(db, customerCode);
    if (!account.exists) {
        db.exec(QStringLiteral("insert into zhuangwu (unitbianhao,jieyujine,quankuanjine,leibie) "
                               "values (:unitbianhao,:jieyujine,:quankuanjine,:leibie)"),
                {{"unitbianhao", customerCode},
                 {"jieyujine", data::Money()},
                 {"quankuanjine", owed},
                 {"leibie", Customer}});
        return;
    }
    db.exec(QStringLiteral("update zhuangwu set quankuanjine=:quankuanjine,leibie=:leibie "
                           "where unitbianhao=:unitbianhao"),
            {{"quankuanjine", account.debt + owed},
             {"leibie", Customer},
             {"unitbianhao", customerCode}});
}

}  // namespace

// The remark prefix goes into xf.beizhu, and the summary follows "单据号" plus the number in the
// payment record. DeleteSalesDocument reads these texts back: only the credit summary contains
// "欠款结算方式", and only the balance texts contain ";;". Credit ignores the method. A reduced cash or
// balance payment writes the amount in the remark; for example, "90" gives "优惠结算::现金结算  实收：90,".
SettlementTexts TextsOf(SettlementWay way, PaymentMethod method, const QString& reducedAmountText) {
    const bool reduced = way == SettlementWay::Reduced;
    if (way == SettlementWay::OnCredit)
        return {QStringLiteral("欠款结算::"), QStringLiteral("第一次交费::欠款结算方式")};
    switch (method) {
        case PaymentMethod::Direct:
            return reduced ? SettlementTexts{QStringLiteral("优惠结算::"),
                                             QStringLiteral("第一次交费::优惠结算方式")}
                           : SettlementTexts{QStringLiteral("全款结算::"),
                                             QStringLiteral("第一次交费::全款结算方式")};
        case PaymentMethod::Cash:
            return reduced ? SettlementTexts{QStringLiteral("优惠结算::现金结算  实收：") +
                                                 reducedAmountText + u',',
                                             QStringLiteral("第一次交费::优惠结算方式")}
                           : SettlementTexts{QStringLiteral("全款结算::现金结算"),
                                             QStringLiteral("第一次交费::全款结算方式")};
        case PaymentMethod::Balance:
            break;
    }
    return reduced ? SettlementTexts{QStringLiteral("优惠结算;;冲减结余金额  实收：") +
                                         reducedAmountText + u',',
                                     QStringLiteral("第一次交费,优惠结算方式;;冲减结余金额")}
                   : SettlementTexts{QStringLiteral("全款结算;;冲减结余金额"),
                                     QStringLiteral("第一次交费,全款结算方式;;冲减结余金额")};
}

// The trimmed text is what the document view's remark shows and what TextsOf puts in the remark.
QString ReceivedAmountText(const SettlementAmounts& amounts) {
    return amountText(amounts).trimmed();
}

CustomerAccount LoadCustomerAccount(data::Database& db, const QString& customerCode) {
    const data::ResultSet rs =
        db.query(QStringLiteral(
                     "select jieyujine,quankuanjine from zhuangwu where unitbianhao=:unitbianhao"),
                 {{"unitbianhao", customerCode}});
    // No account row gives a default account, which callers read as not existing.
    if (rs.isEmpty()) return {};
    return {true, rs.money(0, u"jieyujine"), rs.money(0, u"quankuanjine")};
}

// An unparseable fee stops here with a message. Credit is offered only to customers without a
// positive balance. The account is netted in its own transaction before the amount due is summed;
// for example, lines of 120 plus a fee of 30 give 150.
SettlementOpening OpenSettlement(data::Database& db, const DocumentHeader& header) {
    SettlementOpening out;
    const std::optional<data::Money> fee = labourFee(header);
    if (!fee) {
        out.message = basedata::NotANumberText(header.labourFeeText);
        return out;
    }
    const CustomerAccount account = LoadCustomerAccount(db, header.customerCode);
    out.creditOffered = !(account.exists && account.balance > data::Money());
    data::Transaction tx(db);
    data::NetCustomerAccount(db, header.customerCode);
    tx.commit();
    out.amountDue = DocumentTotal(db, header.number) + *fee;
    out.ok = true;
    return out;
}

// For example, a due of 150 with "100" paid gives 50, and paying 160 gives -10. Text that does not
// parse gives nullopt.
std::optional<data::Money> OwedAmount(data::Money amountDue, const QString& paidNowText) {
    const std::optional<data::Money> paid = data::Money::parse(paidNowText);
    if (!paid) return std::nullopt;
    return amountDue - *paid;
}

// Every check that can refuse runs before the transaction opens, except the balance check. All
// writes of settling and closing then run in one transaction.
SettlementResult Settle(data::Database& db, const DocumentHeader& header,
                        const SettlementAmounts& amounts, PaymentMethod method,
                        const QDate& today) {
    SettlementResult out;
    out.receivedAmountText = ReceivedAmountText(amounts);
    // Credit is never paid through the method dialog.
    if (amounts.way == SettlementWay::OnCredit) method = PaymentMethod::Direct;
    // A direct payment by a customer holding a positive balance returns needsMethod with no
    // message. The caller must call again with Cash or Balance.
    if (method == PaymentMethod::Direct && amounts.way != SettlementWay::OnCredit) {
        const CustomerAccount account = LoadCustomerAccount(db, header.customerCode);
        if (account.exists && account.balance > data::Money()) {
            out.needsMethod = true;
            return out;
        }
    }
    const EntryResult checked = CheckConfirm(header);
    if (!checked.ok) {
        out.message = checked.message;
        return out;
    }
    // The amount comes from the text of the chosen way, and a negative amount is refused.
    const std::optional<data::Money> amount = data::Money::parse(amountText(amounts));
    if (!amount) {
        out.message = basedata::NotANumberText(amountText(amounts));
        return out;
    }
    if (*amount < data::Money()) {
        out.message = NegativeAmountText;
        return out;
    }
    const std::optional<data::Money> fee = labourFee(header);
    if (!fee) {
        out.message = basedata::NotANumberText(header.labourFeeText);
        return out;
    }

    data::Transaction tx(db);
    const data::Money due = DocumentTotal(db, header.number) + *fee;
    // The balance is read inside the transaction. For example, a balance of 80 and an amount of
    // 100 is refused with both values in the message.
    if (method == PaymentMethod::Balance) {
        const data::Money balance = LoadCustomerAccount(db, header.customerCode).balance;
        if (*amount > balance) {
            out.message = BalanceTooSmallText.arg(amount->toPlainString(), balance.toPlainString());
            return out;
        }
    }
    const SettlementTexts texts = TextsOf(amounts.way, method, out.receivedAmountText);
    // These values go onto every row of the number, the number-holding row included. closeDocument
    // relies on that for the labour fee and bdss.
    db.exec(QStringLiteral("update xf set riqi=:rq,kehubianhao=:khbh,zhiyuanbianhao=:zyhb,"
                           "beizhu=:bz,bdss=:bdss  where luishuihao=:lsh "),
            {{"rq", header.date},
             {"khbh", header.customerCode},
             {"zyhb", header.staffCode},
             {"bz", texts.remark + header.remark},
             {"bdss", *amount},
             {"lsh", header.number}});
    // Voucher numbers come from khjiaofei_m.pingzhenghao with the prefix "PZ" and today's date.
    out.voucherNo = data::NextDocNo(db, QStringLiteral("pingzhenghao"),
                                    QStringLiteral("khjiaofei_m"), QStringLiteral("PZ"), today);
    // The summary starts with "单据号" and the number. DeleteSalesDocument finds this record by that
    // prefix.
    db.exec(QStringLiteral("insert into khjiaofei_m (kehubianhao,riqi,shijijine,zhaiyao,"
                           "jingbanrenbianhao,pingzhenghao) values (:kehubianhao,:riqi,:shijijine,"
                           ":zhaiyao,:jingbanrenbianhao,:pingzhenghao)"),
            {{"kehubianhao", header.customerCode},
             {"riqi", header.date},
             {"shijijine", *amount},
             {"zhaiyao", QStringLiteral("单据号") + header.number + texts.summary},
             {"jingbanrenbianhao", header.staffCode},
             {"pingzhenghao", out.voucherNo}});
    // For example, a due of 150 with 100 paid now raises the debt by 50.
    if (amounts.way == SettlementWay::OnCredit) raiseDebt(db, header.customerCode, due - *amount);
    if (method == PaymentMethod::Balance) {
        const data::Money balance = LoadCustomerAccount(db, header.customerCode).balance;
        // The balance paid from is lowered by the whole amount received.
        db.exec(QStringLiteral("update zhuangwu set jieyujine=:jieyujine,leibie=:leibie "
                               "where unitbianhao=:unitbianhao"),
                {{"jieyujine", balance - *amount},
                 {"leibie", Customer},
                 {"unitbianhao", header.customerCode}});
    } else if (due.isZero()) {
        // With nothing due and no balance payment, the document's zero-quantity rows are removed.
        db.exec(QStringLiteral("delete * from xf where luishuihao=:lsh and "
                               "xiaoshoushuliang=:xiaoshoushuliang"),
                {{"lsh", header.number}, {"xiaoshoushuliang", 0}});
    }
    // Nets balance against debt after this settlement's changes, before closing.
    data::NetCustomerAccount(db, header.customerCode);
    // The received amount is passed so that a labour-only repair's new row keeps it.
    closeDocument(db, header, *fee, *amount);
    tx.commit();
    out.settled = true;
    return out;
}

}  // namespace sales
