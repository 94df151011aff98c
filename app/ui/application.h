// The program's start-up: shop folder, branding, splash, icon, main window, database, login.
#pragma once

class QApplication;

namespace app::ui {

// Runs the program on the shop folder of the command line (--home DIR), $INKSTONE_HOME or
// ~/.local/share/inkstone; returns the exit code.
int runInkstone(QApplication& application);

}  // namespace app::ui
