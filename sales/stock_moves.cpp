// Stock changes of the sales documents.
#include "sales/stock_moves.h"

namespace sales {

// The product is read before any write, so an unknown code returns an empty name with nothing
// changed. Otherwise the new stock is the old stock plus the quantity: kucun 5 with quantity -2
// becomes 3.
QString AddToStock(data::Database& db, const QString& productCode, qint64 quantity) {
    const data::ResultSet product =
        db.query(QStringLiteral("select kucun,mingcheng from spinfo where bianhao=:bianhao"),
                 {{"bianhao", productCode}});
    if (product.isEmpty()) return {};
    // A zero quantity skips the update but still returns the name.
    if (quantity != 0)
        db.exec(QStringLiteral("update spinfo set kucun =:kucun where bianhao=:bianhao"),
                {{"kucun", product.integer(0, u"kucun") + quantity}, {"bianhao", productCode}});
    return product.text(0, u"mingcheng");
}

std::vector<ReturnedStock> RemoveDocumentRows(data::Database& db, const QString& number) {
    std::vector<ReturnedStock> returned;
    const data::ResultSet rows = db.query(
        QStringLiteral("select chanpinbianhao,xiaoshoushuliang from xf where luishuihao=:lsh"),
        {{"lsh", number}});
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = rows.text(r, u"chanpinbianhao");
        const qint64 quantity = rows.integer(r, u"xiaoshoushuliang");
        if (code.isEmpty()) continue;  // the number-holding row, a labour-only repair
        const QString name = AddToStock(db, code, quantity);
        // Every line with a code goes through AddToStock, but only lines whose quantity is not 0
        // are reported.
        if (quantity != 0) returned.push_back({code, name, quantity});
    }
    // The delete runs after the loop and removes every row under the number, including the rows
    // skipped for an empty code.
    db.exec(QStringLiteral("delete from xf where  luishuihao=:lsh  "), {{"lsh", number}});
    return returned;
}

}  // namespace sales
