// Test support: screen tests draw offscreen when there is no display to draw on.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace testsupport {

// Listing the tests starts each program outside CTest's environment: without a display it
// must draw offscreen rather than fail to start. Call before the QApplication is made.
inline void drawOffscreenWithoutDisplay() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

}  // namespace testsupport
