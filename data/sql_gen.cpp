// RowSet bookkeeping and the statements SqlGen makes of it.
#include "data/sql_gen.h"

#include "data/database.h"
#include "data/sql_error.h"

namespace data {
namespace {

// Null equals null (a null text included); otherwise Qt's comparison, which compares numbers
// of different types by value.
bool sameValue(const QVariant& a, const QVariant& b) {
    // Two nulls count as equal and a null never equals a value, so clearing a field or filling an
    // empty one counts as a change: a null int matches a null text, while 0 and null differ.
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a == b;
}

// Names are written inside square brackets, and a name holding a bracket could end that quoting
// early, so it is refused with SqlError rather than written.
QString bracketed(const QString& name) {
    if (name.contains(u'[') || name.contains(u']'))
        throw SqlError(QStringLiteral("表名或列名不能含有方括号: %1").arg(name));
    return u'[' + name + u']';
}

// Table and column names are matched without regard to case, as columnIndex matches field names.
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

// ---- RowSet ----

RowSet RowSet::fromResultSet(const ResultSet& rs) {
    // Every cell is copied row by row into the set, and each row enters as Unchanged with its
    // values also kept as its original.
    RowSet set(rs.columnNames());
    set.rows_.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        std::vector<QVariant> values;
        values.reserve(rs.columnCount());
        for (int c = 0; c < rs.columnCount(); ++c) values.push_back(rs.value(r, c));
        set.appendLoaded(std::move(values));
    }
    return set;
}

// The first column whose name matches wins, so of two names that differ only in case the later one
// is never found.
int RowSet::columnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int RowSet::requireColumn(const QString& name) const {
    const int c = columnIndex(name);
    if (c < 0) throw SqlError(QStringLiteral("数据集中没有字段: %1").arg(name));
    return c;
}

const QVariant& RowSet::value(int row, const QString& column) const {
    return value(row, requireColumn(column));
}

// Inserted rows have an empty original vector, so their current value is returned in its place.
const QVariant& RowSet::originalValue(int row, int column) const {
    const Row& r = rows_.at(row);
    return r.state == State::Inserted ? r.values.at(column) : r.original.at(column);
}

// resize pads a short list with null QVariants and cuts a long one to the column count; values and
// original start as the same copy.
void RowSet::appendLoaded(std::vector<QVariant> values) {
    values.resize(columns_.size());
    rows_.push_back({values, values, State::Unchanged});
}

// The original stays empty because an inserted row has no stored state, and generate never reads
// the key value of an inserted row.
int RowSet::insertRow(std::vector<QVariant> values) {
    values.resize(columns_.size());
    rows_.push_back({std::move(values), {}, State::Inserted});
    return rowCount() - 1;
}

// A Modified or Inserted row keeps its state, so a new row stays an INSERT and an edited row keeps
// its first loaded values; setting a value back to the loaded one leaves the row Modified, but
// generate then finds no changed column and writes nothing for it.
void RowSet::setValue(int row, int column, QVariant value) {
    Row& r = rows_.at(row);
    r.values.at(column) = std::move(value);
    if (r.state == State::Unchanged) r.state = State::Modified;
}

void RowSet::setValue(int row, const QString& column, QVariant value) {
    setValue(row, requireColumn(column), std::move(value));
}

// Only rows that exist in the database need a DELETE, so only those are kept, with their original
// values; erase then shifts later row numbers down by one.
void RowSet::removeRow(int row) {
    Row& r = rows_.at(row);
    if (r.state != State::Inserted) deleted_.push_back(std::move(r));
    rows_.erase(rows_.begin() + row);
}

// Deleted rows count as changes even when every remaining row is Unchanged.
bool RowSet::hasChanges() const {
    if (!deleted_.empty()) return true;
    for (const Row& r : rows_)
        if (r.state != State::Unchanged) return true;
    return false;
}

// Call it only after the statements have committed: it overwrites the original values that UPDATE
// and DELETE use to find rows, and it drops the deleted rows.
void RowSet::acceptChanges() {
    for (Row& r : rows_) {
        r.original = r.values;
        r.state = State::Unchanged;
    }
    deleted_.clear();
}

// ---- SqlGen ----

std::vector<SqlGen::FieldPair> SqlGen::fieldPairs(const RowSet& rows, Database* db) const {
    // Each entry is (row-set field, table column): the line "qty = shuliang" gives field "qty" and
    // column "shuliang", a line "price" gives both, and a line with an empty side such as "=price"
    // is dropped.
    std::vector<std::pair<QString, QString>> names;  // row-set field, table column
    if (useCustomAffFieldList_) {
        for (const QString& line : affFieldList_) {
            const int eq = line.indexOf(u'=');
            const QString field = (eq < 0 ? line : line.left(eq)).trimmed();
            const QString column = (eq < 0 ? line : line.mid(eq + 1)).trimmed();
            if (!field.isEmpty() && !column.isEmpty()) names.emplace_back(field, column);
        }
    } else {
        // The table's column list is read only when no custom list is used, so only then is an
        // open database required.
        if (db == nullptr || !db->isOpen())
            throw SqlError(QStringLiteral("SQLGen Require a ADOConnection Object!"));
        for (const QString& column : db->columns(tableName_)) names.emplace_back(column, column);
    }
    // Pairs whose field the row set does not have are left out.
    std::vector<FieldPair> pairs;
    // Each pair stores the row set's column index, found without regard to case.
    for (const auto& [field, column] : names) {
        const int f = rows.columnIndex(field);
        if (f >= 0) pairs.push_back({f, column});
    }
    return pairs;
}

std::vector<BoundStatement> SqlGen::generate(const RowSet& rows, Database* db) const {
    if (tableName_.trimmed().isEmpty() || keyField_.trimmed().isEmpty())
        throw SqlError(QStringLiteral("没有设置TableName 或者KeyField!"));
    const std::vector<FieldPair> pairs = fieldPairs(rows, db);

    // The key's field: the one mapped to the key column, else the field of that name.
    int keyFieldIndex = -1;
    // When several pairs map to the key column the last one wins; with none, a row-set field named
    // like the key column is used.
    for (const FieldPair& p : pairs)
        if (sameName(p.column, keyField_)) keyFieldIndex = p.field;
    if (keyFieldIndex < 0) keyFieldIndex = rows.columnIndex(keyField_);
    // Quoting the key here refuses a key name with a bracket before any statement is built.
    const QString key = bracketed(keyField_);
    // Only updates and deletes need the key's value; rows that are all new may lack it.
    const auto keyValue = [&](const RowSet::Row& row) {
        // The error comes only on the first Modified or deleted row, so a row set holding nothing
        // but inserts works without the key field.
        if (keyFieldIndex < 0)
            throw SqlError(QStringLiteral("数据集中没有关键字段: %1").arg(keyField_));
        return row.original[keyFieldIndex];
    };

    std::vector<BoundStatement> out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const RowSet::Row& row = rows.row(r);
        // A Modified row with Update off, or an Inserted row with Insert off, is skipped rather
        // than handled as the other kind.
        if (row.state == RowSet::State::Modified && types_.testFlag(Update)) {
            BoundStatement st;
            QStringList lines;
            for (const FieldPair& p : pairs) {
                // The key column is left out of SET so that the WHERE clause, which uses the
                // loaded key, still finds the row.
                if (sameName(p.column, keyField_)) continue;
                if (sameValue(row.values[p.field], row.original[p.field])) continue;
                // Placeholders are numbered over the changed columns only: if the second and fifth
                // pairs changed, they become :p1 and :p2.
                const QString name = QStringLiteral("p%1").arg(lines.size() + 1);
                lines << QStringLiteral("    %1 = :%2").arg(bracketed(p.column), name);
                st.params.emplace_back(name, row.values[p.field]);
            }
            // A row whose values all match the loaded ones, for example one edited and then set
            // back, gives no statement.
            if (lines.isEmpty()) continue;
            // The row is found by its key as loaded: the key column itself is never updated.
            st.sql = QStringLiteral("UPDATE %1 SET\r\n%2\r\nWHERE \r\n    %3=:k ")
                         .arg(bracketed(tableName_), lines.join(QStringLiteral(", \r\n")), key);
            st.params.emplace_back(QStringLiteral("k"), keyValue(row));
            out.push_back(std::move(st));
        } else if (row.state == RowSet::State::Inserted && types_.testFlag(Insert)) {
            BoundStatement st;
            QStringList columns, placeholders;
            for (const FieldPair& p : pairs) {
                // Null fields are left out of the column list, so the table's defaults apply to
                // them; a row with every field null gives no INSERT.
                if (row.values[p.field].isNull()) continue;
                const QString name = QStringLiteral("p%1").arg(columns.size() + 1);
                columns << bracketed(p.column);
                placeholders << u':' + name;
                st.params.emplace_back(name, row.values[p.field]);
            }
            if (columns.isEmpty()) continue;
            st.sql = QStringLiteral("INSERT INTO %1 \r\n     (%2) \r\nVALUES \r\n     (%3) ")
                         .arg(bracketed(tableName_), columns.join(QStringLiteral(", ")),
                              placeholders.join(QStringLiteral(", ")));
            out.push_back(std::move(st));
        }
    }
    // Deletes come after all updates and inserts, in the order the rows were removed, each found
    // by its key as loaded.
    if (types_.testFlag(Delete)) {
        for (const RowSet::Row& row : rows.deletedRows()) {
            out.push_back(
                {QStringLiteral("DELETE FROM %1 WHERE %2 = :k ").arg(bracketed(tableName_), key),
                 {Param(QStringLiteral("k"), keyValue(row))}});
        }
    }
    return out;
}

void SqlGen::execute(Database& db, const RowSet& rows) const {
    // Generating first means a missing table name or key field throws before any transaction is
    // opened or any statement runs.
    const std::vector<BoundStatement> statements = generate(rows, &db);
    Transaction transaction(db);
    // If a statement throws, commit is not reached and the exception leaves this function.
    for (const BoundStatement& st : statements) db.exec(st.sql, st.params);
    transaction.commit();
}

}  // namespace data
