// ExportGrid: the save dialog of the grid export and the writing of the chosen file.
#pragma once

#include <QString>

class QFileDialog;

namespace widgets {

class DataGrid;

inline const QString kExportDialogTitle = QStringLiteral("另存为");

// Does nothing when the grid shows no rows. Otherwise asks for a file in the save dialog
// (starting with `fileName`, or 新文件; the filter list with Excel preselected), appends the
// chosen format's extension unless the name already ends in it, asks before replacing an
// existing file, and writes the grid's shown rows and columns. A failure to write is shown.
// Returns the path written; empty when nothing was written.
QString ExportGrid(DataGrid& grid, const QString& fileName = {});

}  // namespace widgets
