// ResultSet: the rows of a query held in memory, with a local row filter, sort and locate,
// so that a screen can keep, narrow and reorder a list without asking the database again.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "data/money.h"

namespace data {

// Values are kept column by column in typed storage: numbers and money as 64-bit numbers,
// texts as UTF-8 in one buffer per column with each distinct text kept once. A copy shares the
// storage (it is copied only when a copy appends rows), so handing the rows to a printout or an
// export costs nothing but the order of the rows.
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
    int sourceRowCount() const;
    int sourceRow(int row) const { return order_.at(row); }

    // Values are returned by value: they are made from the typed storage on each call.
    QVariant value(int row, int column) const { return variantAt(stored(row), column); }
    // Throws SqlError naming the column when there is no such column.
    QVariant value(int row, QStringView column) const;
    bool isNull(int row, int column) const;
    bool isNull(int row, QStringView column) const { return isNull(row, requireColumn(column)); }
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
    QVariant sourceValue(int sourceRow, int column) const {
        return variantAt(storedSource(sourceRow), column);
    }

    // The distinct texts of a column, numbered from 0: a filter tests each text once
    // (matchTexts) and then each row by the number of its text (textId), instead of making
    // and testing a string for every row.
    int textId(int sourceRow, int column) const;  // -1 when the cell holds no text
    int distinctTextCount(int column) const;
    QString distinctText(int column, int id) const;
    // For each distinct text of the column (by number), whether `test` holds for it.
    std::vector<char> matchTexts(int column, const std::function<bool(const QString&)>& test) const;

    // Stable sort of the visible rows by one column; nulls first when ascending.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder);
    // First visible row at or after `from` whose column equals the value (texts compared
    // without regard to case, numbers by value); -1 when none.
    int locate(int column, const QVariant& value, int from = 0) const;

    // The given visible rows, in the given order, as a result set of their own without filter
    // or sort; it shares this set's storage.
    ResultSet selectRows(const std::vector<int>& rows) const;

    // Building (used by the database layer and by tests).
    void appendRow(std::vector<QVariant> row);
    void reserve(int rows);
    // A row cell by cell, in column order, without making a QVariant of each value (the
    // database layer's way); endRow() ends it, filling cells not given with null.
    void addNull();
    void addInteger(qint64 v);
    void addReal(double v);
    void addMoney(Money v);
    void addText(const char* utf8, qsizetype size);
    void addValue(const QVariant& v);
    void endRow();

    // Bytes of storage held, for the benchmarks' and tests' accounts of memory.
    qsizetype storageBytes() const;

  private:
    struct Storage;
    struct Column;

    int stored(int row) const { return storedSource(order_.at(row)); }
    int storedSource(int sourceRow) const { return base_.empty() ? sourceRow : base_[sourceRow]; }
    QVariant variantAt(int storedRow, int column) const;
    Column& writable(int column);
    void rebuildOrder();
    void sortOrder();
    int requireColumn(QStringView name) const;  // throws SqlError naming a missing column

    QStringList columns_;
    std::vector<ColumnKind> kinds_;
    std::shared_ptr<Storage> data_;
    std::vector<int> base_;    // stored row of each source row; empty: the same numbers
    std::vector<int> order_;   // visible rows, as source row numbers
    std::vector<int> sorted_;  // every source row in the sort's order, once worked out
    int nextColumn_ = 0;       // of the row being added cell by cell
    RowPredicate filter_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

// A test of the texts of one column that asks each distinct text once: row filters over a
// large list then cost a look-up per row instead of a string per row.
class TextTest {
  public:
    TextTest(const ResultSet& rows, int column, std::function<bool(const QString&)> test)
        : column_(column), test_(std::move(test)), hit_(rows.matchTexts(column, test_)) {}
    int column() const { return column_; }
    // Whether the test holds for the cell's text: 1 or 0; -1 when the cell holds no text.
    int operator()(const ResultSet& rows, int sourceRow) const {
        const int id = rows.textId(sourceRow, column_);
        if (id < 0) return -1;
        // Texts added after the test was made are asked when they come.
        if (size_t(id) >= hit_.size()) return test_(rows.distinctText(column_, id)) ? 1 : 0;
        return hit_[size_t(id)];
    }

  private:
    int column_;
    std::function<bool(const QString&)> test_;
    std::vector<char> hit_;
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
