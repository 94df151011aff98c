// Import of a shop's old Access database file (.mdb) into a new database of this program.
#pragma once

#include <QString>
#include <functional>

#include "import/import_report.h"
#include "import/mdb_tools.h"

namespace importing {

// Reports rows done of the total rows the file holds, and the table being read. Returning false
// cancels the import; nothing is written then.
using ImportProgress = std::function<bool(qint64 done, qint64 total, const QString& table)>;

inline const QString TargetExistsText = QStringLiteral("数据库文件已存在, 不会替换它: %1");

// Reads every table of `mdbFile` that this program knows with mdbtools (the file is only read),
// converts the values, adds what an older file lacks by the program's upgrade, turns plain-text
// passwords into hashes, and writes a new database at `target`. The new database is built beside
// the target and moved into place only when complete. An existing target is replaced only with
// `replace`; it is then kept under another name, which the report gives. A file that is not an
// Access file, is cut short or that mdbtools reads only partly is refused with ImportError and
// nothing is written.
ImportReport ImportMdb(const QString& mdbFile, const QString& target, bool replace,
                       const ImportProgress& progress = {});

}  // namespace importing
