// The sales document and the repair record: the row that holds the number while the document is
// open, lines that take goods out of stock as they are entered, deleting a line, cancelling with
// the stock given back, and what the price-and-quantity dialog shows about a product.
#pragma once

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

#include "basedata/entry_result.h"
#include "data/database.h"
#include "sales/stock_moves.h"
#include "session/session.h"

namespace sales {

using basedata::EntryResult;
using basedata::Question;

// DocumentMode values.
inline const QString SalesMode = QStringLiteral("销售");
inline const QString RepairMode = QStringLiteral("维修");

// Captions and titles of the document screen.
inline const QString SalesDocumentCaption = QStringLiteral("销售单据");
inline const QString SalesDocumentTitle = QStringLiteral("销售单");
inline const QString RepairDocumentCaption = QStringLiteral("维修记录");  // also its title

inline const QString DuplicateLineText = QStringLiteral("此消费名目本次已经存在，请检查！");
inline const QString NoLineToDeleteText = QStringLiteral("没有商品可供删除！");
inline const QString CustomerMissingText = QStringLiteral("客户名称不能为空！");
inline const QString StaffMissingText = QStringLiteral("经办职员不能为空！");
inline const QString UnknownProductText = QStringLiteral("没有编号为“%1”的产品，请重新选择！");
inline const QString NoStockText = QStringLiteral("库存为0");
inline const QString StockLabelPrefix = QStringLiteral("库存数量：");
inline const QString PriceHistoryCaption = QStringLiteral("查看历史价格");
inline const QString PrintQuestionCaption = QStringLiteral("询问：现在就打印吗？");
inline const QString PrintQuestionText = QStringLiteral("打印单据");

// What the document screen holds besides its lines. The screen fills it from its fields; the
// customer's contact and phone are known only when the customer chooser set them.
struct DocumentHeader {
    QString number;  // xf.luishuihao
    QDate date;
    QString customerCode;
    QString customerName;
    QString customerContact;  // khinfo.其他联系方式
    QString customerPhone;    // khinfo.联系电话
    QString staffCode;
    QString staffName;
    QString remark;
    bool repair = false;
    // The repair tab; the fee counts into the amount to settle.
    QString labourFeeText = QStringLiteral("0");
    QString repairItem;
    QString repairRemark;
};

QString DocumentCaption(bool repair);
QString DocumentTitle(bool repair);

// Opens a new document in the session's mode: the walk-in customer, today, the logged-in staff
// member (none for the administrator), and the next "SF" number, which a row holding only the
// number reserves until the document is settled or cancelled. `today` dates the number.
DocumentHeader OpenSalesDocument(data::Database& db, const app::Session& session,
                                 const QDate& today = QDate::currentDate());

// The document's grid: 编号 (hidden), 条形码, 商品名称, 型号, 规格, 描述, 计量单位, 单价, 数量,
// 小计金额; lines of quantity 0 are not shown.
data::ResultSet LoadDocumentLines(data::Database& db, const QString& number);
// The sum of 小计金额 over the lines the grid shows: the document total.
data::Money DocumentTotal(data::Database& db, const QString& number);

// Adds a line: price and quantity must read as numbers, a product occurs once per document.
// The stock goes down by the quantity (and may go below 0) and the line is written with the
// product's moving-average cost, together or not at all.
EntryResult AddLine(data::Database& db, const QString& number, const QString& productCode,
                    const QString& priceText, const QString& quantityText);

// Asked before a line is deleted.
Question DeleteLineQuestion(const QString& productCode);
// Deletes the product's line and gives its quantity back to stock. An empty code (no row
// selected) is refused with NoLineToDeleteText.
EntryResult DeleteLine(data::Database& db, const QString& number, const QString& productCode);

// The checks of "确定" before the settlement dialog opens.
EntryResult CheckConfirm(const DocumentHeader& header);

// What cancelling a document did.
struct CancelledDocument {
    QString number;
    std::vector<ReturnedStock> returned;  // one entry per line, in the order entered
    QString message;                      // "删除成功！" when the document had lines
};

// The question "取消" asks, or nothing when the document has no lines to show (it is then
// removed without asking).
std::optional<Question> CancelQuestion(data::Database& db, const QString& number);
// Removes every row of the document and gives every line's quantity back to stock, in one
// transaction.
CancelledDocument CancelDocument(data::Database& db, const QString& number);

// The stock label of the price-and-quantity dialog: the stock of a stock-counted product,
// NoStockText for any other.
QString StockLabel(data::Database& db, const QString& productCode);

// One of a product's alternative prices (table SpJianGe), in the order stored. The menu shows
// the price as "￥#,##0.00" and the notes after three blanks; choosing it puts `priceText`
// into the price field.
struct AlternativePrice {
    data::Money price;
    QString notes;
    QString priceText;  // the price as plain text
};
std::vector<AlternativePrice> AlternativePrices(data::Database& db, const QString& productCode);

// The prices this customer paid for this product before: 日期, 成交价格.
data::ResultSet CustomerPriceHistory(data::Database& db, const QString& customerCode,
                                     const QString& productCode);

// The repair items used before, for the repair tab's drop-down list.
QStringList RepairItems(data::Database& db);

}  // namespace sales
