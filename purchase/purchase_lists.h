// The purchase lists and summaries: totals per product with their top 10, the per-product
// histories, the document lists with their deletes, and the net purchases per product.
#pragma once

#include <QDate>
#include <optional>

#include "basedata/entry_result.h"
#include "data/database.h"

namespace purchase {

// Purchases ("进货") or purchase returns ("退货").
enum class InoutKind { Purchase, Return };
QString KindText(InoutKind kind);

// Both ends included.
struct Period {
    QDate from;
    QDate to;
};

// What each list screen is called, prints with, and where its range text goes.
struct ListTexts {
    QString caption;
    QString reportTemplate;  // relative to the shop folder
    QString reportTitle;
    QString rangeObject;  // empty: the report prints no range
    QString chartTitle;   // the summaries' ranking chart
};
ListTexts SummaryTexts(InoutKind kind);
ListTexts HistoryTexts(InoutKind kind);
ListTexts DocumentListTexts(InoutKind kind);
ListTexts NetPurchaseTexts();

// Per product: 编号, 产品名称, 条形码, 型号, 规格, 描述 and 进货数量 (退货数量), over all dates
// or a period; `top10` keeps the ten largest quantities, and every product tied with the tenth.
data::ResultSet LoadSummary(data::Database& db, InoutKind kind, const std::optional<Period>& period,
                            bool top10 = false);
// The summary's quantity column: 进货数量 or 退货数量.
QString QuantityColumn(InoutKind kind);
// The history's date column: 进货日期 or 退货日期.
QString DateColumn(InoutKind kind);

// One product's rows (编号, 产品名称, 条形码, 型号, 规格, 描述, 进货日期, 进货数量, or their 退货
// names), over all dates or a period.
data::ResultSet LoadProductHistory(data::Database& db, InoutKind kind, const QString& code,
                                   const std::optional<Period>& period = std::nullopt);
// The same rows after a barcode was entered: only the date and quantity columns, all dates.
data::ResultSet LoadProductHistoryDates(data::Database& db, InoutKind kind, const QString& code);

// Rows of the document list: spinfo.bianhao, 流水号, 产品名称, 型号, 规格, 进货日期, 进价,
// 进货数量, 总金额 (for returns 退货日期, 退货价, 退货数量).
data::ResultSet LoadDocumentList(data::Database& db, InoutKind kind,
                                 const std::optional<Period>& period = std::nullopt);
// Columns the document list hides from a user of the category "普通职员": the prices.
QStringList HiddenColumnsFor(InoutKind kind, const QString& userCategory);
// "本产品为" + code, name, model, size, description and barcode, comma-separated;
// empty when there is no such product.
QString ProductStatusText(data::Database& db, const QString& code);

basedata::Question DeleteRowQuestion(InoutKind kind);
QString NothingToDeleteText(InoutKind kind);
inline const QString RowDeletedText = QStringLiteral("本次删除成功！");
// Deletes a document list row and puts the stock back, in one transaction: a purchase row
// (number and product) takes its quantity out of stock again, a return's rows (every row of
// the number) give theirs back. The average cost is not recomputed.
basedata::EntryResult DeleteListRow(data::Database& db, InoutKind kind, const QString& number,
                                    const QString& code);

// Net purchases per product through the work table temp_inout: pBianhao, 编号, 产品名称,
// 条形码, 型号, 规格, 描述, 实际进货数量 (purchased − returned), 进货数量, 退货数量. `top10`
// keeps the ten largest net figures (and every product tied with the tenth), largest first.
data::ResultSet LoadNetPurchases(data::Database& db, const std::optional<Period>& period,
                                 bool top10 = false);
// The statements LoadNetPurchases runs, in order and in the Access dialect: emptying the work
// table, the purchases' insert and the returns' insert (each binding :lb, and with a period
// :begindate and :enddate), and the read.
QStringList NetPurchaseStatements(bool period, bool top10);

}  // namespace purchase
