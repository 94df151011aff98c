// Test fixture for the sales logic: a fresh shop with the walk-in customer, a school, a clerk
// logged in, and three products; helpers that write documents through the logic.
#pragma once

#include <QString>
#include <optional>

#include "data/customer_accounts.h"
#include "sales/amounts.h"
#include "sales/settlement.h"
#include "session/session.h"
#include "support/test_db.h"

namespace salestest {

using data::Money;

// Dereferences the parsed optional without a check, so the text must be a valid amount; it is only
// given literals.
inline Money yuan(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

// Mirrors one zhuangwu row: jieyujine as balance and quankuanjine as debt. The defaulted == lets
// tests compare whole accounts, and std::optional<Account> as well.
struct Account {
    Money balance;
    Money debt;
    bool operator==(const Account&) const = default;
};
// gtest finds these PrintTo overloads by argument-dependent lookup to print a failed comparison;
// the optional one prints "no account" when no zhuangwu row exists.
inline void PrintTo(const Account& a, std::ostream* os) {
    *os << "{balance " << a.balance.toPlainString().toStdString() << ", debt "
        << a.debt.toPlainString().toStdString() << "}";
}
inline void PrintTo(const std::optional<Account>& a, std::ostream* os) {
    if (a)
        PrintTo(*a, os);
    else
        *os << "no account";
}

inline const QString School = QStringLiteral("KH000002");
inline const QString Pen = QStringLiteral("CP000001");       // 1.50, stock 100, cost 0.85
inline const QString Notebook = QStringLiteral("CP000002");  // 2.50, stock 50, cost 1.20
inline const QString Service = QStringLiteral("CP000003");   // not stock-counted, no cost

class SalesTest : public testsupport::DbTest {
  protected:
    // The base fixture runs first, because the default customer and the inserts below need its
    // database. The clerk is inserted and also set on the session as the logged-in user, since
    // documents read the session.
    void SetUp() override {
        DbTest::SetUp();
        session.DefaultCustomerCode = data::EnsureDefaultCustomer(db);
        session.DefaultCustomerName = data::DefaultCustomerName;
        db.exec(
            "insert into khinfo (编号, 客户名称, 联系电话, 其他联系方式) "
            "values ('KH000002', '明德中学', '0000-2345678', '明德路 26 号')");
        db.exec("insert into zyinfo (编号, 姓名) values ('ZY000001', '王强')");
        session.CurrentUserCode = "ZY000001";
        session.CurrentUserName = "王强";
        session.CurrentUserCategory = "普通职员";
        addProduct(Pen, "中性笔 0.5mm 黑色", "1.50", 100, "0.85");
        addProduct(Notebook, "A5 软抄本 40页", "2.50", 50, "1.20");
        addProduct(Service, "复印服务", "0.20", 0, nullptr, "不计库存产品");
    }

    // A null cost is stored as SQL NULL through an empty QVariant. Products default to being
    // stock-counted.
    void addProduct(const QString& code, const QString& name, const char* price, int stock,
                    const char* cost, const QString& kind = "计库存产品") {
        db.exec(
            "insert into spinfo (bianhao, mingcheng, cankaoshoujia, kucun, cptype, AvgPrice) "
            "values (:b, :m, :p, :k, :t, :a)",
            {{"b", code},
             {"m", name},
             {"p", yuan(price)},
             {"k", stock},
             {"t", kind},
             {"a", cost ? QVariant::fromValue(yuan(cost)) : QVariant()}});
    }

    // A new document for the school (or the walk-in customer), in sales or repair mode.
    sales::DocumentHeader open(bool repair = false, const QString& customer = School) {
        // The mode goes on the session before OpenSalesDocument, which receives the session.
        session.DocumentMode = repair ? sales::RepairMode : sales::SalesMode;
        sales::DocumentHeader h = sales::OpenSalesDocument(db, session);
        // Only the school is filled in. For any other code the header keeps the customer that
        // OpenSalesDocument set, so the customer argument is otherwise ignored.
        if (customer == School) {
            h.customerCode = School;
            h.customerName = "明德中学";
        }
        return h;
    }
    void add(const sales::DocumentHeader& h, const QString& product, const char* price,
             const char* quantity) {
        const auto r = sales::AddLine(db, h.number, product, price, quantity);
        // ASSERT in a void helper ends only the helper; the calling test carries on.
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    // Settles in one way; `method` picks the method dialog's choice.
    sales::SettlementResult settle(const sales::DocumentHeader& h, sales::SettlementWay way,
                                   const char* amount,
                                   sales::PaymentMethod method = sales::PaymentMethod::Direct) {
        sales::SettlementAmounts a;
        a.way = way;
        // fullText starts as the document's amount due, so Reduced and OnCredit settle against the
        // real total; only Full replaces it with the given amount.
        a.fullText = sales::OpenSettlement(db, h).amountDue.toPlainString();
        if (way == sales::SettlementWay::Full) a.fullText = amount;
        if (way == sales::SettlementWay::Reduced) a.reducedText = amount;
        if (way == sales::SettlementWay::OnCredit) a.paidNowText = amount;
        return sales::Settle(db, h, a, method);
    }
    // A sale of 20 pens at 1.50 and 10 notebooks at 2.50: 55.00, settled as asked.
    sales::DocumentHeader sell(sales::SettlementWay way, const char* amount,
                               sales::PaymentMethod method = sales::PaymentMethod::Direct,
                               const QString& customer = School) {
        // 20 × 1.50 = 30.00, plus 10 × 2.50 = 25.00, gives 55.00.
        sales::DocumentHeader h = open(false, customer);
        add(h, Pen, "1.50", "20");
        add(h, Notebook, "2.50", "10");
        const auto r = settle(h, way, amount, method);
        EXPECT_TRUE(r.settled) << r.message.toStdString();
        return h;
    }

    void setAccount(const QString& customer, const char* balance, const char* debt) {
        // The old row is deleted first, so each customer keeps at most one account row.
        db.exec("delete from zhuangwu where unitbianhao=:c", {{"c", customer}});
        db.exec(
            "insert into zhuangwu (unitbianhao, jieyujine, quankuanjine, leibie) "
            "values (:c, :b, :d, '客户')",
            {{"c", customer}, {"b", yuan(balance)}, {"d", yuan(debt)}});
    }
    std::optional<Account> account(const QString& customer = School) {
        // Reads only the first row; with no row the customer has no account, which is reported as
        // nullopt.
        const auto rs = db.query(
            "select jieyujine, quankuanjine from zhuangwu where unitbianhao=:c", {{"c", customer}});
        if (rs.isEmpty()) return std::nullopt;
        return Account{rs.money(0, 0), rs.money(0, 1)};
    }
    qint64 stock(const QString& product) {
        return db.scalar("select kucun from spinfo where bianhao=:b", {{"b", product}})
            .toLongLong();
    }
    qint64 count(const QString& sql, const data::Params& params = {}) {
        return db.scalar(sql, params).toLongLong();
    }
    qint64 rowsOf(const QString& number) {
        // Counts the xf rows, one per document line, that carry the document's number in
        // luishuihao.
        return count("select count(*) from xf where luishuihao=:n", {{"n", number}});
    }

    // Shared by open() and by the code under test, which reads the logged-in user and the mode
    // from it.
    app::Session session;
};

}  // namespace salestest
