// GBK text for receipt printers: the bytes they print and the columns a text takes on paper.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pos {

// The text in GBK; a character GBK lacks becomes "?" (one column, as the printer shows it).
QByteArray ToGbk(const QString& text);
// Columns the text takes when printed: a byte of its GBK form each (a Chinese character 2).
int GbkWidth(const QString& text);
// The text padded with spaces to `width` columns, on the right (left-aligned) or on the left;
// a wider text is kept whole.
QString PadToWidth(const QString& text, int width, bool alignRight);

// printf-style line of the receipt settings ("%-12s%5s%7s%7s"): each "%[-][width]s" takes the
// next argument, padded by GbkWidth; "%%" is a percent sign. Any other conversion, or more
// conversions than arguments, throws TillError naming the format.
QString FormatColumns(const QString& format, const QStringList& args);

}  // namespace pos
