// Grid export: filter entries, file names, and the choice of writer.
#include "data/export/export.h"

#include <QDir>
#include <QSaveFile>

#include "data/export/biff_writer.h"
#include "data/export/compound_file.h"
#include "data/export/text_writers.h"

namespace data {

QString ExportFilterEntry::qtNameFilter() const {
    return QStringLiteral("%1 (%2 %3)").arg(description, pattern.toUpper(), pattern.toLower());
}

std::vector<ExportFilterEntry> exportFilterEntries() {
    static const ExportFormat formats[] = {ExportFormat::Text, ExportFormat::Html,
                                           ExportFormat::Rtf, ExportFormat::Excel,
                                           ExportFormat::Csv};
    const QStringList parts = kExportFilter.split(u'|');
    std::vector<ExportFilterEntry> entries;
    for (int i = 0; i + 1 < parts.size() && i / 2 < 5; i += 2)
        entries.push_back({parts[i], parts[i + 1], formats[i / 2]});
    return entries;
}

std::optional<ExportFormat> exportFormatOfEntry(int entry) {
    const auto entries = exportFilterEntries();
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
    }
    return {};
}

QString exportStartName(const QString& given) {
    return given.isEmpty() ? kDefaultExportName : given;
}

QString exportFileName(const QString& chosen, ExportFormat format) {
    const QString ext = exportExtension(format);
    if (chosen.right(3).toUpper() != ext.toUpper()) return chosen + u'.' + ext;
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
            return compoundFile(QStringLiteral("Workbook"), biffWorkbook(table));
    }
    return {};
}

void exportTable(const ExportTable& table, ExportFormat format, const QString& path) {
    const QByteArray bytes = renderExport(table, format);
    QSaveFile file(path);
    const auto fail = [&] {
        throw ExportError(QStringLiteral("无法写入文件 %1: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly)) fail();
    if (file.write(bytes) != bytes.size()) fail();
    if (!file.commit()) fail();
}

}  // namespace data
