// The text-based export layouts: tab-separated text, CSV, an HTML page and an RTF table.
#pragma once

#include <QByteArray>

#include "data/export/export_table.h"

namespace data {

// Each writer puts the column titles in the first line or row, then one line or row per table
// row, with the texts the grid shows.

// UTF-8 with a byte-order mark, fields separated by a tab, lines ended by CR LF: the file is
// read on Windows machines too, whose editors and spreadsheet imports need both to see Chinese
// text and separate lines. A tab or line break inside a cell becomes a blank, so that each
// row stays on one line.
QByteArray writeTabText(const ExportTable& table);

// RFC 4180: comma-separated, CR LF line ends, a field quoted when it holds a comma, a double
// quote, CR or LF, with its quotes doubled. UTF-8 with a byte-order mark, which spreadsheet
// programs need to read the Chinese text as UTF-8.
QByteArray writeCsv(const ExportTable& table);

// A complete UTF-8 page with one bordered <table>, titles in <th>, numbers aligned right.
QByteArray writeHtml(const ExportTable& table);

// An RTF document holding one table; characters beyond ASCII are written as \uN escapes, so
// that word processors show the Chinese text whatever their code page.
QByteArray writeRtf(const ExportTable& table);

}  // namespace data
