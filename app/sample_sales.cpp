// A year of the practice shop's sales, made document by document as a clerk would make them.
#include "app/sample_sales.h"

#include <QHash>
#include <algorithm>

#include "data/codes.h"
#include "data/customer_accounts.h"
#include "sales/customer_funds.h"
#include "sales/customer_return.h"
#include "sales/settlement.h"

namespace app {

namespace {

using data::Money;
using sales::PaymentMethod;
using sales::SettlementWay;

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// A fixed sequence, so that the practice shop is the same on every machine.
class Dice {
  public:
    int roll(int sides) {
        state_ = state_ * 1103515245u + 12345u;
        return int((state_ >> 16) % unsigned(sides));
    }

  private:
    quint32 state_ = 20240305u;
};

struct Shop {
    data::Database& db;
    Dice dice;
    QHash<QString, QString> customers;  // name -> code
    QHash<QString, QString> staff;      // name -> code
    QString walkIn;
};

QHash<QString, QString> codesByName(data::Database& db, const QString& sql) {
    QHash<QString, QString> codes;
    const data::ResultSet rs = db.query(sql);
    for (int r = 0; r < rs.rowCount(); ++r) codes.insert(rs.text(r, 1), rs.text(r, 0));
    return codes;
}

// The clerk who keeps the customers' money.
QString clerk(const Shop& shop) {
    return shop.staff.value(u8("张丽"));
}

// A payment into the customer's account, booked through the customer-funds logic.
void payIntoAccount(Shop& shop, const QString& customer, Money amount, const QDate& day,
                    const QString& summary) {
    const sales::FundsResult r =
        sales::MakePayment(shop.db, {customer, day, amount.toPlainString(), summary, clerk(shop),
                                     sales::OpenPayment(shop.db, customer, day)});
    if (!r.ok) throw data::SqlError(r.message);
}

// Adds up to `lines` products that are in stock and would stay at or above their lower warning
// level; overstocked goods are left for the start of term. False when nothing could be added:
// the clerk then cancels the document.
bool addLines(Shop& shop, const sales::DocumentHeader& doc, int lines, int most) {
    const data::ResultSet goods = shop.db.query(
        u8("select bianhao,cankaoshoujia,kucun,bottom2,top2 from spinfo where cptype=:t "
           "order by bianhao"),
        {{"t", u8("计库存产品")}});
    bool added = false;
    for (int tries = 0; lines > 0 && tries < 12; ++tries) {
        const int row = shop.dice.roll(goods.rowCount());
        const qint64 quantity = 1 + shop.dice.roll(most);
        const qint64 stock = goods.integer(row, u"kucun");
        if (stock - quantity < goods.integer(row, u"bottom2") ||
            stock > goods.integer(row, u"top2"))
            continue;
        if (sales::AddLine(shop.db, doc.number, goods.text(row, u"bianhao"),
                           goods.money(row, u"cankaoshoujia").toPlainString(),
                           QString::number(quantity))
                .ok)
            --lines, added = true;
    }
    if (!added) sales::CancelDocument(shop.db, doc.number);
    return added;
}

sales::DocumentHeader openDocument(Shop& shop, const QDate& day, const QString& customer,
                                   bool repair) {
    static const char* const clerks[] = {"张丽", "王强", "李娜", "刘洋"};
    Session session;
    session.DocumentMode = repair ? sales::RepairMode : sales::SalesMode;
    session.CurrentUserName = u8(clerks[shop.dice.roll(4)]);
    session.CurrentUserCode = shop.staff.value(session.CurrentUserName);
    session.DefaultCustomerCode = shop.walkIn;
    session.DefaultCustomerName = data::DefaultCustomerName;
    sales::DocumentHeader doc = sales::OpenSalesDocument(shop.db, session, day);
    doc.customerCode = customer;
    doc.customerName = shop.customers.key(customer);
    return doc;
}

// Settles as the clerk would: the method dialog's cash for a customer holding a balance, or
// the balance itself when asked and it covers the amount.
void settle(Shop& shop, const sales::DocumentHeader& doc, SettlementWay way, Money paid,
            bool fromBalance, const QDate& day) {
    sales::SettlementAmounts amounts;
    amounts.way = way;
    const Money due = sales::OpenSettlement(shop.db, doc).amountDue;
    amounts.fullText = due.toPlainString();
    if (way == SettlementWay::Reduced) amounts.reducedText = paid.toPlainString();
    if (way == SettlementWay::OnCredit) amounts.paidNowText = paid.toPlainString();
    sales::SettlementResult r = sales::Settle(shop.db, doc, amounts, PaymentMethod::Direct, day);
    if (r.needsMethod && fromBalance)
        r = sales::Settle(shop.db, doc, amounts, PaymentMethod::Balance, day);
    if (r.needsMethod || (!r.settled && fromBalance))
        r = sales::Settle(shop.db, doc, amounts, PaymentMethod::Cash, day);
    if (!r.settled) throw data::SqlError(r.message);
}

void sellOneDocument(Shop& shop, const QDate& day) {
    const int kind = shop.dice.roll(20);
    const QString school =
        shop.customers.value(u8(shop.dice.roll(2) ? "实验小学教务处" : "明德中学"));
    if (kind < 10) {  // a walk-in customer pays cash
        const sales::DocumentHeader doc = openDocument(shop, day, shop.walkIn, false);
        if (!addLines(shop, doc, 1 + shop.dice.roll(3), 3)) return;
        settle(shop, doc, SettlementWay::Full, {}, false, day);
    } else if (kind < 13) {  // a school buys more and pays a round amount
        const QString customer = kind == 12 ? shop.customers.value(u8("东城区图书馆")) : school;
        const sales::DocumentHeader doc = openDocument(shop, day, customer, false);
        if (!addLines(shop, doc, 2 + shop.dice.roll(3), 10)) return;
        const Money due = sales::DocumentTotal(shop.db, doc.number);
        settle(shop, doc, SettlementWay::Reduced, Money::fromYuan(due.units() / Money::Scale),
               false, day);
    } else if (kind < 16) {  // a school takes the goods and pays part now
        const sales::DocumentHeader doc = openDocument(shop, day, school, false);
        if (!addLines(shop, doc, 2 + shop.dice.roll(2), 10)) return;
        const Money due = sales::DocumentTotal(shop.db, doc.number);
        settle(shop, doc, SettlementWay::OnCredit,
               kind == 13 ? Money() : Money::fromYuan(due.units() / Money::Scale / 2), false, day);
    } else if (kind < 18) {  // the training school draws on its prepaid balance
        const sales::DocumentHeader doc =
            openDocument(shop, day, shop.customers.value(u8("星光培训学校")), false);
        if (!addLines(shop, doc, 1 + shop.dice.roll(3), 5)) return;
        settle(shop, doc, SettlementWay::Full, {}, true, day);
    } else {  // a repair, with a part or labour only
        const bool parts = kind == 18;
        const QString customer =
            shop.dice.roll(2) ? shop.customers.value(u8("陈先生")) : shop.walkIn;
        sales::DocumentHeader doc = openDocument(shop, day, customer, true);
        if (parts && !addLines(shop, doc, 1, 1)) doc = openDocument(shop, day, customer, true);
        static const char* const items[] = {"钢笔换笔尖", "订书机修理", "文件柜换锁", "画架修理"};
        doc.repairItem = u8(items[shop.dice.roll(4)]);
        doc.labourFeeText = QString::number(10 + 5 * shop.dice.roll(7));
        doc.repairRemark = parts ? u8("更换配件") : u8("只收工时费");
        settle(shop, doc, SettlementWay::Full, {}, false, day);
    }
}

// Cash paid back out of the customer's balance.
void refundCash(Shop& shop, const QString& customer, Money amount, const QDate& day,
                const QString& summary) {
    const sales::FundsResult r =
        sales::MakeRefund(shop.db, {customer, day, amount.toPlainString(), summary, clerk(shop),
                                    sales::NextRefundVoucher(shop.db, day)});
    if (!r.ok) throw data::SqlError(r.message);
}

// A school brings back a few of one product; the value goes to its balance.
void takeBack(Shop& shop, const QString& customer, int step, const QDate& day) {
    const data::ResultSet goods = shop.db.query(
        u8("select bianhao,cankaoshoujia from spinfo where cptype=:t order by bianhao"),
        {{"t", u8("计库存产品")}});
    const int row = (step * 7) % goods.rowCount();
    const sales::CustomerReturnResult r = sales::SaveCustomerReturn(
        shop.db,
        {sales::ReserveCustomerReturnNumber(shop.db, day), day, customer,
         shop.customers.key(customer), clerk(shop), u8("张丽"), goods.text(row, u"bianhao"),
         goods.money(row, u"cankaoshoujia").toPlainString(), QString::number(1 + step % 3)});
    if (!r.ok) throw data::SqlError(r.message);
}

// The library takes goods for its reading room on account and has not paid yet.
void sellOnAccount(Shop& shop, const QDate& day) {
    const sales::DocumentHeader doc =
        openDocument(shop, day, shop.customers.value(u8("东城区图书馆")), false);
    if (addLines(shop, doc, 3, 10)) settle(shop, doc, SettlementWay::OnCredit, {}, false, day);
}

// The customers' own money over the year: goods brought back, a payment in advance for
// repairs, cash paid back, and a debt still open.
void moveCustomerFunds(Shop& shop, const QDate& first, const QDate& day, const QDate& today) {
    const int n = int(first.daysTo(day));
    if (n % 45 == 20)
        takeBack(shop, shop.customers.value(u8(n % 90 == 20 ? "明德中学" : "实验小学教务处")),
                 n / 45, day);
    const QString chen = shop.customers.value(u8("陈先生"));
    if (n == 100) payIntoAccount(shop, chen, Money::fromYuan(300), day, u8("预付维修费"));
    if (n == 150) sellOnAccount(shop, day);
    if (n == 300) refundCash(shop, chen, Money::fromYuan(100), day, u8("部分退回预付款"));
    if (day == today.addDays(-10)) {
        const QString school = shop.customers.value(u8("星光培训学校"));
        const Money balance = sales::LoadCustomerAccount(shop.db, school).balance;
        if (balance > Money())
            refundCash(shop, school, std::min(balance, Money::fromYuan(100)), day,
                       u8("学期结束退回余款"));
    }
}

}  // namespace

void AddSampleSales(data::Database& db, const QDate& today) {
    Shop shop{db,
              {},
              codesByName(db, u8("select 编号, 客户名称 from khinfo")),
              codesByName(db, u8("select 编号, 姓名 from zyinfo")),
              {}};
    shop.walkIn = shop.customers.value(data::DefaultCustomerName);
    data::Transaction tx(db);
    const QDate first = today.addDays(-364);
    payIntoAccount(shop, shop.customers.value(u8("星光培训学校")), Money::fromYuan(800), first,
                   u8("预付全年教材款"));
    for (QDate day = first; day <= today; day = day.addDays(1)) {
        const int documents = shop.dice.roll(3);  // none, one or two a day
        for (int i = 0; i < documents; ++i) sellOneDocument(shop, day);
        moveCustomerFunds(shop, first, day, today);
        // The schools settle what they owe at the end of each term.
        if (day == first.addDays(180) || day == today.addDays(-7))
            for (const char* name : {"实验小学教务处", "明德中学"}) {
                const QString code = shop.customers.value(u8(name));
                const Money debt = sales::LoadCustomerAccount(db, code).debt;
                if (debt > Money()) payIntoAccount(shop, code, debt, day, u8("学期结账"));
            }
    }
    tx.commit();
}

}  // namespace app
