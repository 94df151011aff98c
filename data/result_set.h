// ResultSet: the rows of a query held in memory, with a local row filter, sort and locate,
// so that a screen can keep, narrow and reorder a list without asking the database again.
#pragma once

#include "data/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace data {

class ResultSet {
public:
    // What a column holds, from its declared type, else from its first non-null value.
    enum class ColumnKind { Text, Integer, Real, Money, Date, Other };

    ResultSet() = default;
    ResultSet(QStringList columns, std::vector<ColumnKind> kinds);

    // Columns.
    const QStringList& columnNames() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }
    ColumnKind columnKind(int column) const { return kinds_.at(column); }
    void setColumnKind(int column, ColumnKind kind) { kinds_.at(column) = kind; }
    // Position of a column, names compared without regard to case; -1 when absent.
    int columnIndex(QStringView name) const;

    // Rows as the screen sees them: filtered and sorted. Row numbers below are visible rows.
    int rowCount() const { return int(order_.size()); }
    bool isEmpty() const { return order_.empty(); }
    int sourceRowCount() const { return int(rows_.size()); }
    int sourceRow(int row) const { return order_.at(row); }

    // Values are returned by value, so that the storage behind them can change (typed
    // columns) without touching the callers.
    QVariant value(int row, int column) const { return cell(row, column); }
    // Throws SqlError naming the column when there is no such column.
    QVariant value(int row, QStringView column) const;
    bool isNull(int row, int column) const { return cell(row, column).isNull(); }
    bool isNull(int row, QStringView column) const {
        return cell(row, requireColumn(column)).isNull();
    }
    QString text(int row, int column) const;
    QString text(int row, QStringView column) const;
    qint64 integer(int row, int column) const;  // null and text that is no number read as 0
    qint64 integer(int row, QStringView column) const;
    Money money(int row, int column) const;  // null reads as 0
    Money money(int row, QStringView column) const;
    QDate date(int row, int column) const;  // invalid when null or not "YYYY-MM-DD"
    QDate date(int row, QStringView column) const;

    // A local filter over the rows: a row stays visible when the predicate (given the source
    // row number) says so. Clearing it shows every row again; both keep the current sort.
    using RowPredicate = std::function<bool(const ResultSet&, int sourceRow)>;
    void setRowFilter(RowPredicate predicate);
    void clearRowFilter();
    bool isFiltered() const { return bool(filter_); }
    // Value of a source row, for predicates.
    QVariant sourceValue(int sourceRow, int column) const { return rows_[sourceRow][column]; }

    // Stable sort of the visible rows by one column; nulls first when ascending.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder);
    // First visible row at or after `from` whose column equals the value (texts compared
    // without regard to case, numbers by value); -1 when none.
    int locate(int column, const QVariant& value, int from = 0) const;

    // Building (used by the database layer and by tests).
    void appendRow(std::vector<QVariant> row);
    void reserve(int rows) { rows_.reserve(rows); order_.reserve(rows); }

private:
    const QVariant& cell(int row, int column) const { return rows_.at(order_.at(row)).at(column); }
    void rebuildOrder();
    int requireColumn(QStringView name) const;  // throws SqlError naming a missing column

    QStringList columns_;
    std::vector<ColumnKind> kinds_;
    std::vector<std::vector<QVariant>> rows_;
    std::vector<int> order_;  // visible rows, as source row numbers
    RowPredicate filter_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

// How locate and the category trees compare values: nulls first, then numbers by value, then
// texts without regard to case (a number against a text compares as texts).
int CompareValues(const QVariant& a, const QVariant& b);
// A number read from a money column (whole yuan or a real) as Money; a value beyond Money's range
// raises SqlError naming the column instead of wrapping around.
Money MoneyFromStored(const QVariant& v, const QString& column);
// A value as the comparison reads it: money without trailing zeros, reals to 15 digits.
QString ValueText(const QVariant& v);

}  // namespace data
