// The backup and restore window: a backup file of the shop, and restoring one.
#pragma once

#include <QDialog>
#include <functional>

#include "data/database.h"

class QGridLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace app::ui {

// Backup and restore window "数据备份\恢复".
class Tfrm_DataBak : public QDialog {
    Q_OBJECT
  public:
    // Opens a database as the program does; the restore reopens the shop database with it.
    using Reopen = std::function<void(data::Database&, const QString&)>;

    Tfrm_DataBak(data::Database& db, const QString& home, Reopen reopen, QWidget* parent = nullptr);

    // "开始备份(&B)": writes the backup and closes the window.
    void backup();
    // "开始恢复(&R)": checks the path, asks, restores, says so and closes the window.
    void restore();
    void chooseBackupPath();
    void chooseRestorePath();

    // Called with the percent done while a backup or restore runs (after the bar shows it).
    void setProgressObserver(std::function<void(int)> observer) { observer_ = std::move(observer); }

  private:
    struct PageTexts;
    QWidget* page(const PageTexts& texts, QLineEdit*& path, QProgressBar*& progress,
                  void (Tfrm_DataBak::*choosePath)(), void (Tfrm_DataBak::*run)());
    QWidget* backupPage();
    QWidget* restorePage();
    void showProgress(QProgressBar* bar, int percent);
    void setBusy(bool busy);

    data::Database& db_;
    QString home_;
    Reopen reopen_;
    std::function<void(int)> observer_;
    QTabWidget* tabs_;
    QLineEdit* backupPath_;
    QLineEdit* restorePath_;
    QProgressBar* backupProgress_;
    QProgressBar* restoreProgress_;
    QList<QPushButton*> buttons_;
    QGridLayout* pageGrid_ = nullptr;  // the grid of the page built last
};

}  // namespace app::ui
