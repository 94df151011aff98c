// Test fixture of the purchase logic: a shop with two stock-counted products in nested
// categories, a service that is not counted in stock, and helpers that buy and return goods
// through the logic.
#pragma once

#include <QDate>

#include "purchase/purchase_entry.h"
#include "purchase/purchase_return.h"
#include "support/test_db.h"

namespace purchasetest {

using data::Money;

// Turns decimal text into Money by taking the parsed value directly, so every amount the tests
// pass is text that parses.
inline Money yuan(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

// Fixed product codes shared by every purchase test; SetUp inserts one product for each of them.
inline const QString Pen = QStringLiteral("CP000001");
inline const QString Notebook = QStringLiteral("CP000002");
inline const QString Service = QStringLiteral("CP000003");  // not counted in stock

// Each test starts from the same shop: category T000001 with its child T000002, the Pen under the
// child with 10 in stock at an average cost of 5.00, and the Notebook and the Service under the
// parent with no stock and no cost.
class PurchaseTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        db.exec("insert into sptype (CataID, ParentID, CataName) values ('T000001', '', '文具')");
        db.exec(
            "insert into sptype (CataID, ParentID, CataName) values ('T000002', 'T000001', '笔')");
        addProduct(Pen, "中性笔", "6901", 10, "5.00", "T000002");
        addProduct(Notebook, "软抄本", "6902", 0, nullptr, "T000001");
        // The Service is the only product of the kind that is not stock-counted, which the barcode
        // lookup test relies on.
        addProduct(Service, "复印服务", "6903", 0, nullptr, "T000001", "不计库存产品");
    }

    // A null `cost` leaves AvgPrice null, the state the tests call no cost yet; jinjia is always
    // written as 2 and the kind defaults to stock-counted.
    void addProduct(const QString& code, const QString& name, const QString& barcode, qint64 stock,
                    const char* cost, const QString& category,
                    const QString& kind = QStringLiteral("计库存产品")) {
        db.exec(
            "insert into spinfo (bianhao, pbianhao, mingcheng, tiaoxingma, kucun, cptype, "
            "AvgPrice, jinjia) values (:b, :p, :m, :t, :k, :c, :a, 2)",
            {{"b", code},
             {"p", category},
             {"m", name},
             {"t", barcode},
             {"k", stock},
             {"c", kind},
             {"a", cost ? QVariant::fromValue(yuan(cost)) : QVariant()}});
    }

    qint64 stock(const QString& code) {
        return db.scalar("select kucun from spinfo where bianhao=:b", {{"b", code}}).toLongLong();
    }
    Money cost(const QString& code) {
        // Reads the first column of the first row as money; a product with no cost gives whatever
        // money() yields for a null.
        return db.query("select AvgPrice from spinfo where bianhao=:b", {{"b", code}}).money(0, 0);
    }
    // Counts every row of inout, including the placeholders that reserved return numbers write.
    qint64 inoutRows() { return db.scalar("select count(*) from inout").toLongLong(); }

    // Buys the lines (code, quantity, price) on `date` and returns the number.
    QString buy(std::initializer_list<std::tuple<QString, qint64, const char*>> lines,
                const QDate& date = Day, const QDate& expiry = {}) {
        purchase::PurchaseBatch batch;
        for (const auto& [code, quantity, price] : lines) {
            // A code listed twice lands on the same row, so the later tuple overwrites the earlier
            // one.
            const int row = batch.addProduct(db, code);
            batch.line(row).quantity = quantity;
            batch.line(row).price = yuan(price);
            batch.line(row).expiry = expiry;
        }
        // The same date is passed for both date parameters. A failed save is only reported through
        // EXPECT, so the test goes on with whatever number came back.
        const purchase::PurchaseSaved saved = purchase::SavePurchase(db, batch, date, date);
        EXPECT_TRUE(saved.ok) << saved.message.toStdString();
        return saved.number;
    }
    // Reserves a return number first, as the screen does, then saves a return of `quantity` at the
    // fixed price 4.00 on it.
    QString sendBack(const QString& code, qint64 quantity, const QDate& date = Day) {
        const QString number = purchase::ReserveReturnNumber(db, date);
        const auto r = purchase::SaveReturn(
            db, {number, date, code, QString::number(quantity), QStringLiteral("4.00")});
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return number;
    }

    // 2024-03-05, the default day of every buy and return; numbers written on it carry 240305.
    static inline const QDate Day{2024, 3, 5};
};

}  // namespace purchasetest
