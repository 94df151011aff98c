// Goods search as a local filter over the product list.
#include "pos/goods_search.h"

namespace pos {

data::ResultSet GoodsList(data::Database& db) {
    return db.query(
        QStringLiteral("SELECT TiaoXingMa, MingCheng, PinYin, XingHao, GuiGe FROM SpInfo"));
}

bool FilterGoods(data::ResultSet& goods, const QString& text) {
    if (text.isEmpty()) {
        goods.clearRowFilter();
        return false;
    }
    goods.setRowFilter([text](const data::ResultSet& rs, int row) {
        for (int c = 0; c < rs.columnCount(); ++c)
            if (rs.sourceValue(row, c).toString().contains(text, Qt::CaseInsensitive)) return true;
        return false;
    });
    if (goods.isEmpty()) goods.clearRowFilter();
    return true;
}

}  // namespace pos
