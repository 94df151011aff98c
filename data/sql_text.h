// Small text services around statements: date literals and ranges, numbers, today in Chinese,
// and the values of one column as a list.
#pragma once

#include <QDate>
#include <QStringList>

#include "data/database.h"

namespace data {

// " BETWEEN #MM-DD-YYYY# AND #MM-DD-YYYY# " for statements built from dates.
QString DateBetweenSql(const QDate& from, const QDate& to);
// "#MM-DD-YYYY#".
QString DateLiteral(const QDate& date);
// True when the text (blanks around it allowed) reads as a number.
bool IsNumeric(const QString& text);
// A table or column name quoted for SQLite: `name`, with its own backticks doubled. A name
// that matches nothing is an error, never a text.
QString QuotedName(const QString& name);
// The pattern of a LIKE ... ESCAPE '\' that matches texts starting with `prefix` literally.
QString LikePrefix(const QString& prefix);
// "2024年3月5日".
QString TodayCN(const QDate& today = QDate::currentDate());

// The non-empty values of the first column of "SELECT [DISTINCT] field FROM table tail", one
// entry each, in the order the statement gives them. `field`, `table` and `tail` are the
// program's own statement text; values in `tail` go in as parameters.
QStringList ColumnValueList(Database& db, const QString& field, const QString& table,
                            const QString& tail = {}, bool distinct = false,
                            const Params& params = {});

}  // namespace data
