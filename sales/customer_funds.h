// Customer funds: the accounts overview, the money movements, payments into an account, cash
// refunds out of it, the refund list, and the statement of amounts due and paid. Every
// operation that writes runs in one transaction and leaves the account netted.
#pragma once

#include <QDate>
#include <optional>

#include "basedata/entry_result.h"
#include "data/database.h"
#include "data/money.h"
#include "sales/sales_list.h"

namespace sales {

inline const QString FundsOverviewCaption = QStringLiteral("客户资金状况");
inline const QString FundsOverviewRoot = QStringLiteral("存在结余或欠款的客户");
inline const QString FundsOverviewHint =
    QStringLiteral("提示：本窗口显示的是帐户上存在节余金额或者欠款金额的客户。");
inline const QString MovementsCaption = QStringLiteral("客户资金往来");
inline const QString MovementsRoot = QStringLiteral("全部客户");
inline const QString MovementsHint =
    QStringLiteral("提示：请在表格里面点选一下要“打款”的客户，在点击[打款]按钮。");
inline const QString PaymentCaption = QStringLiteral("打款");
inline const QString RefundCaption = QStringLiteral("向客户退现金");
inline const QString RefundListCaption = QStringLiteral("向客户退现金明细");
inline const QString StatementCaption = QStringLiteral("客户收支情况");

inline const QString PaymentSummaryPrefix = QStringLiteral("销售外打款");
inline const QString RefundSummaryPrefix = QStringLiteral("从该客户帐户退现金");

inline const QString NoRefundBalanceText =
    QStringLiteral("该客户的帐户结余金额小于或等于0，无法向该客户退现金。");
inline const QString NoRefundsToViewText = QStringLiteral("无客户可供查看退现金明细。");
inline const QString NoCustomerForPaymentText =
    QStringLiteral("请在表格内点选一个客户，再进行[打款]操作。");
inline const QString FundsStaffMissingText = QStringLiteral("经办职员不能为空！");
inline const QString PaymentDoneText = QStringLiteral("本次打款完成。");
inline const QString RefundAboveBalanceText =
    QStringLiteral("请注意：退款金额已经超出该客户的结余金额了！");
inline const QString RefundDoneText = QStringLiteral("本次退现金操作完成。");
inline const QString NothingToDeleteHereText = QStringLiteral("没有记录可以删除。");
inline const QString RefundNotDeletableHereText =
    QStringLiteral("“从该客户帐户退现金”明细不能删除，请到“向客户退现金明细”窗体删除。");
inline const QString MovementNotDeletableHereText = QStringLiteral(
    "随单据第一次交费或客户退货往来资金不能在这里删除，请到“客户消费列表”或“客户退货列表”窗体删除"
    "。");
inline const QString FundsDeletedText = QStringLiteral("删除完毕。");
inline const QString PaymentSummaryHint = QStringLiteral("提示：[摘要]栏请不要超过100字。");

// The funds overview: 编号, 客户名称, 名称拼音间码, 联系电话, 手机号码, 结余金额, 欠款金额 of every
// customer with an account; a negative balance shows as debt. A name (the tree) or a code (after
// a refund) narrows it to one customer.
struct FundsFilter {
    QString customerName{};
    QString customerCode{};
};
data::ResultSet LoadFundsOverview(data::Database& db, const FundsFilter& filter = {});
// The overview's tree: the customers with an account.
QStringList FundsCustomers(data::Database& db);

// The money movements: 客户编号, 收款凭证号, 客户名称, 名称拼音间码, 交费日期, 实际金额, 经办人,
// 摘要, every customer's or one customer's, of all days or of a period.
struct MovementFilter {
    bool period = false;
    QDate from{};
    QDate to{};
    QString customerName{};
    QString customerCode{};
};
data::ResultSet LoadMoneyMovements(data::Database& db, const MovementFilter& filter = {});
// Every customer's name, for the movements' tree.
QStringList AllCustomerNames(data::Database& db);

// The customer a name in the movements' tree stands for, also when that customer has no
// movements yet (a first payment is then made for them); nothing for an unknown name.
struct FundsCustomer {
    QString code;
    QString name;
    bool hasMovements = false;
};
std::optional<FundsCustomer> FindFundsCustomer(data::Database& db, const QString& name);

// The outcome of a payment, a refund or a delete.
struct FundsResult {
    bool ok = false;
    QString message;
    QString focus;      // after a refusal: "amount" or "staff"
    QString voucherNo;  // the voucher written
    QString customerCode;
};

// The payment voucher's payee line.
QString PayeeText(const QString& companyName, const QString& customerName);
// The amount in words as the voucher shows it while the amount is typed; empty while the text
// is no amount.
QString AmountInWordsText(const QString& amountText);

// What the payment and the refund screens hold at "确定".
struct FundsInput {
    QString customerCode;
    QDate date;
    QString amountText;
    QString summary;
    QString staffCode;
    QString voucherNo;  // as shown; a voucher taken meanwhile is replaced by the next free one
};

// Opening the payment screen: the customer's account is netted and the voucher taken.
QString OpenPayment(data::Database& db, const QString& customerCode,
                    const QDate& today = QDate::currentDate());
// The payment in one transaction: the movement "销售外打款" + summary, the amount added to the
// balance (the account row made when there is none), netted against a debt.
FundsResult MakePayment(data::Database& db, const FundsInput& input);
// Deletes a payment made here, in one transaction: the amount taken off the balance (below 0
// it shows as debt), netted, and its movement removed. Movements of refunds, settlements and
// returns are refused with the screen where they are deleted.
FundsResult DeletePayment(data::Database& db, const QString& voucherNo);

// The refund's voucher number ("TK").
QString NextRefundVoucher(data::Database& db, const QDate& today = QDate::currentDate());
// Refuses a refund to a customer whose shown balance is not above 0.
std::optional<QString> RefundRefusal(data::Money shownBalance);
// The cash refund in one transaction: the movement "从该客户帐户退现金" + summary, the refund row,
// and the balance lowered; never more than the balance as it is now. A whole refund leaves an
// empty account, which goes.
FundsResult MakeRefund(data::Database& db, const FundsInput& input);

// The refund list: 退现金凭证号, 客户名称, 发生日期, 退现金金额, 经办职员, 摘要, of one customer or
// of every customer (empty code).
struct RefundFilter {
    bool period = false;
    QDate from{};
    QDate to{};
    QString customerCode{};
};
data::ResultSet LoadRefundList(data::Database& db, const RefundFilter& filter = {});
// Deletes a refund in one transaction: the amount goes back to the balance of the customer of
// the refund row itself, its movement and the refund row go.
FundsResult DeleteRefund(data::Database& db, const QString& voucherNo);

// The statement of one customer: OpDate, YiFu (due), shishou (paid), rebuilt in
// temp_kh_shouzhi from the sales lines, the labour fee of each repair once, and the money
// movements; only positive dues and payments show.
data::ResultSet LoadCustomerStatement(data::Database& db, const QString& customerCode);
// The statement's customer choice: 编号, 客户名称 of every customer.
data::ResultSet StatementCustomers(data::Database& db);

// The printouts: the overview, the money movements, the refund list, one customer's statement
// and one movement as a voucher.
inline const QString FundsOverviewTemplate = QStringLiteral("rm/kehu_zijin.rmf");
inline const QString MovementsTemplate = QStringLiteral("rm/kehu_zijin_wanglai.rmf");
inline const QString RefundListTemplate = QStringLiteral("rm/tuixianjin_m.rmf");
inline const QString StatementTemplate = QStringLiteral("rm/kh_shouzhi.rmf");
inline const QString VoucherTemplate = QStringLiteral("rm/khjiaofei_pz.rmf");
// Memo4 the company, Memo9 the day.
std::vector<ReportValue> FundsOverviewPrintTexts(const QString& companyName,
                                                 const QDate& today = QDate::currentDate());
// Memo16 the company, Memo3 the period of the last "查看"/"查询" or "(全部数据)", Memo17 the day.
// `period` is false after "全部" or when nothing narrowed the dates.
std::vector<ReportValue> FundsListPrintTexts(const QString& companyName, bool period,
                                             const QDate& from, const QDate& to,
                                             const QDate& today = QDate::currentDate());

// Memo16 the customer's name, Memo17 the day.
std::vector<ReportValue> StatementPrintTexts(const QString& customerName,
                                             const QDate& today = QDate::currentDate());
// One row of the money movements (收款凭证号, 客户名称, 交费日期, 实际金额, 经办人, 摘要) as a
// voucher: money paid in is a "收款凭证", money paid back a "付款凭证"; the amount shows without
// its sign, in figures and in words.
QString VoucherTitle(const data::ResultSet& movements, int row);
std::vector<ReportValue> VoucherPrintTexts(const QString& companyName,
                                           const data::ResultSet& movements, int row);

}  // namespace sales
