// The purchase return: one product sent back to the supplier under its own number, the stock
// lowered by the quantity, the average cost left alone.
#pragma once

#include <QDate>
#include <optional>

#include "basedata/entry_result.h"
#include "basedata/stock_product.h"
#include "data/database.h"
#include "purchase/purchase_entry.h"

namespace purchase {

inline const QString ReturnCaption = QStringLiteral("产品退货：");
inline const QString NoProductCodeText = QStringLiteral("产品编号");  // the placeholder's code
inline const QString ReturnStatusText =
    QStringLiteral("提示：您可以在输入“条形码”，再点回车按钮来选择要进货的产品。");
inline const QString ChooseProductText = QStringLiteral("请选择要进货的产品！");
inline const QString ReturnQuantityMissingText = QStringLiteral("请输入退货的数量！");
inline const QString ReturnSavedText = QStringLiteral("本次退货成功！");
inline const QString UnknownStockBarcodeText =
    QStringLiteral("对不起，没有该条形码的产品或者该产品是“不计库存产品”，请重新输入。");
inline const QString NotStockForReturnText =
    QStringLiteral("“不计库存产品，公司不需要退货，请重新选择。”");
inline const QString StockOnlyReturnText = QStringLiteral("请注意，只有“计库存产品”才可以退货。");

// The product block of the return and of the per-product histories.
using basedata::ProductByCode;
using basedata::StockProduct;
using basedata::StockProductByBarcode;

// Takes the next return number (GSTH + yymmdd + six digits) and holds it with a placeholder row,
// so that another return opened meanwhile gets the next one. Placeholders of earlier days, left
// by a program that ended with the return screen open, are removed.
QString ReserveReturnNumber(data::Database& db, const QDate& today = QDate::currentDate());
// Removes the number's placeholder row, when it is still one.
void ReleaseReturnNumber(data::Database& db, const QString& number);

struct ReturnInput {
    QString number;
    QDate date;
    QString productCode;  // empty while no product is chosen
    QString quantityText;
    QString priceText;
};

// Saves the return in one transaction: the number's row becomes the return (written anew when
// its placeholder has gone) and the product's stock is lowered by the quantity from the stock
// as it is at this moment. Refusals write nothing and name the field to focus ("shuliang",
// "jtjg"). A quantity above the stock is accepted and leaves the stock negative.
basedata::EntryResult SaveReturn(data::Database& db, const ReturnInput& input);

}  // namespace purchase
