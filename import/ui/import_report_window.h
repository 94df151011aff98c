// The report of an import, with the choice to work on the new database now.
#pragma once

#include <QDialog>

#include "import/import_report.h"

namespace importing::ui {

// Report window "导入报告": the report's text, "切换到新数据库" (accepts) and "关闭".
class ImportReportWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ImportReportWindow(const ImportReport& report, QWidget* parent = nullptr);
};

}  // namespace importing::ui
