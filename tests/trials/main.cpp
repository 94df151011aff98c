// Test program of the disk-full and read-only trials: a QApplication around GoogleTest, for the
// till screen among them.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/offscreen.h"

int main(int argc, char** argv) {
    testsupport::drawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
