// Customer funds: the lists, the payment, the refund, their deletes and the statement.
#include "sales/customer_funds.h"

#include <QStringList>

#include "data/codes.h"
#include "data/customer_accounts.h"
#include "data/pinyin/amount_in_words.h"
#include "data/sql_text.h"
#include "sales/amounts.h"
#include "sales/settlement.h"

namespace sales {

namespace {

// The leibie value of customer accounts in zhuangwu: changeBalance writes it and the overview
// selects on it.
const QString CustomerKind = QStringLiteral("客户");

// A refusal: ok stays false, voucher and customer code stay empty, and focus names the field to
// return to, empty when none.
FundsResult refused(const QString& message, const QString& focus = {}) {
    FundsResult out;
    out.message = message;
    out.focus = focus;
    return out;
}

// The texts of column 0 of every row, in the order the query returned them.
QStringList firstColumn(const data::ResultSet& rs) {
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, 0);
    return out;
}

// Adds `change` to the customer's balance (negative: takes it off), making the account row when
// there is none, then nets balance against debt and removes empty accounts.
void changeBalance(data::Database& db, const QString& customerCode, data::Money change) {
    // The account is read first to choose between insert and update. An update writes the old
    // balance plus the change (100 and -30 give 70); a new row holds the change itself with no
    // debt, so a negative change on a new account is a negative balance, which the overview shows
    // as debt.
    const CustomerAccount account = LoadCustomerAccount(db, customerCode);
    if (!account.exists)
        db.exec(QStringLiteral("insert into zhuangwu (unitbianhao,jieyujine,quankuanjine,leibie) "
                               "values (:unitbianhao,:jieyujine,:quankuanjine,:leibie)"),
                {{"unitbianhao", customerCode},
                 {"jieyujine", change},
                 {"quankuanjine", data::Money()},
                 {"leibie", CustomerKind}});
    else
        db.exec(QStringLiteral("update zhuangwu set jieyujine=:jieyujine,leibie=:leibie "
                               "where unitbianhao=:unitbianhao"),
                {{"jieyujine", account.balance + change},
                 {"leibie", CustomerKind},
                 {"unitbianhao", customerCode}});
    // Netting runs after either write and before empty accounts are removed, so an account the
    // change or the netting leaves empty goes in the same call.
    data::NetCustomerAccount(db, customerCode);
    data::ClearEmptyAccounts(db);
}

// Undoes what a movement did to the balance of its customer (`rows`: kehubianhao, shijijine;
// `sign` -1 takes a payment off, +1 gives a refund back) and removes the movement.
FundsResult undoMovement(data::Database& db, const data::ResultSet& rows, int sign,
                         const QString& voucherNo) {
    // The customer is taken from the first row and the amount sums column 1 over all rows;
    // multiplying by `sign` gives the balance change, e.g. a payment of 50 with sign -1 takes 50
    // off.
    FundsResult out;
    out.customerCode = rows.text(0, 0);
    data::Money amount;
    for (int r = 0; r < rows.rowCount(); ++r) amount += rows.money(r, 1);
    changeBalance(db, out.customerCode, amount * sign);
    db.exec(QStringLiteral("delete * from khjiaofei_m where pingzhenghao=:pingzhenghao"),
            {{"pingzhenghao", voucherNo}});
    out.ok = true;
    out.message = FundsDeletedText;
    out.voucherNo = voucherNo;
    return out;
}

// One khjiaofei_m row; the amount is stored as given, so payments are positive and refunds, passed
// negated, negative.
void insertMovement(data::Database& db, const FundsInput& input, const QString& voucher,
                    data::Money amount, const QString& summary) {
    db.exec(QStringLiteral("insert into khjiaofei_m (kehubianhao,riqi,shijijine,zhaiyao,"
                           "jingbanrenbianhao,pingzhenghao) values (:kehubianhao,:riqi,:shijijine,"
                           ":zhaiyao,:jingbanrenbianhao,:pingzhenghao)"),
            {{"kehubianhao", input.customerCode},
             {"riqi", input.date},
             {"shijijine", amount},
             {"zhaiyao", summary},
             {"jingbanrenbianhao", input.staffCode},
             {"pingzhenghao", voucher}});
}

// An empty voucher counts as taken so the caller draws a new number; otherwise the table name goes
// into the SQL text and the voucher is bound, and any row with that number counts.
bool voucherTaken(data::Database& db, const QString& table, const QString& voucher) {
    return voucher.isEmpty() ||
           db.scalar(QStringLiteral("select count(*) from %1 where pingzhenghao=:pingzhenghao")
                         .arg(table),
                     {{"pingzhenghao", voucher}})
                   .toLongLong() > 0;
}

// The checks a payment and a refund share; the amount when they pass.
std::optional<data::Money> checkedAmount(const FundsInput& input, FundsResult* refusal) {
    // The checks run in order customer, staff, amount parse, sign; the first that fails fills
    // *refusal and stops the rest. A zero amount passes, since only amounts below zero are
    // refused.
    if (input.customerCode.trimmed().isEmpty()) {
        *refusal = refused(NoCustomerForPaymentText);
        return std::nullopt;
    }
    if (input.staffCode.trimmed().isEmpty()) {
        *refusal = refused(FundsStaffMissingText, QStringLiteral("staff"));
        return std::nullopt;
    }
    const QString text = input.amountText.trimmed();
    // Parsing uses the trimmed text, and the refusal quotes that trimmed text.
    const std::optional<data::Money> amount = data::Money::parse(text);
    if (!amount) {
        *refusal = refused(basedata::NotANumberText(text), QStringLiteral("amount"));
        return std::nullopt;
    }
    if (*amount < data::Money()) {
        *refusal = refused(NegativeAmountText, QStringLiteral("amount"));
        return std::nullopt;
    }
    return amount;
}

// A negative jieyujine shows as a zero balance and its absolute value is added to the debt:
// jieyujine -30 with quankuanjine 20 gives 结余 0 and 欠款 50. The text ends inside its where clause
// so filters append " and ..." conditions.
const QString OverviewColumns = QStringLiteral(
    "select khinfo.编号 as 编号,khinfo.客户名称 as 客户名称,khinfo.客户名称拼音间码 as "
    "名称拼音间码,"
    "khinfo.联系电话,khinfo.手机号码,IIF(jieyujine >= 0, jieyujine, 0) as 结余金额 ,"
    "IIF(jieyujine >= 0,  quankuanjine, Abs(jieyujine) + quankuanjine) as 欠款金额 "
    "from khinfo,zhuangwu where khinfo.编号=zhuangwu.unitbianhao and leibie=:leibie");

// Inner joins on customer and staff: a movement whose staff code matches no zyinfo row is not
// listed. Filters append to the where clause.
const QString MovementColumns = QStringLiteral(
    "select khinfo.编号 as 客户编号,khjiaofei_m.pingzhenghao as 收款凭证号,khinfo.客户名称 as "
    "客户名称,khinfo.客户名称拼音间码 as 名称拼音间码,khjiaofei_m.riqi as 交费日期,"
    "khjiaofei_m.shijijine as 实际金额,zyinfo.姓名 as 经办人,khjiaofei_m.zhaiyao as 摘要 "
    "from khinfo,khjiaofei_m,zyinfo where khinfo.编号=khjiaofei_m.kehubianhao and "
    "zyinfo.编号= khjiaofei_m.jingbanrenbianhao ");

// Refunds join their customer and staff the same way; filters append to the where clause.
const QString RefundColumns = QStringLiteral(
    "select tuixianjin.pingzhenghao as 退现金凭证号,khinfo.客户名称 as 客户名称,tuixianjin.riqi as "
    "发生日期,tuixianjin.shijijine as 退现金金额,zyinfo.姓名 as 经办职员,tuixianjin.zhaiyao as "
    "摘要 "
    "from tuixianjin,khinfo,zyinfo where zyinfo.编号=tuixianjin.jingbanrenbianhao and "
    "khinfo.编号=tuixianjin.kehubianhao ");

// Nothing is added without a period; with one, BETWEEN includes both end dates.
void addPeriod(QString& sql, data::Params& params, const QString& column, bool period,
               const QDate& from, const QDate& to) {
    if (!period) return;
    sql += QStringLiteral(" and %1 between (:begindate) and (:enddate)").arg(column);
    params.push_back({"begindate", from});
    params.push_back({"enddate", to});
}

// An empty value adds no condition, so a default filter leaves the query unnarrowed; the column
// goes into the SQL text and the value is bound under `name`.
void addEqual(QString& sql, data::Params& params, const QString& column, const char* name,
              const QString& value) {
    if (value.isEmpty()) return;
    sql += QStringLiteral(" and %1=:%2").arg(column, QLatin1String(name));
    params.push_back({name, value});
}

}  // namespace

// The overview is always limited to customer accounts; a name and a code each narrow it when
// non-empty, and both may apply at once.
data::ResultSet LoadFundsOverview(data::Database& db, const FundsFilter& filter) {
    QString sql = OverviewColumns;
    data::Params params = {{"leibie", CustomerKind}};
    addEqual(sql, params, QStringLiteral("khinfo.客户名称"), "khmc", filter.customerName);
    addEqual(sql, params, QStringLiteral("zhuangwu.unitbianhao"), "unitbianhao",
             filter.customerCode);
    return db.query(sql, params);
}

// Names of customers with any zhuangwu row, each once; this query does not look at leibie.
QStringList FundsCustomers(data::Database& db) {
    return firstColumn(
        db.query(QStringLiteral("select distinct khinfo.客户名称 from khinfo,zhuangwu where "
                                "khinfo.编号=zhuangwu.unitbianhao")));
}

// The period filters on the movement date; name and code narrow as in the overview.
data::ResultSet LoadMoneyMovements(data::Database& db, const MovementFilter& filter) {
    QString sql = MovementColumns;
    data::Params params;
    addPeriod(sql, params, QStringLiteral("khjiaofei_m.riqi"), filter.period, filter.from,
              filter.to);
    addEqual(sql, params, QStringLiteral("khinfo.客户名称"), "khmc", filter.customerName);
    addEqual(sql, params, QStringLiteral("khjiaofei_m.kehubianhao"), "kehubianhao",
             filter.customerCode);
    return db.query(sql, params);
}

// Every distinct name in khinfo, whether or not the customer has an account or movements.
QStringList AllCustomerNames(data::Database& db) {
    return firstColumn(db.query(QStringLiteral("select distinct khinfo.客户名称 from khinfo")));
}

// Customers with movements are looked up first; only when none matches is khinfo searched alone,
// and `moved` records which query found the row. When several rows match, the first row's code and
// name are taken.
std::optional<FundsCustomer> FindFundsCustomer(data::Database& db, const QString& name) {
    data::ResultSet rs =
        db.query(QStringLiteral("select khinfo.编号 as 客户编号 ,khinfo.客户名称 as 客户名称 from "
                                "khjiaofei_m,khinfo where khinfo.编号=khjiaofei_m.kehubianhao and "
                                "khinfo.客户名称=:khmc "),
                 {{"khmc", name}});
    const bool moved = !rs.isEmpty();
    if (!moved)
        rs = db.query(QStringLiteral("select khinfo.编号 as 客户编号 ,khinfo.客户名称 as 客户名称 "
                                     "from khinfo where khinfo.客户名称=:khmc "),
                      {{"khmc", name}});
    if (rs.isEmpty()) return std::nullopt;
    return FundsCustomer{rs.text(0, 0), rs.text(0, 1), moved};
}

// The company name, the fixed text and a line break, then 22 spaces before the customer's name and
// the account suffix.
QString PayeeText(const QString& companyName, const QString& customerName) {
    return companyName + QStringLiteral("--->所属：\n") + QString(22, u' ') + customerName +
           QStringLiteral("的帐户");
}

// The amount is parsed from the trimmed text; text that parses to no amount gives an empty string.
QString AmountInWordsText(const QString& amountText) {
    const std::optional<data::Money> amount = data::Money::parse(amountText.trimmed());
    if (!amount) return {};
    return data::AmountInWords(*amount);
}

// The netting is committed in its own transaction before the number is drawn; the number is not
// reserved, and MakePayment checks it again at "确定".
QString OpenPayment(data::Database& db, const QString& customerCode, const QDate& today) {
    data::Transaction tx(db);
    data::NetCustomerAccount(db, customerCode);
    tx.commit();
    return data::NextDocNo(db, QStringLiteral("pingzhenghao"), QStringLiteral("khjiaofei_m"),
                           QStringLiteral("PZ"), today);
}

// All input checks run before the transaction opens, so a refused payment writes nothing.
FundsResult MakePayment(data::Database& db, const FundsInput& input) {
    FundsResult out;
    const std::optional<data::Money> amount = checkedAmount(input, &out);
    if (!amount) return out;

    data::Transaction tx(db);
    out.voucherNo = input.voucherNo;
    // An empty voucher or one already in khjiaofei_m is replaced, inside the transaction, by the
    // next "PZ" number for the payment's date.
    if (voucherTaken(db, QStringLiteral("khjiaofei_m"), out.voucherNo))
        out.voucherNo =
            data::NextDocNo(db, QStringLiteral("pingzhenghao"), QStringLiteral("khjiaofei_m"),
                            QStringLiteral("PZ"), input.date);
    // The prefix marks the movement as a payment made here; DeletePayment finds deletable payments
    // by it.
    insertMovement(db, input, out.voucherNo, *amount,
                   PaymentSummaryPrefix + input.summary.trimmed());
    changeBalance(db, input.customerCode, *amount);
    tx.commit();
    out.ok = true;
    out.message = PaymentDoneText;
    out.customerCode = input.customerCode;
    return out;
}

FundsResult DeletePayment(data::Database& db, const QString& voucherNo) {
    // Rows of this voucher whose summary starts with `prefix`, matched with LIKE prefix followed
    // by %.
    const auto movement = [&](const QString& prefix) {
        return db.query(QStringLiteral("select kehubianhao,shijijine from khjiaofei_m where "
                                       "pingzhenghao=:pingzhenghao and zhaiyao like :findzhaiyao"),
                        {{"pingzhenghao", voucherNo}, {"findzhaiyao", prefix + u'%'}});
    };
    if (voucherNo.isEmpty()) return refused(NothingToDeleteHereText);
    data::Transaction tx(db);
    // Refund movements also live in khjiaofei_m; they are checked first and refused, since
    // DeleteRefund also removes their tuixianjin row.
    if (!movement(RefundSummaryPrefix).isEmpty()) return refused(RefundNotDeletableHereText);
    const data::ResultSet payment = movement(PaymentSummaryPrefix);
    // A movement of this voucher with neither prefix is refused; nothing has been written at
    // either refusal.
    if (payment.isEmpty()) return refused(MovementNotDeletableHereText);
    // Sign -1 takes the paid amount back off the balance.
    const FundsResult out = undoMovement(db, payment, -1, voucherNo);
    tx.commit();
    return out;
}

// Refund numbers use the "TK" prefix and are drawn against the tuixianjin table.
QString NextRefundVoucher(data::Database& db, const QDate& today) {
    return data::NextDocNo(db, QStringLiteral("pingzhenghao"), QStringLiteral("tuixianjin"),
                           QStringLiteral("TK"), today);
}

// Only a shown balance strictly above zero allows a refund; zero or a negative balance gives the
// refusal text.
std::optional<QString> RefundRefusal(data::Money shownBalance) {
    if (shownBalance > data::Money()) return std::nullopt;
    return NoRefundBalanceText;
}

FundsResult MakeRefund(data::Database& db, const FundsInput& input) {
    FundsResult out;
    const std::optional<data::Money> amount = checkedAmount(input, &out);
    if (!amount) return out;

    data::Transaction tx(db);
    // Empty accounts are cleared before the balance is read inside the same transaction.
    data::ClearEmptyAccounts(db);
    // The balance as it is now, not as the screen showed it when it opened.
    const CustomerAccount account = LoadCustomerAccount(db, input.customerCode);
    // A negative balance counts as zero, so any positive refund to a customer in debt is refused.
    // With a balance of 80, a refund of 100 is refused with focus "amount" and one of 80 passes,
    // leaving 0.
    const data::Money balance = account.balance > data::Money() ? account.balance : data::Money();
    if (*amount > balance) return refused(RefundAboveBalanceText, QStringLiteral("amount"));
    out.voucherNo = input.voucherNo;
    // The refund writes one number into both tables, so it must be free in each; otherwise the
    // next "TK" number is drawn.
    if (voucherTaken(db, QStringLiteral("tuixianjin"), out.voucherNo) ||
        voucherTaken(db, QStringLiteral("khjiaofei_m"), out.voucherNo))
        out.voucherNo = NextRefundVoucher(db, input.date);
    const QString summary = input.summary.trimmed();
    // The movement stores the negated amount with the prefixed summary; the tuixianjin row below
    // stores the positive amount with the bare summary.
    insertMovement(db, input, out.voucherNo, -*amount, RefundSummaryPrefix + summary);
    db.exec(QStringLiteral("insert into tuixianjin (kehubianhao,riqi,shijijine,zhaiyao,"
                           "jingbanrenbianhao,pingzhenghao) values (:kehubianhao,:riqi,:shijijine,"
                           ":zhaiyao,:jingbanrenbianhao,:pingzhenghao)"),
            {{"kehubianhao", input.customerCode},
             {"riqi", input.date},
             {"shijijine", *amount},
             {"zhaiyao", summary},
             {"jingbanrenbianhao", input.staffCode},
             {"pingzhenghao", out.voucherNo}});
    // The balance is lowered last, after both rows are written.
    changeBalance(db, input.customerCode, -*amount);
    tx.commit();
    out.ok = true;
    out.message = RefundDoneText;
    out.customerCode = input.customerCode;
    return out;
}

// The customer condition, when given, comes before the period.
data::ResultSet LoadRefundList(data::Database& db, const RefundFilter& filter) {
    QString sql = RefundColumns;
    data::Params params;
    addEqual(sql, params, QStringLiteral("tuixianjin.kehubianhao"), "kehubianhao",
             filter.customerCode);
    addPeriod(sql, params, QStringLiteral("tuixianjin.riqi"), filter.period, filter.from,
              filter.to);
    return db.query(sql, params);
}

FundsResult DeleteRefund(data::Database& db, const QString& voucherNo) {
    // The refund row is read inside the transaction that deletes it.
    data::Transaction tx(db);
    // The customer comes from the refund row, whichever customers the list shows.
    const data::ResultSet refund =
        db.query(QStringLiteral("select kehubianhao,shijijine from tuixianjin where "
                                "pingzhenghao=:pingzhenghao"),
                 {{"pingzhenghao", voucherNo}});
    // An empty voucher or a voucher with no refund row is refused before anything is written.
    if (voucherNo.isEmpty() || refund.isEmpty()) return refused(NothingToDeleteHereText);
    // Sign +1 puts the refunded amount back on the balance and removes the khjiaofei_m rows of the
    // voucher; the tuixianjin rows go next.
    const FundsResult out = undoMovement(db, refund, 1, voucherNo);
    db.exec(QStringLiteral("delete * from tuixianjin where pingzhenghao=:pingzhenghao"),
            {{"pingzhenghao", voucherNo}});
    tx.commit();
    return out;
}

data::ResultSet LoadCustomerStatement(data::Database& db, const QString& customerCode) {
    // One bound code serves all three inserts.
    const data::Params code = {{"khbh", customerCode}};
    data::Transaction tx(db);
    // The shared temp table is emptied on each call, so it holds only this customer's statement.
    db.exec(QStringLiteral("Delete * from temp_kh_shouzhi"));
    // Movements go in as paid with nothing due; refund movements are stored negative, so the final
    // query's positive filter leaves them out.
    db.exec(QStringLiteral(" INSERT INTO temp_kh_shouzhi ( opDate, YiFU, ShiShou )  SELECT riqi, "
                           "0 AS yf, shijijine  FROM khjiaofei_m  WHERE kehubianhao = :khbh "),
            code);
    // Each sales line is due price times quantity.
    db.exec(QStringLiteral(" INSERT INTO temp_kh_shouzhi ( opDate, YiFU, ShiShou )  SELECT "
                           "xf.riqi, xiaoshoudanjia*xiaoshoushuliang AS TotalYiFu, 0 AS YS  FROM "
                           "xf WHERE kehubianhao = :khbh "),
            code);
    // A repair carries its labour fee on every line: it counts once per record (two repairs of
    // one day with the same fee are two fees).
    db.exec(QStringLiteral(" INSERT INTO temp_kh_shouzhi ( opDate, YiFU, ShiShou )  SELECT "
                           "min(xf.riqi), max(weixiufei) AS TotalYiFu, 0 AS YS  FROM xf WHERE "
                           "kehubianhao = :khbh and weixiufei > 0 group by luishuihao "),
            code);
    tx.commit();
    // The rows are read after the commit; a row with neither a positive due nor a positive payment
    // does not show.
    return db.query(
        QStringLiteral(" SELECT OpDate,YiFu, shishou FROM temp_kh_shouzhi  WHERE "
                       "(YiFu > 0) or  (shishou > 0) order by ID"));
}

// Every khinfo row, with or without an account.
data::ResultSet StatementCustomers(data::Database& db) {
    return db.query(QStringLiteral("Select 编号,客户名称  FRom khinfo"));
}

// The company name and the print date, under the template's field names.
std::vector<ReportValue> FundsOverviewPrintTexts(const QString& companyName, const QDate& today) {
    return {{QStringLiteral("Memo4"), companyName},
            {QStringLiteral("Memo9"), QStringLiteral("打印日期：") + data::TodayCN(today)}};
}

std::vector<ReportValue> FundsListPrintTexts(const QString& companyName, bool period,
                                             const QDate& from, const QDate& to,
                                             const QDate& today) {
    // This relies on SalesListPrintTexts putting the period text at index 1; it is renamed Memo3
    // and, without a period, replaced by "(全部数据)".
    std::vector<ReportValue> texts = SalesListPrintTexts(companyName, from, to, today);
    texts[1].name = QStringLiteral("Memo3");
    if (!period) texts[1].value = QStringLiteral("(全部数据)");
    return texts;
}

std::vector<ReportValue> StatementPrintTexts(const QString& customerName, const QDate& today) {
    return {{QStringLiteral("Memo16"), customerName},
            {QStringLiteral("Memo17"), QStringLiteral("打印日期：") + data::TodayCN(today)}};
}

// A negative amount, as refund movements are stored, gives "付款凭证"; zero or positive gives "收款凭证".
QString VoucherTitle(const data::ResultSet& movements, int row) {
    return movements.money(row, u"实际金额") < data::Money() ? QStringLiteral("付款凭证")
                                                             : QStringLiteral("收款凭证");
}

std::vector<ReportValue> VoucherPrintTexts(const QString& companyName,
                                           const data::ResultSet& movements, int row) {
    const auto cell = [&](const char16_t* column) {
        return movements.text(row, QStringView(column));
    };
    // The absolute value is printed, so a movement of -50 shows as ￥ with 50 and 50 in words; the
    // date is printed in ISO form.
    const data::Money amount = movements.money(row, u"实际金额").abs();
    return {{QStringLiteral("Memo1"), companyName},
            {QStringLiteral("Memo2"), cell(u"收款凭证号")},
            {QStringLiteral("Memo3"), movements.date(row, u"交费日期").toString(Qt::ISODate)},
            {QStringLiteral("Memo4"), cell(u"客户名称")},
            {QStringLiteral("Memo5"), QStringLiteral("￥") + amount.toString()},
            {QStringLiteral("Memo6"), data::AmountInWords(amount)},
            {QStringLiteral("Memo7"), cell(u"经办人")},
            {QStringLiteral("Memo8"), cell(u"摘要")}};
}

}  // namespace sales
