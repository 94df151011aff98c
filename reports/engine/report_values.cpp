// The texts a report prints: detail cells and totals from the bound rows, and variables in text.
#include "reports/engine/report_values.h"

#include "data/display_format.h"

namespace reports {

// Turns template text and bound rows into printed strings. resolveVariables scans left to right
// for bracketed names and substitutes the lookup's values without rescanning them: in "a[[x]b",
// the first "[" is copied as text and "[x]" is resolved, giving "a[Vb" when x is V. ColumnValues
// maps each column to a field index once, at construction. cellText, alignment, boundingTexts and
// totalText then decide per column whether it is numeric, by the field's kind or, for text and
// missing fields, by the column's format. ColumnValues keeps a pointer to the rows and a reference
// to the column vector, so both must outlive it and the columns must not change after
// construction.
QString resolveVariables(const QString& text, const VariableLookup& lookup) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'[', i);
        if (open < 0) break;
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0) break;
        const qsizetype nested = text.indexOf(u'[', open + 1);
        if (nested >= 0 && nested < close) {  // "[[x]": the first bracket is plain text
            out += QStringView(text).mid(i, nested - i);
            i = nested;
            continue;
        }
        out += QStringView(text).mid(i, open - i);
        const QString name = text.mid(open + 1, close - open - 1);
        if (std::optional<QString> value = lookup(name))
            out += *value;
        else
            out += QStringView(text).mid(open, close - open + 1);
        i = close + 1;
    }
    out += QStringView(text).mid(i);
    return out;
}

bool mentionsVariable(const QString& text, const QString& name) {
    return text.contains(u'[' + name + u']');
}

ColumnValues::ColumnValues(const data::ResultSet* rows, const std::vector<ReportColumn>& columns)
    : rows_(rows), columns_(columns) {
    fieldIndex_.reserve(columns.size());
    formats_.reserve(columns.size());
    for (const ReportColumn& c : columns) {
        // Without rows or with an empty field the column gets -1 and every cell prints empty.
        fieldIndex_.push_back(rows_ && !c.field.isEmpty() ? rows_->columnIndex(c.field) : -1);
        formats_.emplace_back(c.format);
    }
}

// Date fields are never numeric, even under a number format; text, other and missing fields let
// the column's format decide.
bool ColumnValues::isNumeric(int column) const {
    const int field = fieldIndex_[column];
    if (field < 0) return data::isNumericFormat(columns_[column].format);
    switch (rows_->columnKind(field)) {
        case data::ResultSet::ColumnKind::Integer:
        case data::ResultSet::ColumnKind::Real:
        case data::ResultSet::ColumnKind::Money:
            return true;
        case data::ResultSet::ColumnKind::Text:
        case data::ResultSet::ColumnKind::Other:
            return data::isNumericFormat(columns_[column].format);
        case data::ResultSet::ColumnKind::Date:
            break;
    }
    return false;
}

Align ColumnValues::alignment(int column) const {
    const Align a = columns_[column].align;
    if (a != Align::Auto) return a;
    return isNumeric(column) ? Align::Right : Align::Left;
}

QString ColumnValues::cellText(int row, int column) const {
    const int field = fieldIndex_[column];
    // A missing field or a null cell prints an empty text.
    if (field < 0 || rows_->isNull(row, field)) return {};
    const ReportColumn& c = columns_[column];
    if (!isNumeric(column)) return rows_->text(row, field);

    const data::ResultSet::ColumnKind kind = rows_->columnKind(field);
    data::Money value;
    if (kind == data::ResultSet::ColumnKind::Text || kind == data::ResultSet::ColumnKind::Other) {
        // A text that is no number prints as it stands, even under a number format.
        std::optional<data::Money> parsed = data::Money::parse(rows_->text(row, field));
        if (!parsed) return rows_->text(row, field);
        value = *parsed;
    } else {
        value = rows_->money(row, field);
    }
    if (c.showUnsigned) value = value.abs();
    // A numeric field with no format prints its stored text; with showUnsigned the absolute value
    // goes through the format instead, so -5 prints from 5.
    if (c.format.isEmpty() && !c.showUnsigned) return rows_->text(row, field);
    return formats_[size_t(column)].format(value);
}

// Numeric columns get -1 because their printed text comes from formatting, not from the stored
// text.
int ColumnValues::textId(int row, int column) const {
    const int field = fieldIndex_[column];
    if (field < 0 || isNumeric(column)) return -1;
    return rows_->textId(rows_->sourceRow(row), field);
}

QStringList ColumnValues::boundingTexts(int column) const {
    const int field = fieldIndex_[column];
    const ReportColumn& c = columns_[column];
    // These conditions mirror cellText's raw-text cases, where no formatted extremes apply.
    if (field < 0 || rowCount() == 0 || (c.format.isEmpty() && !c.showUnsigned)) return {};
    switch (rows_->columnKind(field)) {
        case data::ResultSet::ColumnKind::Integer:
        case data::ResultSet::ColumnKind::Real:
        case data::ResultSet::ColumnKind::Money:
            break;
        default:  // texts print as they stand when they are no number
            return {};
    }
    // A format's text grows with the value's size, and a sign: the extremes are the longest.
    data::Money low = rows_->money(0, field), high = low;
    for (int row = 1; row < rowCount(); ++row) {
        const data::Money v = rows_->money(row, field);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // abs is taken after finding the extremes: low -120 and high 30 become 120 and 30, and every
    // |value| lies at or below the larger of them.
    if (c.showUnsigned) {
        low = low.abs();
        high = high.abs();
    }
    return {formats_[size_t(column)].format(low), formats_[size_t(column)].format(high)};
}

data::Money ColumnValues::sum(int column) const {
    data::Money total;
    const int field = fieldIndex_[column];
    if (field < 0) return total;
    // Runs over every row of the result set; a column without a field sums to zero.
    for (int row = 0; row < rows_->rowCount(); ++row) total += rows_->money(row, field);
    return total;
}

QString ColumnValues::totalText(int column) const {
    const ReportColumn& c = columns_[column];
    switch (c.total) {
        case TotalKind::None:
            return {};
        case TotalKind::Text:
            return c.totalText;
        case TotalKind::Count:
            return QString::number(rowCount());
        case TotalKind::Sum: {
            data::Money total = sum(column);
            // The sign is dropped after summing: rows of -10 and 4 total -6 and print as 6, not
            // 14.
            if (c.showUnsigned) total = total.abs();
            return data::formatMoney(total, c.totalFormat.isEmpty() ? c.format : c.totalFormat);
        }
    }
    return {};
}

}  // namespace reports
