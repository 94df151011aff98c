// Grid export: the formats of the save dialog, the file-name rule and the writing of a file.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "data/export/export_table.h"

namespace data {

enum class ExportFormat { Text, Html, Rtf, Excel, Csv, Xlsx };

// The save dialog's filter, in the old "description|pattern|…" form; entries count from 1.
// The .xlsx entry comes last and is preselected: an .xls worksheet stops at 65,536 rows, and
// .xls stays for old spreadsheet programs.
inline const QString kExportFilter = QStringLiteral(
    "文本文件(*.TXT)|*.TXT|网页文件(*HTM)|*.HTM|WORD 文件(*.RTF)|*.RTF|"
    "EXCEL 文件(*.XLS)|*.XLS|CSV 文件(*.CSV)|*.CSV|EXCEL 2007 文件(*.XLSX)|*.XLSX");
inline constexpr int kDefaultExportFilterEntry = 6;  // .xlsx
inline const QString kDefaultExportName = QStringLiteral("新文件");

struct ExportFilterEntry {
    QString description;  // "文本文件(*.TXT)"
    QString pattern;      // "*.TXT"
    ExportFormat format;
    // The entry as a Qt file-dialog name filter; it matches both letter cases, since Linux
    // file names are case-sensitive and files made elsewhere often end in lower case.
    QString qtNameFilter() const;
};

// The six entries of kExportFilter, in order (entry n is element n - 1).
std::vector<ExportFilterEntry> exportFilterEntries();
// The format of filter entry 1..6; nothing for any other number.
std::optional<ExportFormat> exportFormatOfEntry(int entry);
// "txt", "htm", "rtf", "xls", "csv", "xlsx".
QString exportExtension(ExportFormat format);
// The name the save dialog starts with: the given one, or 新文件 when it is empty.
QString exportStartName(const QString& given);
// Appends "." + extension unless the name's last characters already are the extension
// (compared upper-cased): "报表" -> "报表.xls", "报表.XLS" stays, "a.csv" -> "a.csv.xls",
// "报表.xls" -> "报表.xls.xlsx" for .xlsx.
QString exportFileName(const QString& chosen, ExportFormat format);

// The file's bytes in the format (see the writers for each layout).
QByteArray renderExport(const ExportTable& table, ExportFormat format);
// Writes the file whole or not at all; throws ExportError "无法写入文件 …" when it cannot.
void exportTable(const ExportTable& table, ExportFormat format, const QString& path);
// The same for rows made as they are written: .xlsx streams them, the other formats take them
// all first.
void exportRows(const ExportRows& rows, ExportFormat format, const QString& path);

}  // namespace data
