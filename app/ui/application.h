// The program's start-up: shop folder, branding, splash, icon, main window, database, login.
#pragma once

#include <QString>

class QApplication;

namespace app::ui {

// Completes the shop folder as a first start does: sub-folders, branding, pictures, help page,
// both databases (the practice one on a worker thread: app::WaitForSampleDatabase) and the
// report templates; what exists is left alone. Failures of the folder or
// the databases raise data::SqlError; a template that cannot be written is returned as a
// message to show (the program works on without it).
QString CompleteShopFolder(const QString& home);

// Runs the program on the shop folder of the command line (--home DIR), $INKSTONE_HOME or
// ~/.local/share/inkstone; returns the exit code.
int runInkstone(QApplication& application);

}  // namespace app::ui
