// The till history ("销售查询"): one day's sales by product or by till group, with the
// commission, and its printed summary.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include "data/database.h"
#include "pos/till_settings.h"

namespace pos {

enum class HistoryGrouping { ByProduct, ByGroup };

// Rows TheName, 销售数量, 销售金额, 导游折扣 (the commission, shown as "商品提成"). By product
// every xf row of the day counts, sales documents included; by group only rows with a group.
data::ResultSet PosHistory(data::Database& db, HistoryGrouping grouping, const QDate& day);

// The footer sums, exact.
struct HistoryTotals {
    qint64 quantity = 0;
    data::Money amount;
    data::Money commission;
};
HistoryTotals PosHistoryTotals(const data::ResultSet& rows);

// The printed summary's lines, with the settings' line format.
QStringList HistorySummaryLines(const data::ResultSet& rows, const QDate& day,
                                const QString& lineFormat,
                                const QDateTime& printedAt = QDateTime::currentDateTime());
// The message for a blank receipt printer at history print.
QString HistoryNoPrinterText(const QString& printerName);
// Prints the summary line by line on the settings' printer (direct mode). Nothing happens
// without rows; a blank printer name throws TillError with HistoryNoPrinterText.
void PrintHistorySummary(const PrintSettings& settings, const data::ResultSet& rows,
                         const QDate& day);

}  // namespace pos
