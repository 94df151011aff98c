// Branding of a shop: the pictures and product texts read from winresn.rcc in the shop folder.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <stdexcept>

namespace app {

// A branding file that is missing, unreadable or lacks one of its resources.
class BrandingError : public std::runtime_error {
  public:
    explicit BrandingError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

// The four pictures (encoded image data) and the OEMINFO values of a branding file.
struct Branding {
    QByteArray about;  // splash and about window
    QByteArray pass;   // login dialog
    QByteArray left;   // top of the left column
    QByteArray top;    // banner of the top bar
    QMap<QString, QString> oemInfo;

    // An OEMINFO value; a missing key reads as an empty text.
    QString oem(const QString& key) const { return oemInfo.value(key); }
    QString title() const {
        return oem(QStringLiteral("softname")) + oem(QStringLiteral("softver"));
    }
    QString companyLine() const {
        return oem(QStringLiteral("company")) + oem(QStringLiteral("phone"));
    }
};

// Path of the branding file of a shop folder.
QString brandingPath(const QString& home);

// Reads the branding file: "Resource file Not find" when it does not exist, "Can Not Load "
// when it is no resource file, and a message naming the resource when one is missing.
Branding loadBranding(const QString& rccPath);

// "name=value" lines; the value is everything after the first "=", blanks kept.
QMap<QString, QString> parseOemInfo(const QString& text);

// The fatal start-up message shown before the program ends.
QString brandingFatalText(const QString& error);

}  // namespace app
