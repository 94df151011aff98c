// Checking a shop database: the engine's integrity check and the program's own invariants, for
// a cron job or after a recovery.
#pragma once

#include <QDate>
#include <vector>

#include "data/database.h"

namespace data {

struct CheckLine {
    enum class Level { Ok, Warning, Fault };
    Level level;
    QString text;
};

// One line per finding, in English for logs and mail:
// - the engine's integrity check;
// - every settled document whole: each line of a sales document (xf) that carries a date has
//   the same date and customer on all its lines, each purchase or purchase return line (inout)
//   has its product, date, quantity and kind;
// - no number-holding row (the row a document screen writes while it is open) older than a day
//   before `today`; an older one is what a crash left;
// - a warning for each stock-counted product whose stock differs from its movements (purchases
//   − purchase returns − the quantities of its sales lines, returns being negative lines): stock
//   may have been set by hand, so this is never a fault.
// A section without findings gives one "ok" line.
std::vector<CheckLine> CheckShopDatabase(Database& db, const QDate& today);

// True when a line is a fault.
bool HasFault(const std::vector<CheckLine>& lines);

}  // namespace data
