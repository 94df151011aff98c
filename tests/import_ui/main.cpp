// Screen tests of the import: a QApplication, then the tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "support/offscreen.h"

int main(int argc, char** argv) {
    // Settings written by the screens go to a test location, not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    testsupport::drawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
