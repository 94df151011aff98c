// The error box the users screens show when an operation fails.
#pragma once

#include <QMessageBox>
#include <QString>
#include <exception>

namespace users::ui {

inline void showError(QWidget* parent, const std::exception& e) {
    QMessageBox::critical(parent, QStringLiteral("※※错误 :-)"), QString::fromUtf8(e.what()));
}

}  // namespace users::ui
