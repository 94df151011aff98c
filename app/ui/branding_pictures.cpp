// Decoding the branding pictures.
#include "app/ui/branding_pictures.h"

namespace app::ui {

namespace {

QPixmap decode(const QByteArray& data, const char* name) {
    QPixmap picture;
    // loadFromData works out the format from the bytes; empty or undecodable data raises
    // BrandingError naming the resource.
    if (!picture.loadFromData(data))
        throw BrandingError(QStringLiteral("Resource %1 is no picture").arg(QLatin1String(name)));
    return picture;
}

}  // namespace

BrandingPictures decodeBrandingPictures(const Branding& branding) {
    // The braced list is evaluated left to right, so the first picture that fails stops the rest
    // and the error names only that one.
    return {decode(branding.about, "ABOUT"), decode(branding.pass, "PASS"),
            decode(branding.left, "left"), decode(branding.top, "top")};
}

}  // namespace app::ui
