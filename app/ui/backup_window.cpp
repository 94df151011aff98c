// The backup and restore window.
#include "app/ui/backup_window.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/maintenance/backup.h"
#include "data/shop_folder.h"
#include "widgets/messages.h"

namespace app::ui {

namespace {

// Auto-default is off so a focused button does not become the dialog's default button that Enter
// presses.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Upper-cases only the first character, e.g. "backup" becomes "Backup", which builds object names
// such as "startBackup" and "chooseBackupPath".
QString capitalised(const QString& name) {
    return name.left(1).toUpper() + name.mid(1);
}

}  // namespace

// What tells the two pages apart: "备份" or "恢复", the object names, the note, the button.
struct Tfrm_DataBak::PageTexts {
    // Put before 路径：, 进度： and 说明： in the page's labels.
    QString word;
    QString name;  // "backup" or "restore"
    QString note;
    QString startCaption;
};

Tfrm_DataBak::Tfrm_DataBak(data::Database& db, const QString& home, Reopen reopen, QWidget* parent)
    : QDialog(parent), db_(db), home_(home), reopen_(std::move(reopen)) {
    setWindowTitle(QStringLiteral("数据备份\\恢复"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->addTab(backupPage(), QStringLiteral("    数据备份   "));
    tabs_->addTab(restorePage(), QStringLiteral("   数据恢复    "));
    // Index 1 makes the restore page the one shown when the window opens.
    tabs_->setCurrentIndex(1);
    layout->addWidget(tabs_);
    setFixedSize(520, 330);
}

// A page: path row with "…", progress row, description, buttons.
QWidget* Tfrm_DataBak::page(const PageTexts& t, QLineEdit*& path, QProgressBar*& progress,
                            void (Tfrm_DataBak::*choosePath)(), void (Tfrm_DataBak::*run)()) {
    auto* w = new QWidget(this);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(16, 16, 16, 12);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(12);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch();

    const QString name = capitalised(t.name);
    path = new QLineEdit(w);
    path->setObjectName(t.name + QStringLiteral("Path"));
    // Read-only, so the path is filled in by the "…" button's file dialog rather than typed.
    path->setReadOnly(true);
    auto* choose = button(QStringLiteral("…"), "choose" + name + "Path", w);
    choose->setFixedWidth(32);
    progress = new QProgressBar(w);
    progress->setObjectName(t.name + QStringLiteral("Progress"));
    // The bar counts percent, matching the values the progress callbacks pass to showProgress.
    progress->setRange(0, 100);
    progress->setValue(0);
    grid->addWidget(new QLabel(t.word + QStringLiteral("路径："), w), 0, 0);
    grid->addWidget(path, 0, 1);
    grid->addWidget(choose, 0, 2);
    grid->addWidget(new QLabel(t.word + QStringLiteral("进度："), w), 1, 0);
    grid->addWidget(progress, 1, 1, 1, 2);
    grid->addWidget(new QLabel(t.word + QStringLiteral("说明："), w), 2, 0, Qt::AlignTop);
    grid->addWidget(note(t.note, w), 2, 1, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* start = button(t.startCaption, "start" + name, w);
    auto* quit = button(QStringLiteral("退出(&Q)"), "quit" + name, w);
    buttons->addWidget(start);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    // The buttons of both pages go into one list, so setBusy disables them all together.
    buttons_ << choose << start << quit;
    connect(choose, &QPushButton::clicked, this, choosePath);
    connect(start, &QPushButton::clicked, this, run);
    // Quit on either page rejects the whole dialog.
    connect(quit, &QPushButton::clicked, this, &Tfrm_DataBak::reject);
    // Overwritten by each call, so after the constructor it points at the restore page's grid.
    pageGrid_ = grid;
    return w;
}

QWidget* Tfrm_DataBak::backupPage() {
    return page(
        {QStringLiteral("备份"), QStringLiteral("backup"),
         QStringLiteral("把数据库 (%1) 连同便签 (txt) 和产品图片 (chanpin) 压缩到一个备份文件"
                        " (.ttk) 中。备份时不必退出程序；正在进行的业务不会写进一半。")
             .arg(QDir::toNativeSeparators(data::shopDatabasePath(home_))),
         QStringLiteral("开始备份(&B)")},
        backupPath_, backupProgress_, &Tfrm_DataBak::chooseBackupPath, &Tfrm_DataBak::backup);
}

QWidget* Tfrm_DataBak::restorePage() {
    QWidget* w = page({QStringLiteral("恢复"), QStringLiteral("restore"),
                       QStringLiteral("先完整检查备份文件，文件损坏或不完整时什么也不改变。"
                                      "恢复前的数据保存在商店文件夹的“恢复前-日期”文件夹中。"),
                       QStringLiteral("开始恢复(&R)")},
                      restorePath_, restoreProgress_, &Tfrm_DataBak::chooseRestorePath,
                      &Tfrm_DataBak::restore);
    // Placed in row 3 of pageGrid_, under the description; this works only because page() was just
    // called for this page and left pageGrid_ on its grid.
    auto* warning = note(QStringLiteral("数据恢复后将覆盖当前数据，操作请慎重！"), w);
    warning->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    pageGrid_->addWidget(warning, 3, 1, 1, 2);
    return w;
}

void Tfrm_DataBak::chooseBackupPath() {
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("备份到"), QString(),
                                                        data::BackupFileFilter);
    // The chosen name goes through BackupPathFor before it is shown, so the field holds that form
    // rather than the dialog's raw result; a cancelled dialog leaves the field as it was.
    if (!chosen.isEmpty()) backupPath_->setText(data::BackupPathFor(chosen));
}

void Tfrm_DataBak::chooseRestorePath() {
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("选择备份文件"),
                                                        QString(), data::BackupFileFilter);
    if (!chosen.isEmpty()) restorePath_->setText(chosen);
}

void Tfrm_DataBak::showProgress(QProgressBar* bar, int percent) {
    // An unchanged percent is skipped, so repeated reports neither process events nor call the
    // observer again.
    if (bar->value() == percent) return;
    bar->setValue(percent);
    // User input is excluded: the bar repaints while the work runs on this thread, but no click
    // can start a second run meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (observer_) observer_(percent);
}

// While a backup or restore runs, the window takes no clicks and cannot be closed.
void Tfrm_DataBak::setBusy(bool busy) {
    for (QPushButton* b : std::as_const(buttons_)) b->setEnabled(!busy);
    // The tab bar is disabled too, so the other page cannot be reached while a run is in progress.
    tabs_->tabBar()->setEnabled(!busy);
    // Each busy call pushes one override cursor and each idle call pops one, so calls must
    // alternate true then false.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Tfrm_DataBak::backup() {
    const QString path = backupPath_->text().trimmed();
    // With no path, only a message is shown and nothing is written.
    if (path.isEmpty()) {
        widgets::ShowMessage(this, data::NoBackupPathText);
        return;
    }
    // Reset before starting so the bar does not show progress left from an earlier run.
    backupProgress_->setValue(0);
    setBusy(true);
    const bool done = widgets::RunShowingErrors(this, QStringLiteral("备份数据失败"), [&] {
        // The guard lifts the busy state when the lambda is left, by return or by exception,
        // before RunShowingErrors shows any error.
        const auto idle = qScopeGuard([&] { setBusy(false); });
        data::BackupShop(home_, path, [this](int p) { showProgress(backupProgress_, p); });
    });
    // On failure the bar is reset and the window stays open for another try; only success closes
    // it.
    if (!done) {
        backupProgress_->setValue(0);
        return;
    }
    accept();
}

void Tfrm_DataBak::restore() {
    const QString path = restorePath_->text().trimmed();
    // CheckRestorePath returns an empty text when the path is usable, otherwise the message to
    // show.
    const QString problem = data::CheckRestorePath(path);
    if (!problem.isEmpty()) {
        widgets::ShowMessage(this, problem);
        return;
    }
    // Declining the question returns before anything is reset or restored.
    if (!widgets::AskYesNo(this, data::RestoreQuestionTitle, data::RestoreQuestion)) return;
    restoreProgress_->setValue(0);
    setBusy(true);
    data::RestoreOutcome outcome;
    const bool done = widgets::RunShowingErrors(this, QStringLiteral("恢复数据失败"), [&] {
        const auto idle = qScopeGuard([&] { setBusy(false); });
        // The restore gets the open database and reopen_, so it can reopen the shop database the
        // way the program opens it.
        outcome = data::RestoreShop(db_, home_, path, reopen_,
                                    [this](int p) { showProgress(restoreProgress_, p); });
    });
    if (!done) {
        restoreProgress_->setValue(0);
        return;
    }
    // outcome.keptFolder is read only here, after success; the message adds where the previous
    // data was kept.
    widgets::ShowMessage(this, data::RestoreDoneText +
                                   QStringLiteral("\n\n恢复前的数据保存在：\n") +
                                   QDir::toNativeSeparators(outcome.keptFolder));
    accept();
}

}  // namespace app::ui
