// Product services over spinfo and inout.
#include "data/stock.h"

namespace data {

bool BarcodeExists(Database& db, const QString& barcode) {
    return db.scalar(QStringLiteral("select count(*) from spInfo where tiaoxingma = :tiaoxingma"),
                     {{"tiaoxingma", barcode.trimmed()}})
               .toLongLong() > 0;
}

QString ProductCodeByBarcode(Database& db, const QString& barcode) {
    return db
        .scalar(QStringLiteral("Select bianhao from spinfo where tiaoxingma = :tiaoxingma"),
                {{"tiaoxingma", barcode.trimmed()}})
        .toString();
}

void UpdateAveragePrice(Database& db, const QString& productCode, qint64 quantity, Money price) {
    const ResultSet rs =
        db.query(QStringLiteral(" select AvgPrice, kucun From spinfo where bianhao = :bianhao "),
                 {{"bianhao", productCode}});
    if (rs.isEmpty()) return;
    const Money old = rs.money(0, 0);
    Money average = price;
    if (!old.isZero()) {
        // Computed exactly in ten-thousandths rather than in the engine's floating point; a
        // zero divisor (no stock and no quantity) leaves the cost as it was.
        const qint64 stock = qAbs(rs.integer(0, 1));
        if (stock + quantity == 0) return;
        average = (old * stock + price * quantity).dividedBy(stock + quantity);
    }
    db.exec(QStringLiteral("UPDATE spinfo SET AvgPrice = :avgprice where bianhao = :bianhao "),
            {{"avgprice", average}, {"bianhao", productCode}});
}

void AveragePriceFromLastPurchase(Database& db, const QString& productCode) {
    // The newest row by date, and of one day the one written last.
    const ResultSet rs =
        db.query(QStringLiteral(
                     "Select Top 1 jtjg from inout where cpbh = :cpbh order by riqi DESC, ID DESC"),
                 {{"cpbh", productCode}});
    if (rs.isEmpty()) return;
    db.exec(QStringLiteral("UPDATE SpInfo SET AvgPrice = :avgprice where bianhao = :bianhao"),
            {{"avgprice", rs.money(0, 0)}, {"bianhao", productCode}});
}

void FillMissingAveragePrices(Database& db) {
    // One update per product: all of them or none, and one commit instead of one per product.
    Transaction tx(db);
    const ResultSet rs = db.query(
        QStringLiteral("select bianhao from spinfo where avgprice is Null or avgprice = 0"));
    for (int r = 0; r < rs.rowCount(); ++r) AveragePriceFromLastPurchase(db, rs.text(r, 0));
    tx.commit();
}

void ZeroAllStock(Database& db) {
    db.exec(QStringLiteral("update spinfo set kucun=:kucun"), {{"kucun", 0}});
}

void EmptyTable(Database& db, const QString& table) {
    // A table name cannot be a parameter: it must be one of the database's own tables, and
    // the statement uses the database's own spelling of it.
    const QStringList tables = db.tables();
    for (const QString& t : tables) {
        if (t.compare(table, Qt::CaseInsensitive) == 0) {
            db.exec(QStringLiteral("delete * from [%1]").arg(t));
            return;
        }
    }
    throw SqlError(QStringLiteral("没有数据表: %1").arg(table));
}

}  // namespace data
