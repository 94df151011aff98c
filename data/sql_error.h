// SqlError: every failure of the database layer, carrying the engine's own message.
#pragma once

#include <QString>
#include <stdexcept>

namespace data {

class SqlError : public std::runtime_error {
  public:
    explicit SqlError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    // The text to show the user, as the engine (or the layer) wrote it.
    const QString& message() const { return message_; }

  private:
    QString message_;
};

}  // namespace data
