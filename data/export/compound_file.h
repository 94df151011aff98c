// An OLE2 compound document (the container of .xls files) holding a single stream.
#pragma once

#include <QByteArray>
#include <QString>

namespace data {

// A version-3 compound file (512-byte sectors) with a root entry and one stream of the given
// name. Streams shorter than 4096 bytes are padded with zeros to that size, so that they live
// in ordinary sectors and the file needs no mini stream; readers of a workbook stop at its
// end records and ignore the padding.
QByteArray compoundFile(const QString& streamName, const QByteArray& stream);

}  // namespace data
