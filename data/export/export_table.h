// ExportTable: what a grid shows, handed to the export writers (titles, display texts, numbers).
#pragma once

#include <QString>
#include <functional>
#include <stdexcept>
#include <variant>
#include <vector>

#include "data/money.h"
#include "data/result_set.h"

namespace data {

// Failure of an export, with a message to show the user as it stands.
class ExportError : public std::runtime_error {
  public:
    explicit ExportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

// One cell: the text the grid shows, and for numeric cells the value itself, so that a
// spreadsheet receives a number it can add up rather than a text that looks like one.
struct ExportCell {
    using Number = std::variant<std::monostate, qint64, Money, double>;

    QString text;
    Number number;  // monostate for text cells and empty numeric cells

    static ExportCell ofText(QString shown) { return {std::move(shown), {}}; }
    static ExportCell ofInteger(qint64 value) { return {QString::number(value), value}; }
    static ExportCell ofMoney(Money value) { return {value.toString(2), value}; }
    static ExportCell ofReal(double value) { return {QString::number(value, 'g', 15), value}; }

    bool isNumeric() const { return !std::holds_alternative<std::monostate>(number); }
};

struct ExportColumn {
    QString title;         // as the grid's header shows it
    bool numeric = false;  // numbers align right in the page formats
};

struct ExportTable {
    std::vector<ExportColumn> columns;
    std::vector<std::vector<ExportCell>> rows;  // a short row reads as empty cells at its end

    int columnCount() const { return int(columns.size()); }
    int rowCount() const { return int(rows.size()); }
    const ExportCell& cell(int row, int column) const;
    // The widest text of a column, title included, in half-width characters (CJK and other
    // wide characters count two): what the page and sheet formats size their columns by.
    int widestText(int column) const;
};

// A visible column of a grid: the result set's column name and the title shown over it.
struct VisibleColumn {
    QString name;
    QString title;
};

// Rows handed to a writer one cell at a time, made as they are asked for: a writer that
// streams (the .xlsx writer) writes a list of a million rows without a copy of it.
struct ExportRows {
    std::vector<ExportColumn> columns;
    int rowCount = 0;
    std::function<ExportCell(int row, int column)> cell;
};

// The table's rows, read in place (the table must outlive the result).
ExportRows exportRowsOf(const ExportTable& table);
// The rows of exportTableFrom, each cell made when it is asked for; the rows share the result
// set's storage. Throws ExportError for a column the result set does not have.
ExportRows exportRowsFrom(const ResultSet& rows, const std::vector<VisibleColumn>& columns = {});
// Every row made into a table, for the writers that need them all at once.
ExportTable exportTableOf(const ExportRows& rows);

// Every visible row of the result set, in its current filter and sort order. Without a column
// list, every column under its own name. Money shows with two decimals, integers as they are,
// texts and dates as ResultSet::text gives them; nulls give empty cells. Throws ExportError
// for a column the result set does not have.
ExportTable exportTableFrom(const ResultSet& rows, const std::vector<VisibleColumn>& columns = {});

}  // namespace data
