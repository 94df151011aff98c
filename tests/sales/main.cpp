// Test program of the sales logic: a QApplication, since the delivery note is also rendered to PDF
// through the report engine.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/offscreen.h"

int main(int argc, char** argv) {
    testsupport::drawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
