// A year of the practice shop's purchases, made document by document as a clerk would make them.
#include "app/sample_purchases.h"

#include "data/sql_error.h"
#include "purchase/purchase_entry.h"
#include "purchase/purchase_return.h"

namespace app {

namespace {

struct Restocked {
    QString code;
    data::Money cost;
    bool perishable = false;  // inks and paints carry an expiry date
};

std::vector<Restocked> restockedProducts(data::Database& db) {
    const data::ResultSet rs = db.query(QStringLiteral(
        "select s.bianhao, s.jinjia, t.CataName from spinfo s left join sptype t on "
        "s.pbianhao = t.CataID where s.cptype = '计库存产品' and s.kucun >= s.bottom2 and "
        "s.kucun <= s.top2 order by s.bianhao"));
    std::vector<Restocked> products;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString category = rs.text(r, u"CataName");
        products.push_back(
            {rs.text(r, u"bianhao"), rs.money(r, u"jinjia"),
             category == QStringLiteral("钢笔墨水") || category == QStringLiteral("颜料画笔")});
    }
    return products;
}

void mustSave(const purchase::PurchaseSaved& saved) {
    if (!saved.ok) throw data::SqlError(saved.message);
}

// One purchase of `count` products starting at `first` in the list, on `day`.
void buy(data::Database& db, const std::vector<Restocked>& products, int first, int count,
         const QDate& day, const QDate& expiry = {}) {
    purchase::PurchaseBatch batch;
    for (int i = 0; i < count; ++i) {
        const Restocked& p = products[(first + i) % products.size()];
        const int row = batch.addProduct(db, p.code);
        purchase::PurchaseLine& line = batch.line(row);
        line.quantity = 10 * (1 + (first + 3 * i + day.dayOfYear()) % 6);
        // The supplier's price moves a little around the listed cost.
        line.price = (p.cost + p.cost.dividedBy(20) * ((day.month() + i) % 3 - 1)).rounded(2);
        if (p.perishable) line.expiry = expiry.isValid() ? expiry : day.addDays(200);
    }
    mustSave(purchase::SavePurchase(db, batch, day, day));
}

void sendBack(data::Database& db, const Restocked& p, qint64 quantity, const QDate& day) {
    const QString number = purchase::ReserveReturnNumber(db, day);
    const basedata::EntryResult saved = purchase::SaveReturn(
        db, {number, day, p.code, QString::number(quantity), p.cost.toString(2)});
    if (!saved.ok) throw data::SqlError(saved.message);
}

// The stock the products were entered with came in as one opening purchase at cost on `day`,
// so that the stock on hand is what the shop's documents moved.
void buyOpeningStock(data::Database& db, const QDate& day) {
    const data::ResultSet rs = db.query(QStringLiteral(
        "select bianhao, kucun, jinjia from spinfo where cptype = '计库存产品' and kucun > 0 "
        "order by bianhao"));
    if (rs.isEmpty()) return;
    purchase::PurchaseBatch batch;
    for (int r = 0; r < rs.rowCount(); ++r) {
        purchase::PurchaseLine& line = batch.line(batch.addProduct(db, rs.text(r, 0)));
        line.quantity = rs.integer(r, 1);
        line.price = rs.money(r, 2);
    }
    db.exec(
        QStringLiteral("update spinfo set kucun = 0 where cptype = '计库存产品' and kucun > 0"));
    mustSave(purchase::SavePurchase(db, batch, day, day));
}

}  // namespace

void AddSamplePurchases(data::Database& db, const QDate& today) {
    const std::vector<Restocked> products = restockedProducts(db);
    if (products.empty()) return;
    data::Transaction tx(db);
    buyOpeningStock(db, today.addDays(-365));
    const QDate first = today.addDays(-364);
    int next = 0;
    int documents = 0;
    for (QDate day = first; day <= today; day = day.addDays(10), ++documents) {
        const int count = 2 + documents % 3;
        buy(db, products, next, count, day);
        // Now and then a box arrives damaged and goes back a few days later.
        if (documents % 4 == 3)
            sendBack(db, products[next % products.size()], 2 + documents % 4,
                     std::min(day.addDays(3), today));
        next += count;
    }
    // Inks and paints bought in the spring that run out in the coming week.
    std::vector<Restocked> perishable;
    for (const Restocked& p : products)
        if (p.perishable) perishable.push_back(p);
    for (int i = 0; i < int(perishable.size()) && i < 3; ++i)
        buy(db, perishable, i, 1, today.addDays(-120 + 9 * i), today.addDays(2 + 2 * i));
    tx.commit();
}

}  // namespace app
