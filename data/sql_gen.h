// RowSet and SqlGen: rows edited in memory and the statements that write the edits back.
//
// The till and the purchase entry keep their lines in a RowSet while the user works and turn
// the edits into INSERT, UPDATE and DELETE statements when the document is saved.
#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "data/param.h"
#include "data/result_set.h"

namespace data {

class Database;

// Rows with their state and their values before editing; rows removed since the last save
// are kept in a shadow list until the save is accepted.
class RowSet {
  public:
    enum class State { Unchanged, Modified, Inserted };
    struct Row {
        std::vector<QVariant> values;
        std::vector<QVariant> original;  // values as loaded or last saved; empty when Inserted
        State state = State::Unchanged;
    };

    RowSet() = default;
    explicit RowSet(QStringList columns) : columns_(std::move(columns)) {}
    // The visible rows of a query result, in their order, as loaded rows.
    static RowSet fromResultSet(const ResultSet& rs);

    const QStringList& columnNames() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }
    int columnIndex(const QString& name) const;  // without regard to case; -1 when absent
    int rowCount() const { return int(rows_.size()); }
    const Row& row(int row) const { return rows_.at(row); }
    State state(int row) const { return rows_.at(row).state; }
    const QVariant& value(int row, int column) const { return rows_.at(row).values.at(column); }
    const QVariant& value(int row, const QString& column) const;
    // The value before editing; for an inserted row the current value.
    const QVariant& originalValue(int row, int column) const;

    // A row read from the database (Unchanged). A short list is padded with nulls.
    void appendLoaded(std::vector<QVariant> values);
    // A new row at the end (Inserted); returns its number.
    int insertRow(std::vector<QVariant> values = {});
    // Changes one value: an Unchanged row becomes Modified; the values before editing stay.
    void setValue(int row, int column, QVariant value);
    void setValue(int row, const QString& column, QVariant value);
    // A row that came from the database moves, with its values before editing, to the
    // deleted rows; a row inserted since the last save just goes.
    void removeRow(int row);
    const std::vector<Row>& deletedRows() const { return deleted_; }
    bool hasChanges() const;
    // After a successful save: every row Unchanged with its current values, no deleted rows.
    void acceptChanges();

  private:
    int requireColumn(const QString& name) const;

    QStringList columns_;
    std::vector<Row> rows_;
    std::vector<Row> deleted_;
};

// One statement with its values as bound parameters.
struct BoundStatement {
    QString sql;
    Params params;
};

// Turns the edits of a RowSet into statements for one table, keyed by one column.
class SqlGen {
  public:
    enum GenType { Insert = 0x1, Update = 0x2, Delete = 0x4 };
    Q_DECLARE_FLAGS(GenTypes, GenType)

    QString tableName() const { return tableName_; }
    void setTableName(const QString& name) { tableName_ = name; }
    QString keyField() const { return keyField_; }
    void setKeyField(const QString& column) { keyField_ = column; }
    GenTypes genSqlTypes() const { return types_; }
    void setGenSqlTypes(GenTypes types) { types_ = types; }
    // Lines "field=column" (a row-set field written to a table column) or "name" (both).
    QStringList affFieldList() const { return affFieldList_; }
    void setAffFieldList(const QStringList& lines) { affFieldList_ = lines; }
    bool useCustomAffFieldList() const { return useCustomAffFieldList_; }
    void setUseCustomAffFieldList(bool use) { useCustomAffFieldList_ = use; }

    // The statements for the edits, in order: for each row, an UPDATE of its changed columns
    // (Modified) or an INSERT of its non-null fields (Inserted); then a DELETE for each
    // deleted row, by its key value before editing. Rows with nothing to write give nothing.
    // Without a custom field list the columns are the table's own, read from `db`. Throws
    // SqlError when TableName or KeyField is empty, when the columns must be read and there
    // is no database, or when an update or delete needs the key and the row set lacks it.
    std::vector<BoundStatement> generate(const RowSet& rows, Database* db = nullptr) const;
    // Generates and runs the statements in order, in one transaction (a savepoint inside the
    // caller's). The caller accepts the row set's changes once its own work has committed.
    void execute(Database& db, const RowSet& rows) const;

  private:
    struct FieldPair {
        int field;  // column of the row set
        QString column;
    };
    std::vector<FieldPair> fieldPairs(const RowSet& rows, Database* db) const;

    QString tableName_;
    QString keyField_;
    GenTypes types_ = GenTypes(Insert | Update | Delete);
    QStringList affFieldList_;
    bool useCustomAffFieldList_ = false;
};

}  // namespace data

Q_DECLARE_OPERATORS_FOR_FLAGS(data::SqlGen::GenTypes)
