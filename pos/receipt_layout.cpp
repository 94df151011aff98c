// Receipt columns and the posSetting rows behind them.
#include "pos/receipt_layout.h"

#include <algorithm>

#include "pos/gbk.h"

namespace pos {

// The "%%" gives the literal percent sign; the first arg fills in "-" only for Align 0, and the
// second fills in the width.
QString TwoxPosPrintColumn::format() const {
    return QStringLiteral("%%1%2s").arg(Align == 0 ? QStringLiteral("-") : QString()).arg(Width);
}

// Padding is left to PadToWidth, which is told to right-align whenever Align is nonzero, so any
// value other than 0 counts as right.
QString TwoxPosPrintColumn::apply(const QString& text) const {
    return PadToWidth(text, Width, Align != 0);
}

// Columns are taken in result order and are not sorted here, so the caller's query has to order
// them by colindex, as ReceiptColumns::get does.
void TwoxPosPrintMan::LoadFromDataSet(const data::ResultSet& rows) {
    if (rows.isEmpty()) return;
    columns_.clear();
    for (int r = 0; r < rows.rowCount(); ++r) {
        TwoxPosPrintColumn c;
        c.Width = int(rows.integer(r, u"Width"));
        c.Align = int(rows.integer(r, u"Align"));
        c.Title = rows.text(r, u"Title");
        c.Field = rows.text(r, u"Field");
        c.ColIndex = int(rows.integer(r, u"ColIndex"));
        columns_.push_back(c);
    }
}

// The padded titles are joined with no separator, so the widths alone space the columns; a title
// longer than its width shifts every later column right.
QString TwoxPosPrintMan::HeaderLine() const {
    QString line;
    for (const TwoxPosPrintColumn& c : columns_) line += c.apply(c.Title);
    return line;
}

// A column whose Field the line lacks makes PosLineText throw, so one bad column in posSetting
// stops the whole receipt, not just that cell.
QString TwoxPosPrintMan::RowLine(const PosLine& l) const {
    QString line;
    for (const TwoxPosPrintColumn& c : columns_) line += c.apply(PosLineText(l, c.Field));
    return line;
}

// reload_ is cleared only after the load returns, so if the query throws the flag stays set and
// the next receipt tries again.
const TwoxPosPrintMan& ReceiptColumns::get(data::Database& db) {
    if (reload_) {
        man_.LoadFromDataSet(db.query(QStringLiteral(
            " SELECT * FROM posSetting where CataType = 'PosInvoice' order by colindex ")));
        reload_ = false;
    }
    return man_;
}

ReceiptLayoutEditor::ReceiptLayoutEditor(data::Database& db, QString category)
    : db_(db), category_(std::move(category)) {
    load();
}

void ReceiptLayoutEditor::load() {
    rows_ = data::RowSet::fromResultSet(db_.query(
        QStringLiteral("select * from posSetting where cataType = :cata order by colIndex"),
        {{"cata", category_}}));
}

// ColIndex is the row count before the insert, so a column added to three rows numbered 0 to 2
// gets 3 and sorts last; Title and Field are left for the designer to fill in.
int ReceiptLayoutEditor::addColumn() {
    const int before = rows_.rowCount();
    const int row = rows_.insertRow();
    rows_.setValue(row, QStringLiteral("CataType"), category_);
    rows_.setValue(row, QStringLiteral("Width"), 8);
    rows_.setValue(row, QStringLiteral("Align"), 0);
    rows_.setValue(row, QStringLiteral("ColIndex"), before);
    return row;
}

void ReceiptLayoutEditor::removeColumn(int row) {
    rows_.removeRow(row);
}

// load() replaces rows_ after the write, so row numbers returned by addColumn no longer apply
// after a save.
void ReceiptLayoutEditor::save() {
    data::SqlGen gen;
    gen.setTableName(QStringLiteral("posSetting"));
    gen.setKeyField(QStringLiteral("ID"));
    gen.execute(db_, rows_);
    // Read back, so that added rows carry the IDs the table gave them.
    load();
}

// Unlike LoadFromDataSet, no rows give an empty column list; stable_sort keeps rows with equal
// ColIndex in their row order, so two rows both numbered 2 print in the order they appear in
// rows_.
TwoxPosPrintMan ReceiptLayoutEditor::columns() const {
    TwoxPosPrintMan man;
    const auto number = [this](int row, const QString& column) {
        return rows_.value(row, column).toInt();
    };
    for (int r = 0; r < rows_.rowCount(); ++r) {
        TwoxPosPrintColumn c;
        c.Width = number(r, QStringLiteral("Width"));
        c.Align = number(r, QStringLiteral("Align"));
        c.Title = rows_.value(r, QStringLiteral("Title")).toString();
        c.Field = rows_.value(r, QStringLiteral("Field")).toString();
        c.ColIndex = number(r, QStringLiteral("ColIndex"));
        man.columns().push_back(c);
    }
    std::stable_sort(man.columns().begin(), man.columns().end(),
                     [](const auto& a, const auto& b) { return a.ColIndex < b.ColIndex; });
    return man;
}

}  // namespace pos
