// Test program of the statistics screens: a QApplication around GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/offscreen.h"

int main(int argc, char** argv) {
    testsupport::drawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
