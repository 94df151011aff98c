// ExportGrid: from the save dialog to the export writers.
#include "widgets/grid_export.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

#include "data/export/export.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace widgets {

QString ExportGrid(DataGrid& grid, const QString& fileName) {
    if (grid.shownRowCount() == 0) return {};

    const auto entries = data::exportFilterEntries();
    QStringList filters;
    for (const auto& entry : entries) filters << entry.qtNameFilter();

    QFileDialog dialog(grid.window(), kExportDialogTitle);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The extension rule below may change the name, so the question about replacing a file
    // is asked afterwards, about the name that will really be written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(data::kDefaultExportFilterEntry - 1));
    dialog.selectFile(data::exportStartName(fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};

    const int entry = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    const auto format = data::exportFormatOfEntry(entry).value_or(
        *data::exportFormatOfEntry(data::kDefaultExportFilterEntry));
    const QString path = data::exportFileName(dialog.selectedFiles().constFirst(), format);
    if (QFileInfo::exists(path) &&
        !AskOkCancel(grid.window(), QStringLiteral("询问：要替换这个文件吗？"),
                     QStringLiteral("文件已经存在：\n%1").arg(path)))
        return {};
    try {
        // A list of a million rows takes some seconds to write.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        data::exportRows(grid.exportRows(), format, path);
        QApplication::restoreOverrideCursor();
    } catch (const data::ExportError& e) {
        QApplication::restoreOverrideCursor();
        ShowError(grid.window(), e.message());
        return {};
    }
    return path;
}

}  // namespace widgets
