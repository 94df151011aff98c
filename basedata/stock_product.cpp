// Looking up a product's block for the return screens and histories.
#include "basedata/stock_product.h"

#include <QStringList>

#include "basedata/products.h"

namespace basedata {

namespace {

// The trailing space lets a WHERE clause be appended, and the column list matches what productFrom
// reads.
const QString ProductColumns =
    QStringLiteral("select bianhao,mingcheng,xinghao,guige,miaoshu,tiaoxingma,kucun from spinfo ");

// Reads row 0 only, so callers must rule out an empty result first. When several products match,
// the first row returned is used.
StockProduct productFrom(const data::ResultSet& rs) {
    return {rs.text(0, u"bianhao"), rs.text(0, u"mingcheng"), rs.text(0, u"xinghao"),
            rs.text(0, u"guige"),   rs.text(0, u"miaoshu"),   rs.text(0, u"tiaoxingma"),
            rs.integer(0, u"kucun")};
}

}  // namespace

// Blank parts still produce their empty line, so the block always has four lines.
QString StockProduct::blockText() const {
    return QStringList{name, model, size, description}.join(u'\n');
}

// Products of any other kind are not found even when their barcode matches.
std::optional<StockProduct> StockProductByBarcode(data::Database& db, const QString& barcode) {
    const data::ResultSet rs = db.query(
        ProductColumns + QStringLiteral("where tiaoxingma=:tiaoxingma and cptype =:cptype"),
        {{"tiaoxingma", barcode.trimmed()}, {"cptype", StockCountedKind}});
    if (rs.isEmpty()) return std::nullopt;
    return productFrom(rs);
}

std::optional<StockProduct> ProductByCode(data::Database& db, const QString& code) {
    const data::ResultSet rs =
        db.query(ProductColumns + QStringLiteral("where bianhao=:bianhao"), {{"bianhao", code}});
    if (rs.isEmpty()) return std::nullopt;
    return productFrom(rs);
}

}  // namespace basedata
