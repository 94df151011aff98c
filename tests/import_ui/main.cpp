// Screen tests of the import: a QApplication, then the tests.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/offscreen.h"
#include "support/own_settings.h"

int main(int argc, char** argv) {
    testsupport::keepSettingsInAFolderOfItsOwn();
    testsupport::drawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
