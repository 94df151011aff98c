// Grid export: filter entries, file names, and the choice of writer.
#include "data/export/export.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include "data/export/biff_writer.h"
#include "data/export/compound_file.h"
#include "data/export/text_writers.h"
#include "data/export/xlsx_writer.h"

namespace data {

// Lists the pattern in both letter cases: "*.TXT" gives "文本文件(*.TXT) (*.TXT *.txt)".
QString ExportFilterEntry::qtNameFilter() const {
    return QStringLiteral("%1 (%2 %3)").arg(description, pattern.toUpper(), pattern.toLower());
}

std::vector<ExportFilterEntry> exportFilterEntries() {
    // Formats are matched to the filter's entries by position, so this order must follow
    // kExportFilter.
    static const ExportFormat formats[] = {ExportFormat::Text, ExportFormat::Html,
                                           ExportFormat::Rtf,  ExportFormat::Excel,
                                           ExportFormat::Csv,  ExportFormat::Xlsx};
    const QStringList parts = kExportFilter.split(u'|');
    std::vector<ExportFilterEntry> entries;
    // Parts alternate description and pattern, so pair i/2 takes parts i and i + 1; the loop stops
    // at whichever of the pairs and the formats runs out first.
    for (int i = 0; i + 1 < parts.size() && i / 2 < int(std::size(formats)); i += 2)
        entries.push_back({parts[i], parts[i + 1], formats[i / 2]});
    return entries;
}

std::optional<ExportFormat> exportFormatOfEntry(int entry) {
    const auto entries = exportFilterEntries();
    // 0, negatives and numbers past the last entry give nothing.
    if (entry < 1 || entry > int(entries.size())) return std::nullopt;
    return entries[entry - 1].format;
}

QString exportExtension(ExportFormat format) {
    switch (format) {
        case ExportFormat::Text:
            return QStringLiteral("txt");
        case ExportFormat::Html:
            return QStringLiteral("htm");
        case ExportFormat::Rtf:
            return QStringLiteral("rtf");
        case ExportFormat::Excel:
            return QStringLiteral("xls");
        case ExportFormat::Csv:
            return QStringLiteral("csv");
        case ExportFormat::Xlsx:
            return QStringLiteral("xlsx");
    }
    return {};
}

QString exportStartName(const QString& given) {
    return given.isEmpty() ? kDefaultExportName : given;
}

QString exportFileName(const QString& chosen, ExportFormat format) {
    const QString ext = exportExtension(format);
    // No dot is required: for "xls", "abcxls" stays as it is.
    if (chosen.right(ext.size()).toUpper() != ext.toUpper()) return chosen + u'.' + ext;
    return chosen;
}

QByteArray renderExport(const ExportTable& table, ExportFormat format) {
    switch (format) {
        case ExportFormat::Text:
            return writeTabText(table);
        case ExportFormat::Html:
            return writeHtml(table);
        case ExportFormat::Rtf:
            return writeRtf(table);
        case ExportFormat::Csv:
            return writeCsv(table);
        case ExportFormat::Excel:
            // biffWorkbook throws ExportError past 65,536 rows or 256 columns; its stream becomes
            // the file's "Workbook" stream.
            return compoundFile(QStringLiteral("Workbook"), biffWorkbook(table));
        case ExportFormat::Xlsx: {
            // The writer writes files; its bytes are read back from one.
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("export.xlsx"));
            writeXlsx(exportRowsOf(table), path);
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
    }
    return {};
}

void exportRows(const ExportRows& rows, ExportFormat format, const QString& path) {
    // .xlsx rows go straight to the writer; the other formats first gather every row into a table.
    if (format == ExportFormat::Xlsx) return writeXlsx(rows, path);
    exportTable(exportTableOf(rows), format, path);
}

void exportTable(const ExportTable& table, ExportFormat format, const QString& path) {
    if (format == ExportFormat::Xlsx) return writeXlsx(exportRowsOf(table), path);
    const QByteArray bytes = renderExport(table, format);
    // QSaveFile replaces the file at path only on commit, so a failure at any step leaves an
    // existing file as it was.
    QSaveFile file(path);
    // Throws with the file's error text; the uncommitted QSaveFile then discards what was written.
    const auto fail = [&] {
        throw ExportError(QStringLiteral("无法写入文件 %1: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly)) fail();
    if (file.write(bytes) != bytes.size()) fail();
    if (!file.commit()) fail();
}

}  // namespace data
