// GridColumn: how a list grid shows one column of a result set, and the number formats it uses.
#pragma once

#include <QColor>
#include <QString>

#include "data/money.h"
#include "data/result_set.h"

namespace widgets {

// What the footer row shows under a column.
enum class FooterKind {
    None,
    Label,  // "合计："
    Sum,    // the sum of the shown rows, in the column's format
    Count,  // the number of shown rows
    Text,   // a fixed text (GridColumn::footerText)
};

inline const QString kFooterLabel = QStringLiteral("合计：");
// A sum or count while a long list is still being read.
inline const QString kFooterLoading = QStringLiteral("读取中…");
// Number formats of grid columns; data::formatMoney applies them, as on a printed report.
inline const QString kCurrencyFormat = QStringLiteral("￥#,##0.00");
inline const QString kAmountFormat = QStringLiteral("#,##0.00");

struct GridColumn {
    QString field{};      // the result set's column name
    QString title{};      // header text; empty shows the field name
    int width = 0;        // in pixels; 0 keeps the grid's default
    bool hidden = false;  // kept in the model, not shown nor exported
    QString format{};     // number format such as kCurrencyFormat; empty shows the value as stored
    FooterKind footer = FooterKind::None;
    QString footerText{};      // for FooterKind::Text
    bool redNegative = false;  // a negative value is drawn red, without its sign
    QColor textColour{};       // the cells' text colour whatever the value; invalid keeps the row's

    QString shownTitle() const { return title.isEmpty() ? field : title; }
};

bool IsNumericKind(data::ResultSet::ColumnKind kind);

// The value of a numeric cell as money (integers and reals included); null reads as 0.
data::Money NumericValue(const data::ResultSet& rows, int row, int column);

// The text a cell shows: empty for null, numbers in the column's format, and for a
// red-negative column a negative number without its sign.
QString CellText(const data::ResultSet& rows, int row, int column, const GridColumn& def);

// True when the cell holds a negative number.
bool IsNegative(const data::ResultSet& rows, int row, int column);

}  // namespace widgets
