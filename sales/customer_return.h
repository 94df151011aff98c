// Customer returns: one product taken back from a customer under its own "KHTH" number. The goods
// go back into stock and their value is credited to the customer's prepaid balance; deleting a
// return undoes all of it. A return is one xf row with a negative quantity.
#pragma once

#include <QDate>
#include <optional>

#include "basedata/entry_result.h"
#include "data/database.h"
#include "data/money.h"
#include "sales/sales_list.h"

namespace sales {

inline const QString CustomerReturnCaption = QStringLiteral("客户退货");
inline const QString CustomerReturnListCaption = QStringLiteral("客户退货列表");
inline const QString CustomerReturnListRoot = QStringLiteral("有消费记录的客户");
// The product code of the row that holds a return number while the entry screen is open.
inline const QString ReturnPlaceholderCode = QStringLiteral("产品编号");
// The product label before a product is chosen.
inline const QString NoReturnProductLabel = QStringLiteral("产品");
inline const QString CustomerReturnRemark = QStringLiteral("客户退货");  // xf.beizhu, zhaiyao

inline const QString ReturnCustomerMissingText = QStringLiteral("客户名称不能为空！");
inline const QString ReturnStaffMissingText = QStringLiteral("经办职员不能为空！");
inline const QString ReturnProductMissingText = QStringLiteral("请选择要退货的产品！");
inline const QString ReturnPriceMissingText = QStringLiteral("请输入退货的单价！");
inline const QString ReturnQuantityZeroText = QStringLiteral("请输入退货的数量！");
inline const QString ReturnQuantityNegativeText =
    QStringLiteral("退货数量请不要输入-（负）号，请重新输入！");
inline const QString ReturnPriceNegativeText = QStringLiteral("退货单价不能为负数，请重新输入！");
inline const QString ReturnAlreadySavedText = QStringLiteral("该退货单据已经保存过了！");
inline const QString ReturnUnknownBarcodeText =
    QStringLiteral("对不起，没有该条形码的产品或者该产品是“不计库存产品”，请重新输入。");
inline const QString ReturnDoneText = QStringLiteral("退货完成！");
inline const QString NoReturnToDeleteText = QStringLiteral("没有单据可供退货！");
inline const QString ReturnDeletedText = QStringLiteral("删除成功！");

// The product block of the return entry and its barcode lookup are basedata::StockProduct and
// basedata::StockProductByBarcode.

// Takes the next return number (KHTH + yymmdd + six digits) and holds it with a placeholder row
// until the return is confirmed or the entry screen closes.
QString ReserveCustomerReturnNumber(data::Database& db, const QDate& today = QDate::currentDate());
// Removes the number's placeholder; a confirmed return stays.
void ReleaseCustomerReturnNumber(data::Database& db, const QString& number);
// Removes the placeholders an interrupted run left behind (they hold no goods and no money);
// run at start-up, before anyone opens a return. Returns how many went.
int RemoveReturnPlaceholders(data::Database& db);

// What the entry screen holds when "确定" is pressed.
struct CustomerReturnInput {
    QString number;
    QDate date;
    QString customerCode;
    QString customerName;
    QString staffCode;
    QString staffName;
    QString productCode;  // empty while no product is chosen
    QString priceText;
    QString quantityText;
};

struct CustomerReturnResult {
    bool ok = false;
    QString message;  // ReturnDoneText, or why nothing was written
    QString focus;    // the field to focus after a refusal: "customer", "staff", "product",
                      // "price" or "quantity"
    data::Money amount;
};

// Checks the input and saves the return in one transaction: the number's row becomes the
// return (with the product's average cost), the payment record "客户退货" under the return
// number, the goods back into stock, and the amount credited to the customer's balance, which
// then pays off a debt first. A refusal writes nothing.
CustomerReturnResult SaveCustomerReturn(data::Database& db, const CustomerReturnInput& input);

// The return list. Each row: 产品编号, 条形码, 型号, 规格, 描述, 编号 (customer code), 流水号,
// 日期, 客户名称, 产品名称, 退货单价, 退货数量 and 退货金额 (both positive), 经办职员, 备注.
struct ReturnListFilter {
    bool period = false;  // only the returns dated from `from` to `to`
    QDate from{};
    QDate to{};
    QString customerName{};  // a customer chosen in the tree
    QString customerCode{};  // the customer of a return just entered
};
data::ResultSet LoadCustomerReturnList(data::Database& db, const ReturnListFilter& filter = {});
// The customers of the list's tree: every customer with a row in xf.
QStringList ReturnListCustomers(data::Database& db);

// The printouts: one return, and the list (whose text objects are the sales list's:
// SalesListPrintTexts).
inline const QString ReturnPrintTemplate = QStringLiteral("rm/kh_tuihuo_m_dj.rmf");
inline const QString ReturnPrintTitle = QStringLiteral("客户退货单据");
inline const QString ReturnListTemplate = QStringLiteral("rm/kh_tuihuo_m.rmf");
inline const QString ReturnListPrintTitle = QStringLiteral("客户退货明细");
// The text objects of one return, from the list's row.
std::vector<ReportValue> ReturnPrintTexts(const QString& companyName, const data::ResultSet& list,
                                          int row);

// The list's delete asks what the sales list asks.
inline basedata::Question DeleteReturnQuestion() {
    return DeleteDocumentQuestion();
}

struct DeletedReturn {
    bool ok = false;
    QString message;
    QString customerCode;
    qint64 quantity = 0;  // what went out of stock again
    data::Money amount;   // what the customer's account gave back
};
// Deletes a return in one transaction: its payment record, its goods out of stock again, its
// amount taken back from the customer's balance, where what the balance cannot give back
// becomes debt, and its row. Empty accounts are cleared before and after.
DeletedReturn DeleteCustomerReturn(data::Database& db, const QString& number);

}  // namespace sales
