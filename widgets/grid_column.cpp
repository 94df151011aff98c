// Cell texts of the list grid.
#include "widgets/grid_column.h"

#include "data/display_format.h"

namespace widgets {

// Only these kinds take the numeric paths below; every other kind is shown as its text.
bool IsNumericKind(data::ResultSet::ColumnKind kind) {
    using K = data::ResultSet::ColumnKind;
    return kind == K::Integer || kind == K::Real || kind == K::Money;
}

data::Money NumericValue(const data::ResultSet& rows, int row, int column) {
    // Integer columns go through Money::fromYuan so that every numeric kind is compared and
    // formatted the same way.
    if (rows.columnKind(column) == data::ResultSet::ColumnKind::Integer)
        return data::Money::fromYuan(rows.integer(row, column));
    return rows.money(row, column);
}

bool IsNegative(const data::ResultSet& rows, int row, int column) {
    // A null cell, or one that is not numeric, never counts as negative.
    if (!IsNumericKind(rows.columnKind(column)) || rows.isNull(row, column)) return false;
    return NumericValue(rows, row, column) < data::Money();
}

QString CellText(const data::ResultSet& rows, int row, int column, const GridColumn& def) {
    if (rows.isNull(row, column)) return {};
    if (!IsNumericKind(rows.columnKind(column))) return rows.text(row, column);
    if (!def.format.isEmpty()) {
        const data::Money value = NumericValue(rows, row, column);
        // With redNegative the sign is dropped and the colour marks the value, so -12.5 is
        // formatted as 12.5.
        return data::formatMoney(def.redNegative ? value.abs() : value, def.format);
    }
    QString text = rows.text(row, column);
    // With no format the stored text is shown, and its leading '-' is removed under the same rule.
    if (def.redNegative && text.startsWith(QLatin1Char('-'))) text.remove(0, 1);
    return text;
}

}  // namespace widgets
