// The workbook stream of an Excel 97-2003 file (BIFF8) holding one worksheet.
#pragma once

#include <QByteArray>
#include <QString>

#include "data/export/export_table.h"

namespace data {

// BIFF8 limits of one worksheet.
inline constexpr int kBiffMaxRows = 65536;
inline constexpr int kBiffMaxColumns = 256;

// The "Workbook" stream: titles in the first row (bold), then the rows. Numeric cells are
// NUMBER records (money shown with two decimals, the value kept whole), texts go through the
// shared string table, empty cells are left out. Throws ExportError when the table has more
// rows or columns than a worksheet holds. The stream goes into a compound file
// (compound_file.h) to make an .xls file.
QByteArray biffWorkbook(const ExportTable& table,
                        const QString& sheetName = QStringLiteral("Sheet1"));

}  // namespace data
