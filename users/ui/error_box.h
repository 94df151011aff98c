// The error box the users screens show when an operation fails: the kit's error box with the
// exception's text.
#pragma once

#include <QString>
#include <exception>

#include "widgets/messages.h"

namespace users::ui {

inline void showError(QWidget* parent, const std::exception& e) {
    widgets::ShowError(parent, QString::fromUtf8(e.what()));
}

}  // namespace users::ui
