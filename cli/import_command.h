// inkstone-cli import-mdb: a shop's old Access database file into a new database.
#pragma once

#include <QStringList>

namespace cli {

extern const char* const kImportUsage;

// Runs "import-mdb" with the arguments after its name; returns the exit code (2 for a usage
// error, 1 when the file is refused, which it has printed).
int runImportCommand(const QStringList& args);

}  // namespace cli
