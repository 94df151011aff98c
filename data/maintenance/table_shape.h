// The shape of the program's tables for a bulk load: column definitions as created, tables cut
// down to the columns a source holds, indexes set aside while rows go in and built afterwards.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "data/database.h"

namespace data {

struct ColumnDefinition {
    QString name;        // empty for a table constraint
    QString definition;  // the text of the CREATE TABLE statement, e.g. "kucun INTEGER DEFAULT 0"
};

// The columns and table constraints of a table, as its CREATE TABLE statement gives them.
std::vector<ColumnDefinition> TableDefinition(Database& db, const QString& table);

// Creates the (empty) table again with only the named columns (without regard to case) and its
// table constraints; the columns keep their types, collations and defaults.
void KeepOnlyColumns(Database& db, const QString& table, const QStringList& columns);

// Adds a column by its definition from TableDefinition.
void AddColumn(Database& db, const QString& table, const ColumnDefinition& column);

// A database being built in a file of its own, which replaces nothing until it is complete:
// while `on`, commits do not wait for the disk. Switching it off writes everything to the disk
// (the log is checkpointed into the file and synced) before it returns.
void SetBulkLoad(Database& db, bool on);

struct IndexDefinition {
    QString name;
    QString table;
    QString sql;
};

// Drops every index that was created by a statement and returns their statements.
std::vector<IndexDefinition> DropIndexes(Database& db);

// Creates the indexes that are missing and whose columns are there (the others are returned in
// `pending`). A unique index that duplicate values prevent is made as a plain one so that
// lookups stay quick; those are returned in `madePlain`.
void RestoreIndexes(Database& db, const std::vector<IndexDefinition>& indexes,
                    std::vector<IndexDefinition>* pending, std::vector<IndexDefinition>* madePlain);

}  // namespace data
