// The sales list and the repair list: settled documents one row each, the view of one document,
// and deleting a document with everything it did undone.
#pragma once

#include <vector>

#include "data/sql_gen.h"
#include "sales/sales_document.h"

namespace sales {

inline const QString SalesListCaption = QStringLiteral("销售列表");
inline const QString RepairListCaption = QStringLiteral("维修记录列表");  // also its title
inline const QString SalesListStatusText =
    QStringLiteral("提示：点鼠标右键可以按“客户”或者“经办职员”过虑。");
inline const QString NoDocumentToViewText = QStringLiteral("没有单据可查看！");
inline const QString NoDocumentToDeleteText = QStringLiteral("没有单据可供退货！");
// The list's print template (relative to the shop folder) and its report title.
inline const QString SalesListTemplate = QStringLiteral("rm/xfgl.rmf");
inline const QString SalesListReportTitle = QStringLiteral("客户消费列表");

// Which documents the list shows: today's when it opens, those of the chosen days after
// "查询", all after "全部".
enum class ListRange { Today, Period, All };

// One row per document: 编号 (customer code), 维修工时费, 流水号, 日期, 客户名称, 总数量,
// 总金额, 本单实收金额, 经办职员, 备注, and in repair mode 维修项目 and 维修备注. The sales
// list counts lines of positive quantity, so returns never show; it opens on today's documents
// without labour fee. The repair list shows the records with a labour fee, all of them when it
// opens. `from` and `to` matter only for ListRange::Period (and `today` for Today).
data::ResultSet LoadSalesList(data::Database& db, bool repair, ListRange range,
                              const QDate& from = {}, const QDate& to = {},
                              const QDate& today = QDate::currentDate());
// The statement and values LoadSalesList runs, for a screen that loads the rows itself.
data::BoundStatement SalesListQuery(data::Database& db, bool repair, ListRange range,
                                    const QDate& from = {}, const QDate& to = {},
                                    const QDate& today = QDate::currentDate());

// The statement LoadSalesList runs, in the Access dialect; for ListRange::All the one that
// groups along the index (used while every sold product code is a product).
QString SalesListSql(bool repair, ListRange range);

// "您查看的天数是：" + the whole days between the two dates + "天".
QString ViewedDaysText(const QDate& from, const QDate& to);

// What the document view (caption "查看客户消费") shows and prints.
struct DocumentView {
    QString caption;
    bool repairTabs = false;
    QString number;
    QDate date;
    QString customerCode;
    QString customerName;
    QString customerContact;  // printed as the customer's address
    QString customerPhone;
    QString staffName;
    QString remark;
    QString labourFee;
    QString repairItem;
    QString repairRemark;
    // 编号 (hidden), 条形码, 商品名称, 型号, 规格, 描述, 计量单位, 单价, 数量, bdss, 小计金额.
    data::ResultSet lines;
};
inline const QString DocumentViewCaption = QStringLiteral("查看客户消费");
inline const QString RepairViewCaption = QStringLiteral("查看维修记录");

// The view's lines: the document grid's columns with the amount received before 小计金额.
data::ResultSet LoadDocumentViewLines(data::Database& db, const QString& number);
// The view of a list row: the customer's phone and contact read again, the repair tab shown
// when the row carries a labour fee.
DocumentView ViewFromListRow(data::Database& db, const data::ResultSet& list, int row);
// The view of a document just settled: the remark shows what was received.
DocumentView ViewFromDocument(data::Database& db, const DocumentHeader& header,
                              const QString& receivedAmountText);

// One named value a report prints as it stands: a variable, or the text of a text object.
struct ReportValue {
    QString name;
    QString value;
};
// A date as the printouts show it (the short date of the Chinese locale).
QString ShortDateText(const QDate& date);
// The list printout's text objects: Memo16 the company, Memo14 the period, Memo17 the day.
std::vector<ReportValue> SalesListPrintTexts(const QString& companyName, const QDate& from,
                                             const QDate& to,
                                             const QDate& today = QDate::currentDate());

Question DeleteDocumentQuestion();

// What deleting a document undid.
struct DeletedDocument {
    bool ok = false;
    QString message;  // "删除成功！", or why nothing was deleted
    QString number;
    QString customerCode;
    std::vector<ReturnedStock> returned;
    int removedPayments = 0;
    // What the customer's account got back: positive raises the prepaid balance (or pays off
    // debt), negative raises the debt.
    data::Money accountChange;
};

// Deletes a document in one transaction: every line's goods back into stock, the lines and the
// settlement's payment record removed, and the customer's account put back where it would be
// had the document never been settled: a credit sale gives back the amount it left owing
// (also when that debt has since been netted against a prepayment), a payment from the balance
// goes back into the balance, a cash payment changes nothing.
DeletedDocument DeleteSalesDocument(data::Database& db, const QString& number);

}  // namespace sales
