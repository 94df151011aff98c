// Pictures of the hub and left-column buttons, drawn to suit each caption.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace app::ui {

// A small pictogram for a caption: a document, a list, a chart, money, stock, people, a product,
// settings or a return, on a rounded square of the accent colour.
QPixmap hubPicture(const QString& caption, const QColor& accent, int size);

}  // namespace app::ui
