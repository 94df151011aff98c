// inkstone-cli's maintenance commands: backup, restore and check, for cron jobs and recovery.
#pragma once

#include <QStringList>

namespace cli {

// Lines of the usage text for these commands.
extern const char* const kMaintenanceUsage;

bool isMaintenanceCommand(const QString& command);
// Runs one of the commands with the arguments after its name; returns the exit code (2 for a
// usage error, which it has printed). Database errors pass through as data::SqlError.
int runMaintenanceCommand(const QString& command, const QStringList& args);

}  // namespace cli
