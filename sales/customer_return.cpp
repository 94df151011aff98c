// Customer returns: the entry's lookups and number, the save, the list and the delete.
#include "sales/customer_return.h"

#include <QStringList>

#include "data/codes.h"
#include "data/customer_accounts.h"
#include "sales/amounts.h"
#include "sales/settlement.h"
#include "sales/stock_moves.h"

namespace sales {

namespace {

// Category written to leibie when a return or its deletion has to create the customer's zhuangwu
// row.
const QString CustomerKind = QStringLiteral("客户");
// Starts every customer return number and forms the 'KHTH%' pattern that RemoveReturnPlaceholders
// matches.
const QString ReturnPrefix = QStringLiteral("KHTH");

// A refusal keeps ok false and amount at its default. The focus stays empty when the refusal
// concerns no single field, as with ReturnAlreadySavedText.
CustomerReturnResult refused(const QString& message, const QString& focus = {}) {
    CustomerReturnResult out;
    out.message = message;
    out.focus = focus;
    return out;
}

// The number's row becomes the return. The placeholder may have gone (another start-up removed
// it while the screen stayed open): the number is still ours, so the row is written anew. A
// number whose return is already saved is never written over.
bool writeReturnRow(data::Database& db, const CustomerReturnInput& input, const QString& code,
                    data::Money price, qint64 quantity, const QVariant& averageCost) {
    // The quantity is stored negated: returning 3 writes -3, and the list and the delete find
    // return rows by xiaoshoushuliang<0. "placeholder" must stay the last entry, because pop_back
    // drops it before the insert, which has no :placeholder.
    data::Params row = {{"rq", input.date},
                        {"chanpinbianhao", code},
                        {"khbh", input.customerCode},
                        {"zyhb", input.staffCode},
                        {"bz", CustomerReturnRemark},
                        {"xiaoshoudanjia", price},
                        {"xiaoshoushuliang", -quantity},
                        {"AvgPrice", averageCost},
                        {"lsh", input.number},
                        {"placeholder", ReturnPlaceholderCode}};
    const int changed = db.exec(
        QStringLiteral("update xf set riqi=:rq,chanpinbianhao=:chanpinbianhao,kehubianhao=:khbh,"
                       "zhiyuanbianhao=:zyhb,beizhu=:bz,xiaoshoudanjia=:xiaoshoudanjia,"
                       "xiaoshoushuliang=:xiaoshoushuliang, AvgPrice=:AvgPrice  where "
                       "luishuihao=:lsh and chanpinbianhao=:placeholder"),
        row);
    // The placeholder row was found and turned into the return, so no insert is needed.
    if (changed > 0) return true;
    // With the placeholder gone, any remaining row under the number means the return was already
    // saved. Only an update matching nothing and this count have run, so nothing was changed.
    if (db.scalar(QStringLiteral("select count(*) from xf where luishuihao=:lsh"),
                  {{"lsh", input.number}})
            .toLongLong() > 0)
        return false;
    // Removes the "placeholder" binding, which the insert statement does not use.
    row.pop_back();
    db.exec(QStringLiteral("insert into xf (riqi,chanpinbianhao,kehubianhao,zhiyuanbianhao,beizhu,"
                           "xiaoshoudanjia,xiaoshoushuliang,AvgPrice,luishuihao) values (:rq,"
                           ":chanpinbianhao,:khbh,:zyhb,:bz,:xiaoshoudanjia,:xiaoshoushuliang,"
                           ":AvgPrice,:lsh)"),
            row);
    return true;
}

// Overwrites jieyujine only; the caller works out the new balance and decides what happens to the
// debt.
void setBalance(data::Database& db, const QString& customerCode, data::Money balance) {
    db.exec(QStringLiteral("update  zhuangwu set zhuangwu.jieyujine=:jieyujine where "
                           "zhuangwu.unitbianhao=:unitbianhao "),
            {{"jieyujine", balance}, {"unitbianhao", customerCode}});
}

// The query ends in a condition, so each filter is appended with " and" before the grouping. The
// 0-sum turns stored negatives positive: a row of -3 at 10.00 lists 3 and 30.00.
const QString ReturnListColumns = QStringLiteral(
    "select spinfo.bianhao as 产品编号,spinfo.tiaoxingma as 条形码,spinfo.xinghao as 型号,"
    "spinfo.guige as 规格,spinfo.miaoshu as 描述,khinfo.编号 as 编号,xf.luishuihao as 流水号,"
    "xf.riqi as 日期,khinfo.客户名称 as 客户名称,spinfo.mingcheng as 产品名称,"
    "xf.xiaoshoudanjia as 退货单价,0-sum(xf.xiaoshoushuliang) as 退货数量,"
    "0-sum(xf.xiaoshoudanjia * xf.xiaoshoushuliang) as 退货金额,zyinfo.姓名 as 经办职员,"
    "xf.beizhu as 备注 from xf, khinfo,spinfo,zyinfo where khinfo.编号=xf.kehubianhao and "
    "spinfo.bianhao=xf.chanpinbianhao and zyinfo.编号=xf.zhiyuanbianhao and xiaoshoushuliang<0");
// Appended last, after whatever filters LoadCustomerReturnList added.
const QString ReturnListGrouping = QStringLiteral(
    " group by spinfo.bianhao,khinfo.编号,xf.luishuihao,xf.riqi,khinfo.客户名称,spinfo.mingcheng,"
    "zyinfo.姓名,xf.beizhu,xf.bdss,spinfo.tiaoxingma,spinfo.xinghao,spinfo.guige,spinfo.miaoshu,"
    "xf.xiaoshoudanjia");

}  // namespace

QString ReserveCustomerReturnNumber(data::Database& db, const QDate& today) {
    // The number is taken and its placeholder row written in one transaction. The placeholder
    // keeps ReturnPlaceholderCode as its product until writeReturnRow replaces it.
    data::Transaction tx(db);
    const QString number = data::NextDocNo(db, QStringLiteral("luishuihao"), QStringLiteral("xf"),
                                           ReturnPrefix, today);
    db.exec(QStringLiteral("insert into xf (luishuihao,chanpinbianhao) values (:luishuihao,"
                           ":chanpinbianhao)"),
            {{"luishuihao", number}, {"chanpinbianhao", ReturnPlaceholderCode}});
    tx.commit();
    return number;
}

void ReleaseCustomerReturnNumber(data::Database& db, const QString& number) {
    // Matches only a row still carrying the placeholder code. A saved return has its product code
    // there, so it survives.
    db.exec(QStringLiteral("delete * from xf where luishuihao=:luishuihao and "
                           "chanpinbianhao=:chanpinbianhao"),
            {{"luishuihao", number}, {"chanpinbianhao", ReturnPlaceholderCode}});
}

int RemoveReturnPlaceholders(data::Database& db) {
    // Removes only rows that have both the placeholder code and a KHTH number, so sales documents'
    // rows are never matched.
    return db.exec(QStringLiteral("delete * from xf where chanpinbianhao=:chanpinbianhao and "
                                  "luishuihao like :khth"),
                   {{"chanpinbianhao", ReturnPlaceholderCode}, {"khth", ReturnPrefix + u'%'}});
}

CustomerReturnResult SaveCustomerReturn(data::Database& db, const CustomerReturnInput& input) {
    // The five checks, in the order the screen asks them.
    if (input.customerName.trimmed().isEmpty())
        return refused(ReturnCustomerMissingText, QStringLiteral("customer"));
    if (input.staffName.trimmed().isEmpty())
        return refused(ReturnStaffMissingText, QStringLiteral("staff"));
    const QString code = input.productCode.trimmed();
    if (code.isEmpty() || code == ReturnPlaceholderCode)
        return refused(ReturnProductMissingText, QStringLiteral("product"));
    const QString priceText = input.priceText.trimmed();
    const QString quantityText = input.quantityText.trimmed();
    // Only the exact text "0" gets the missing-value message. Other spellings of zero are parsed,
    // and a zero quantity is caught again below.
    if (priceText == u"0") return refused(ReturnPriceMissingText, QStringLiteral("price"));
    if (quantityText == u"0") return refused(ReturnQuantityZeroText, QStringLiteral("quantity"));
    const std::optional<data::Money> price = data::Money::parse(priceText);
    if (!price) return refused(basedata::NotANumberText(priceText), QStringLiteral("price"));
    const std::optional<qint64> quantity = ParseQuantity(quantityText);
    if (!quantity)
        return refused(basedata::NotANumberText(quantityText), QStringLiteral("quantity"));
    // A minus sign would turn the return into a sale of the goods at the customer's expense.
    if (*quantity < 0) return refused(ReturnQuantityNegativeText, QStringLiteral("quantity"));
    if (*quantity == 0) return refused(ReturnQuantityZeroText, QStringLiteral("quantity"));
    if (*price < data::Money()) return refused(ReturnPriceNegativeText, QStringLiteral("price"));
    // An empty result means the amount cannot be held. The quantity field gets the focus, as the
    // value more likely to be too large.
    const std::optional<data::Money> amount = LineAmount(*price, *quantity);
    if (!amount) return refused(AmountTooLargeText, QStringLiteral("quantity"));

    // From here on, the reads and writes share one transaction, committed only once every part of
    // the save is done.
    data::Transaction tx(db);
    const data::ResultSet product =
        db.query(QStringLiteral("select AvgPrice From spinfo where bianhao = :bianhao"),
                 {{"bianhao", code}});
    // An unknown product is refused before anything has been written.
    if (product.isEmpty()) return refused(ReturnProductMissingText, QStringLiteral("product"));
    // The product's current AvgPrice is copied into the return row as its cost at the time of
    // saving.
    if (!writeReturnRow(db, input, code, *price, *quantity, product.value(0, 0)))
        return refused(ReturnAlreadySavedText);
    // The negative payment record is filed under the return number. DeleteCustomerReturn finds it
    // by pingzhenghao.
    db.exec(QStringLiteral("insert into khjiaofei_m (kehubianhao,riqi,shijijine,zhaiyao,"
                           "jingbanrenbianhao,pingzhenghao) values (:kehubianhao,:riqi,:shijijine,"
                           ":zhaiyao,:jingbanrenbianhao,:pingzhenghao)"),
            {{"kehubianhao", input.customerCode},
             {"riqi", input.date},
             {"shijijine", -*amount},
             {"zhaiyao", CustomerReturnRemark},
             {"jingbanrenbianhao", input.staffCode},
             {"pingzhenghao", input.number}});
    // The positive quantity puts the goods back into stock.
    AddToStock(db, code, *quantity);
    const CustomerAccount account = LoadCustomerAccount(db, input.customerCode);
    // A customer without an account row gets one holding the whole amount as balance and no debt.
    if (!account.exists) {
        db.exec(QStringLiteral("insert into zhuangwu (unitbianhao,jieyujine,quankuanjine,leibie) "
                               "values (:unitbianhao,:jieyujine,:quankuanjine,:leibie)"),
                {{"unitbianhao", input.customerCode},
                 {"jieyujine", *amount},
                 {"quankuanjine", data::Money()},
                 {"leibie", CustomerKind}});
    } else {
        // The credit pays off a debt first.
        setBalance(db, input.customerCode, account.balance + *amount);
        data::NetCustomerAccount(db, input.customerCode);
    }
    tx.commit();
    CustomerReturnResult out;
    out.ok = true;
    out.message = ReturnDoneText;
    out.amount = *amount;
    return out;
}

data::ResultSet LoadCustomerReturnList(data::Database& db, const ReturnListFilter& filter) {
    QString sql = ReturnListColumns;
    data::Params params;
    if (filter.period) {
        sql += QStringLiteral(" and xf.riqi between (:begindate) and (:enddate)");
        params.push_back({"begindate", filter.from});
        params.push_back({"enddate", filter.to});
    }
    if (!filter.customerName.isEmpty()) {
        sql += QStringLiteral(" and khinfo.客户名称=:khmc");
        params.push_back({"khmc", filter.customerName});
    }
    if (!filter.customerCode.isEmpty()) {
        sql += QStringLiteral(" and khinfo.编号=:khbh");
        params.push_back({"khbh", filter.customerCode});
    }
    return db.query(sql + ReturnListGrouping, params);
}

QStringList ReturnListCustomers(data::Database& db) {
    const data::ResultSet rs =
        db.query(QStringLiteral("select distinct khinfo.客户名称 from khinfo,xf where "
                                "khinfo.编号=xf.kehubianhao"));
    QStringList names;
    for (int r = 0; r < rs.rowCount(); ++r) names << rs.text(r, 0);
    return names;
}

std::vector<ReportValue> ReturnPrintTexts(const QString& companyName, const data::ResultSet& list,
                                          int row) {
    const auto cell = [&](const char16_t* column) { return list.text(row, QStringView(column)); };
    const QString amount = list.money(row, u"退货金额").toPlainString();
    return {{QStringLiteral("Memo30"), companyName},
            {QStringLiteral("Memo13"), cell(u"客户名称")},
            {QStringLiteral("Memo15"), cell(u"流水号")},
            {QStringLiteral("Memo26"), cell(u"经办职员")},
            {QStringLiteral("Memo28"), cell(u"备注")},
            {QStringLiteral("Memo24"), amount},
            {QStringLiteral("Memo14"), list.date(row, u"日期").toString(Qt::ISODate)},
            {QStringLiteral("Memo12"), cell(u"产品名称")},
            {QStringLiteral("Memo16"), cell(u"型号")},
            {QStringLiteral("Memo17"), cell(u"规格")},
            {QStringLiteral("Memo18"), cell(u"描述")},
            {QStringLiteral("Memo19"), list.money(row, u"退货单价").toPlainString()},
            {QStringLiteral("Memo20"), QString::number(list.integer(row, u"退货数量"))},
            {QStringLiteral("Memo21"), amount}};
}

DeletedReturn DeleteCustomerReturn(data::Database& db, const QString& number) {
    DeletedReturn out;
    data::Transaction tx(db);
    // Empty accounts are cleared before the account is read, so the arithmetic below sees the
    // current rows.
    data::ClearEmptyAccounts(db);
    // Everything comes from the return's own rows, whatever the list showed.
    const data::ResultSet rows = db.query(
        QStringLiteral("select chanpinbianhao,kehubianhao,xiaoshoudanjia,xiaoshoushuliang from xf "
                       "where luishuihao=:lsh and xiaoshoushuliang<0"),
        {{"lsh", number}});
    // A number whose only row is the placeholder has a null quantity, which fails
    // xiaoshoushuliang<0. Such a number, like an unknown one, gets this message and nothing is
    // changed.
    if (rows.isEmpty()) {
        out.message = NoReturnToDeleteText;
        return out;
    }
    // The customer is taken from the first row, so every row under the number is treated as
    // belonging to one customer.
    out.customerCode = rows.text(0, u"kehubianhao");
    db.exec(QStringLiteral("delete * from khjiaofei_m where pingzhenghao=:pingzhenghao"),
            {{"pingzhenghao", number}});
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The stored -3 becomes 3. AddToStock with -3 takes the goods out again, and 3 at a price
        // of 10.00 adds 30.00 to the amount.
        const qint64 quantity = -rows.integer(r, u"xiaoshoushuliang");
        AddToStock(db, rows.text(r, u"chanpinbianhao"), -quantity);
        out.quantity += quantity;
        out.amount += rows.money(r, u"xiaoshoudanjia") * quantity;
    }
    // What the balance cannot give back becomes debt; a customer without an account row has
    // neither balance nor debt, so the whole amount becomes debt.
    const CustomerAccount account = LoadCustomerAccount(db, out.customerCode);
    // Example: a balance of 20.00 minus an amount of 30.00 leaves -10.00. The balance is then set
    // to 0 and the debt raised by 10.00.
    const data::Money left = account.balance - out.amount;
    if (!account.exists) {
        // A zero amount creates no account row.
        if (!out.amount.isZero())
            db.exec(QStringLiteral("insert into zhuangwu (unitbianhao,jieyujine,quankuanjine,"
                                   "leibie) values (:unitbianhao,:jieyujine,:quankuanjine,"
                                   ":leibie)"),
                    {{"unitbianhao", out.customerCode},
                     {"jieyujine", data::Money()},
                     {"quankuanjine", out.amount},
                     {"leibie", CustomerKind}});
    } else if (left >= data::Money()) {
        // The balance covers the whole amount, so only the balance drops and the debt is left as
        // it was.
        setBalance(db, out.customerCode, left);
    } else {
        // Subtracting a negative remainder adds it: a debt of 5.00 with a remainder of -10.00
        // becomes 15.00.
        db.exec(
            QStringLiteral("update  zhuangwu set zhuangwu.jieyujine=:jieyujine,"
                           "quankuanjine=:quankuanjine where zhuangwu.unitbianhao=:unitbianhao "),
            {{"jieyujine", data::Money()},
             {"quankuanjine", account.debt - left},
             {"unitbianhao", out.customerCode}});
    }
    // Removes every row under the number, not only those read above.
    db.exec(QStringLiteral("delete from xf where  luishuihao=:lsh  "), {{"lsh", number}});
    // Runs again because the balance change may have left the account empty.
    data::ClearEmptyAccounts(db);
    tx.commit();
    out.ok = true;
    out.message = ReturnDeletedText;
    return out;
}

}  // namespace sales
