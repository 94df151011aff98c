// The Access dialect of the program's statements, turned into SQLite SQL.
//
// Statements are written as the old Access/Jet engine took them (#MM-DD-YYYY# dates, "text" in
// double quotes, Top N, IIF, [select ...]. AS x, the DDL of the upgrade ...). translate() gives
// the SQLite form; a construct it cannot translate raises SqlError naming the construct, so a
// statement never runs with a meaning other than the one it was written with.
#pragma once

#include <QHashFunctions>  // std::hash<QString>
#include <QString>
#include <QStringList>
#include <unordered_map>
#include <vector>

#include "data/sql_error.h"

namespace data::access {

struct Translation {
    enum class Kind {
        Statement,    // `sql` is one SQLite statement
        AlterColumn,  // ALTER TABLE t ALTER COLUMN c type [default x]: SQLite cannot do this in
                      // one statement; the database rebuilds the table with the new definition
    };
    // What the statement text tells of one result column beyond its declared type.
    struct ResultColumn {
        bool money = false;   // CCur(...): money, whatever it is computed from
        QStringList sources;  // the columns a sum, +, - or the like takes its value from;
                              // money when they all are
    };

    Kind kind = Kind::Statement;
    QString sql;
    // The outermost select's columns by position, up to the first "*" (whose width the text
    // does not tell).
    std::vector<ResultColumn> resultColumns;
    // For AlterColumn: the table, the column and its new SQLite column definition
    // ("posDiscount DOUBLE DEFAULT 0"; text types get COLLATE NOCASE).
    QString table;
    QString column;
    QString columnDefinition;
};

// Parentheses nest at most this deep, as SQLite's own expressions do; deeper input is refused
// before anything recurses over it.
inline constexpr int MaxNesting = 1000;

// Throws SqlError for an untranslatable construct.
Translation translate(const QString& accessSql);

// Each distinct statement text is translated once; later calls return the kept result. The
// returned reference stays valid until clear(), also while later texts are added.
class TranslationCache {
  public:
    const Translation& get(const QString& accessSql);
    void clear() { cache_.clear(); }
    int size() const { return int(cache_.size()); }

  private:
    std::unordered_map<QString, Translation> cache_;
};

}  // namespace data::access
