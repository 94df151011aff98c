// Stock changes of the sales documents.
#include "sales/stock_moves.h"

namespace sales {

QString AddToStock(data::Database& db, const QString& productCode, qint64 quantity) {
    const data::ResultSet product =
        db.query(QStringLiteral("select kucun,mingcheng from spinfo where bianhao=:bianhao"),
                 {{"bianhao", productCode}});
    if (product.isEmpty()) return {};
    if (quantity != 0)
        db.exec(QStringLiteral("update spinfo set kucun =:kucun where bianhao=:bianhao"),
                {{"kucun", product.integer(0, u"kucun") + quantity}, {"bianhao", productCode}});
    return product.text(0, u"mingcheng");
}

}  // namespace sales
