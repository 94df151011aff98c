// The stock views: the stock list with its value at average cost, the upper and lower limit
// warnings, and the shelf-life report with the goods that moved after each purchase.
#pragma once

#include <QDate>

#include "data/database.h"

namespace purchase {

inline const QString StockListCaption = QStringLiteral("库存管理");
inline const QString StockListStatusText = QStringLiteral(
    "提示：1、在表格上点击鼠标右键，可以查看该产品的“进货”或者“退货”明细。"
    "2、点表格内某产品，再进行“进货”或“退货”操作。");
inline const QString StockListTemplate = QStringLiteral("rm/kucun.rmf");
inline const QString StockListReportTitle = QStringLiteral("库存报表");
inline const QString UpperWarningCaption = QStringLiteral("查看：  上限库存预警     ");
inline const QString LowerWarningCaption = QStringLiteral("查看：  下限库存预警     ");
inline const QString UpperWarningTemplate = QStringLiteral("rm/top_list.rmf");
inline const QString LowerWarningTemplate = QStringLiteral("rm/bottom_list.rmf");
inline const QString UpperWarningTitle = QStringLiteral("上限库存预警 ");
inline const QString LowerWarningTitle = QStringLiteral("下限库存预警   ");
inline const QString ShelfLifeCaption = QStringLiteral("保质期管理");

// Stock-counted products: 编号, pBianhao, 库存数量, 库存金额 (average cost × stock, 0 for a
// negative stock), 产品名称, 名称拼音简码, 条形码, 型号, 规格, 描述, 计量单位, 进价 (the
// average cost), 参考销售价格, 备注, 产品种类. `withoutZeroStock` leaves out stock 0 (negative
// stock stays).
data::ResultSet LoadStockList(data::Database& db, bool withoutZeroStock = false);
// The statement LoadStockList runs, in the Access dialect.
QString StockListSql(bool withoutZeroStock = false);

// Products whose stock is at or above their upper limit (超出数量 = stock − limit) or at or
// below their lower limit (不足数量 = limit − stock), valued at the stored purchase price.
data::ResultSet LoadUpperWarning(data::Database& db);
data::ResultSet LoadLowerWarning(data::Database& db);

// Purchases whose expiry date lies between the two dates, both included: 产品, bianhao,
// 当前库存, 进货数量, 到期时间, 进货日期, those that expire first first.
data::ResultSet LoadShelfLife(data::Database& db, const QDate& from, const QDate& to);
// What moved of the product from the purchase's date on: mingcheng, Num (purchases positive,
// returns negative), riqi, OverDueDate.
data::ResultSet LoadShelfLifeDetail(data::Database& db, const QString& code,
                                    const QDate& purchaseDate);

}  // namespace purchase
