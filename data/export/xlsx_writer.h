// The .xlsx export: a workbook of one worksheet, written row by row to the file.
#pragma once

#include <QString>

#include "data/export/export_table.h"

namespace data {

// Rows and columns one worksheet of an .xlsx workbook holds.
inline constexpr int kXlsxMaxRows = 1048576;
inline constexpr int kXlsxMaxColumns = 16384;

// Writes the titles (bold) in the first row, then the rows: numeric cells as numbers (money with
// two decimals shown, the value kept whole), texts as texts, empty cells left out. Rows stream
// to the file as they are made, so memory stays the same however long the list. Column widths
// follow the titles and the first thousand rows. The file appears whole or not at all; throws
// ExportError when the rows do not fit a worksheet or the file cannot be written.
void writeXlsx(const ExportRows& rows, const QString& path);

}  // namespace data
