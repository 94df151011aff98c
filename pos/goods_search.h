// The till's fuzzy search ("模糊查找"): every product, narrowed to rows where any column
// contains the typed text.
#pragma once

#include "data/database.h"

namespace pos {

// TiaoXingMa "条码", MingCheng "品名", PinYin "拼音简码", XingHao "型号", GuiGe "规格".
data::ResultSet GoodsList(data::Database& db);
// Narrows the list to rows where any column contains the text (without regard to case); when
// nothing matches, or the text is blank, every product shows. Returns whether the panel shows
// (exactly while the text is not empty).
bool FilterGoods(data::ResultSet& goods, const QString& text);

}  // namespace pos
