// Products (table spinfo): the product list and its searches, the new and edit forms' checks and
// saves, deletion, and the price histories.
#pragma once

#include <vector>

#include "basedata/entry_result.h"
#include "data/category_tree.h"
#include "data/database.h"

namespace basedata {

class ProductPictures;
class ProductPrices;

inline const QString StockCountedKind = QStringLiteral("计库存产品");
inline const QString NotStockCountedKind = QStringLiteral("不计库存产品");
// Warning quantities stored for blank fields.
inline const QString DefaultUpperWarning = QStringLiteral("1000000");
inline const QString DefaultLowerWarning = QStringLiteral("0");
inline const QString LowerAboveUpperText =
    QStringLiteral("下限预警库存数量不能大于上限预警库存数量，请重新输入！");
inline const QString WarningDefaultsHint =
    QStringLiteral("提示：如果上限不填，就认为上限是1000000。如果下限不填，就认为下限是0。");

// Whether a product of this kind keeps stock (and so has warning quantities).
bool CountsStock(const QString& kind);

// The product list: one row per product with the grid's columns (编号, 产品名称, 名称拼音简码,
// 条形码, 型号, 规格, 描述, 计量单位, 进价, 参考销售价格, 折扣率, 备注, 产品种类) and the raw
// pbianhao, PosDiscount, bottom2, top2 and Discount. A non-blank barcode narrows it to the
// products with exactly that barcode.
data::ResultSet LoadProductList(data::Database& db, const QString& barcode = {});
// The statement of the whole list, in the Access dialect.
QString ProductListSql();

// Narrows the list to the products of nodes[index] and all its sub-categories; the root node
// (or no node) shows every product.
void FilterProductsByCategory(data::ResultSet& list, const std::vector<CategoryNode>& nodes,
                              int index);

// The fields of the new and edit product forms, as typed. Numbers are texts so that the
// checks can tell blank from 0 and report what does not read as a number.
struct ProductInput {
    QString code;      // bianhao
    QString category;  // pbianhao: the selected category, used when the product is added
    QString name;      // mingcheng
    QString pinyin;
    QString barcode;  // tiaoxingma
    QString model;    // xinghao
    QString size;     // guige (规格)
    QString description;
    QString unit;
    QString purchasePrice;  // jinjia (a hidden field: 0 on a new product)
    QString salePrice;      // cankaoshoujia
    QString remark;
    QString kind = StockCountedKind;  // cptype
    QString upperWarning;             // top2
    QString lowerWarning;             // bottom2
    QString posDiscount;              // PosDiscount, at most 1
    QString discount;                 // Discount (a hidden field), at most 1
};

// A new product form: the next code ("CP" + six digits) under the given category.
ProductInput NewProductInput(data::Database& db, const QString& category);
// The product with this code, for the edit form; blank when there is none. A product that
// keeps no stock shows blank warning fields.
ProductInput LoadProduct(data::Database& db, const QString& code);

// Adds the product with its pictures and its alternative prices in one transaction. The checks
// run in the new form's order; blank warning fields are filled into `input` with their
// defaults, as the form shows them. A code that was taken meanwhile is replaced by the next
// free one (returned as `code`). A picture that cannot be copied refuses the whole save.
EntryResult SaveNewProduct(data::Database& db, ProductInput& input, const ProductPictures& pictures,
                           const ProductPrices& prices);
// Writes the edited product (its kind stays), its pictures and prices in one transaction.
EntryResult SaveEditedProduct(data::Database& db, ProductInput& input,
                              const ProductPictures& pictures, const ProductPrices& prices);

// A product that occurs in a sales line cannot be deleted: the refusal, or an empty text.
QString CheckProductDeletion(data::Database& db, const QString& code);
// Asked before the deletion is written.
Question DeleteProductQuestion(const QString& code, const QString& name);
// Deletes the product with its picture rows and alternative prices (picture files stay).
EntryResult DeleteProduct(data::Database& db, const QString& code);

// The price histories of the list's pop-up menu: 日期 and 成交价格 of every sale and purchase.
inline const QString SalesPriceHistoryTitle = QStringLiteral("查看历史销售价格");
inline const QString PurchasePriceHistoryTitle = QStringLiteral("查看历史进货价格");
data::ResultSet SalesPriceHistory(data::Database& db, const QString& code);
data::ResultSet PurchasePriceHistory(data::Database& db, const QString& code);

// The list's print template, relative to the shop folder.
inline const QString ProductListTemplate = QStringLiteral("rm/产品信息列表.fr3");

}  // namespace basedata
