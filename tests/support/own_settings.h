// Test support: the settings screens write (the database file chosen, ...) go to a folder of
// the test process's own, so that tests run side by side never read or overwrite each other's,
// nor the user's.
#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace testsupport {

// Call first in main(), before any setting is read.
inline void keepSettingsInAFolderOfItsOwn() {
    QStandardPaths::setTestModeEnabled(true);
    static QTemporaryDir folder;  // removed when the process ends
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
}

}  // namespace testsupport
