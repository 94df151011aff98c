// inkstone-cli report: the statistics as CSV or as the screens' printouts in PDF, for cron jobs.
#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <memory>

namespace cli {

// Lines of the usage text for the command.
extern const char* const kReportUsage;

// The application object of a run: writing PDF needs fonts, so a report in PDF gets a GUI
// application on the offscreen platform (no display needed); every other run a core one.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv);

// report --list, or report NAME [options]; returns the exit code (2 for a usage error, which it
// has printed). Database errors pass through as data::SqlError.
int runReportCommand(const QStringList& args);

}  // namespace cli
