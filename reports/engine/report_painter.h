// Drawing laid-out report pages onto a painter of any device: screen, printer or PDF.
#pragma once

#include "reports/engine/report_layout.h"

class QPainter;

namespace reports {

// Draws one page; the painter's origin is the page's top-left corner and `pxPerMm` the
// device's resolution. Fonts keep their point sizes on the device.
void paintPage(QPainter& painter, const LaidOutPage& page, double pxPerMmX, double pxPerMmY);

}  // namespace reports
