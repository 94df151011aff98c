// Pictures of the buttons (hubs, left column, top bar, list toolbars), drawn to suit each
// caption.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace widgets {

// A small pictogram for a caption: add, edit, delete, print, exit, a document, a list, a chart,
// money, stock, people, a product, settings or a return, on a rounded square of the accent
// colour.
QPixmap hubPicture(const QString& caption, const QColor& accent, int size);

}  // namespace widgets
