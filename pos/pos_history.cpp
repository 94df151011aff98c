// Till history statements and the summary print.
#include "pos/pos_history.h"

#include "pos/gbk.h"
#include "pos/pos_printer.h"
#include "pos/till_error.h"

namespace pos {

using data::Money;

// Builds the day's sales statement with one of two fixed queries. Both return the columns name,
// quantity, amount and commission, where the commission is the sum of each row's amount times its
// posDiscount ratio. The ByProduct query joins xf to spinfo by product code; the ByGroup query
// joins on PosGroupID to PosCustomer, so rows without a matching group drop out of that statement.
data::ResultSet PosHistory(data::Database& db, HistoryGrouping grouping, const QDate& day) {
    static const QString byProduct = QStringLiteral(
        " select s.mingcheng as TheName,           sum(x.xiaoshoushuliang) as 销售数量,   "
        "           sum(x.xiaojijine) as 销售金额,             sum(x.xiaojijine * x.posDiscount) "
        "as 导游折扣      from xf as x, spinfo as s      where x.chanpinbianhao = s.bianhao and "
        "          x.riqi = :day      Group by s.mingcheng ");
    static const QString byGroup = QStringLiteral(
        " select s.Name as TheName,           sum(x.xiaoshoushuliang) as 销售数量,              "
        "sum(x.xiaojijine) as 销售金额,             sum(x.xiaojijine * x.posDiscount) as 导游折扣 "
        "     from xf as x, PosCustomer as s      where x.PosGroupID = s.ID and           "
        "x.riqi = :day      Group by s.Name ");
    // Every other value of grouping falls to the group query.
    data::ResultSet rs =
        db.query(grouping == HistoryGrouping::ByProduct ? byProduct : byGroup, {{"day", day}});
    // Sums of money columns are money; the commission is a product with a ratio, kept as money
    // to four decimals.
    for (int c = 2; c < rs.columnCount(); ++c)
        rs.setColumnKind(c, data::ResultSet::ColumnKind::Money);
    return rs;
}

// Adds up columns 1 to 3 of the statement in row order: quantity as an integer, and amount and
// commission as Money, so no floating-point rounding builds up. For example, two rows (3, 6.00,
// 0.60) and (2, 4.00, 0.40) give 5, 10.00 and 1.00. No rows give zeros.
HistoryTotals PosHistoryTotals(const data::ResultSet& rows) {
    HistoryTotals t;
    for (int r = 0; r < rows.rowCount(); ++r) {
        t.quantity += rows.integer(r, 1);
        t.amount += rows.money(r, 2);
        t.commission += rows.money(r, 3);
    }
    return t;
}

// Lays out the receipt: a title, the query date in ISO form, the column header, one formatted line
// per row, the totals, the print time and three blank lines that feed the paper. Amounts print to
// two decimals.
QStringList HistorySummaryLines(const data::ResultSet& rows, const QDate& day,
                                const QString& lineFormat, const QDateTime& printedAt) {
    QStringList out;
    out << QStringLiteral("        销售汇总  ") << QStringLiteral(" ")
        << QStringLiteral("查询日期:") + day.toString(Qt::ISODate)
        << FormatColumns(lineFormat, {QStringLiteral("项目"), QStringLiteral("数量"),
                                      QStringLiteral("金额"), QStringLiteral("提成")})
        << QString(21, u'=');
    for (int r = 0; r < rows.rowCount(); ++r) {
        out << FormatColumns(lineFormat,
                             {rows.text(r, 0), QString::number(rows.integer(r, 1)),
                              rows.money(r, 2).toString(2), rows.money(r, 3).toString(2)});
    }
    // The footer is summed again from the same rows, so it always matches the lines above it.
    const HistoryTotals t = PosHistoryTotals(rows);
    out << QString(21, u'-')
        << QStringLiteral("合计: ") + QString::number(t.quantity) + QStringLiteral("   ") +
               t.amount.toString(2) + QStringLiteral("   ") + t.commission.toString(2)
        << QStringLiteral("打印时间:") + printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ");
    return out;
}

QString HistoryNoPrinterText(const QString& printerName) {
    return QStringLiteral("无法打开打印机: \"%1\", 请检查打印机是否联机正常!").arg(printerName);
}

void PrintHistorySummary(const PrintSettings& settings, const data::ResultSet& rows,
                         const QDate& day) {
    // An empty statement prints nothing, and the printer name is not checked in that case.
    if (rows.isEmpty()) return;
    if (settings.xpdyjset.trimmed().isEmpty())
        throw TillError(HistoryNoPrinterText(settings.xpdyjset));
    // printedAt is left to its default, the current time.
    const QStringList lines = HistorySummaryLines(rows, day, settings.historyFormat);
    TwoxPOSPrinter printer(settings.xpdyjset, TwoxPOSPrinter::Direct);
    printer.BeginPrint();
    for (const QString& l : lines) printer.PrintLine(l);
    printer.EndPrint();
}

}  // namespace pos
