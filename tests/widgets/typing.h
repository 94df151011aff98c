// Typing for screen tests (the shared screen driver's), and readable texts in failure messages.
#pragma once

#include <QString>
#include <ostream>

#include "support/screen_driver.h"

namespace widgetstest {

using testsupport::typeText;

}  // namespace widgetstest

// Readable texts in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
