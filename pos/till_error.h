// TillError: a failure of the till's devices or settings (printer, cash drawer, receipt format),
// carrying the text to show the cashier.
#pragma once

#include <QString>
#include <stdexcept>

namespace pos {

class TillError : public std::runtime_error {
  public:
    explicit TillError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

}  // namespace pos
