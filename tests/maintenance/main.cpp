// Tests of the upgrade, backup, restore, clearing and checks, with their screens: a
// QApplication, then the tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "support/offscreen.h"

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    testsupport::drawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
