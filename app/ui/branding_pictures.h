// The branding pictures as the screens show them.
#pragma once

#include <QPixmap>

#include "app/branding.h"

namespace app::ui {

struct BrandingPictures {
    QPixmap about;  // splash and about window
    QPixmap pass;   // login dialog
    QPixmap left;   // top of the left column
    QPixmap top;    // banner
};

// Decodes the four pictures of a branding file; a picture that does not decode raises
// BrandingError naming it, like a missing one.
BrandingPictures decodeBrandingPictures(const Branding& branding);

}  // namespace app::ui
