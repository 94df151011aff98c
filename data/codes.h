// Record codes and document numbers: prefix + six digits, the next after the highest in use.
#pragma once

#include <QDate>

#include "data/database.h"

namespace data {

// Next code of a table: "KH" gives KH000001 on an empty table, KH000010 after KH000009.
// `field` and `table` are the program's own names, never user text.
QString NextCode(Database& db, const QString& field, const QString& table, const QString& prefix);

// Next document number of the day: prefix + yymmdd + six digits, starting again every day.
QString NextDocNo(Database& db, const QString& field, const QString& table, const QString& prefix,
                  const QDate& today = QDate::currentDate());

}  // namespace data
