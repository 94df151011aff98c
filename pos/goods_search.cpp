// Goods search as a local filter over the product list.
#include "pos/goods_search.h"

#include <memory>

namespace pos {

// Every product, with the five columns in a fixed order that FilterGoods tests one by one.
data::ResultSet GoodsList(data::Database& db) {
    return db.query(
        QStringLiteral("SELECT TiaoXingMa, MingCheng, PinYin, XingHao, GuiGe FROM SpInfo"));
}

bool FilterGoods(data::ResultSet& goods, const QString& text) {
    // The text is not trimmed, so a single space still starts a search.
    if (text.isEmpty()) {
        goods.clearRowFilter();
        return false;
    }
    // One test per column, held in a shared vector so that every copy of the filter uses the same
    // tests.
    auto tests = std::make_shared<std::vector<data::TextTest>>();
    for (int c = 0; c < goods.columnCount(); ++c)
        tests->emplace_back(
            goods, c, [text](const QString& t) { return t.contains(text, Qt::CaseInsensitive); });
    goods.setRowFilter([tests, text](const data::ResultSet& rs, int row) {
        for (const data::TextTest& t : *tests) {
            // A result of 1 is a match. A negative result falls back to matching the row's source
            // value as text, and any other result means no match in that column.
            const int hit = t(rs, row);
            if (hit == 1 ||
                (hit < 0 &&
                 rs.sourceValue(row, t.column()).toString().contains(text, Qt::CaseInsensitive)))
                return true;
        }
        return false;
    });
    // When no row matches, the filter is dropped so every product shows, yet the panel stays shown
    // (true).
    if (goods.isEmpty()) goods.clearRowFilter();
    return true;
}

}  // namespace pos
