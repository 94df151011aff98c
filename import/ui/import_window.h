// The import of an old Access database file: choosing the files, the progress, the report.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "import/import_report.h"

class QLineEdit;
class QPushButton;

namespace importing::ui {

// Import window "导入旧数据库": the old file, where the new database goes, and "开始导入".
class TfrmImportMdb : public QDialog {
    Q_OBJECT
  public:
    // `dataFolder`: where a new database goes unless the user picks another place;
    // `openDatabase`: the file the program works on now, which an import must never replace.
    TfrmImportMdb(QString dataFolder, QString openDatabase, QWidget* parent = nullptr);

    QLineEdit* sourceField() const { return source_; }
    QLineEdit* targetField() const { return target_; }

    // "开始导入": checks the paths, asks before replacing, runs the import with a progress
    // dialog off the screen's thread, then shows the report. Accepts the window when the user
    // asks to switch to the new database.
    void start();
    // The new database after a successful import; empty before.
    QString importedDatabase() const { return imported_; }
    bool switchRequested() const { return switchRequested_; }
    const std::optional<ImportReport>& report() const { return report_; }

    // Called from the progress dialog's updates with (rows done, total); for tests.
    void setProgressObserver(std::function<void(qint64, qint64)> observer) {
        observer_ = std::move(observer);
    }

  private:
    void chooseSource();
    void chooseTarget();

    QString dataFolder_;
    QString openDatabase_;
    QLineEdit* source_;
    QLineEdit* target_;
    QPushButton* start_;
    QString imported_;
    bool switchRequested_ = false;
    std::optional<ImportReport> report_;
    std::function<void(qint64, qint64)> observer_;
};

}  // namespace importing::ui
