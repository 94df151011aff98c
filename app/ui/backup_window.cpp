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
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ui/messages.h"
#include "data/maintenance/backup.h"
#include "data/shop_folder.h"

namespace app::ui {

namespace {

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLabel* note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A page: path row with "…", progress row, description, buttons.
struct Page {
    QWidget* widget;
    QGridLayout* grid;
    QHBoxLayout* buttons;
};

Page page(QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(16, 16, 16, 12);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(12);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    layout->addLayout(buttons);
    return {w, grid, buttons};
}

}  // namespace

Tfrm_DataBak::Tfrm_DataBak(data::Database& db, const QString& home, Reopen reopen, QWidget* parent)
    : QDialog(parent), db_(db), home_(home), reopen_(std::move(reopen)) {
    setWindowTitle(QStringLiteral("数据备份\\恢复"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->addTab(backupPage(), QStringLiteral("    数据备份   "));
    tabs_->addTab(restorePage(), QStringLiteral("   数据恢复    "));
    tabs_->setCurrentIndex(1);
    layout->addWidget(tabs_);
    setFixedSize(520, 330);
}

QWidget* Tfrm_DataBak::backupPage() {
    Page p = page(this);
    backupPath_ = new QLineEdit(p.widget);
    backupPath_->setObjectName(QStringLiteral("backupPath"));
    backupPath_->setReadOnly(true);
    auto* choose = button(QStringLiteral("…"), "chooseBackupPath", p.widget);
    choose->setFixedWidth(32);
    backupProgress_ = new QProgressBar(p.widget);
    backupProgress_->setObjectName(QStringLiteral("backupProgress"));
    backupProgress_->setRange(0, 100);
    backupProgress_->setValue(0);
    p.grid->addWidget(new QLabel(QStringLiteral("备份路径："), p.widget), 0, 0);
    p.grid->addWidget(backupPath_, 0, 1);
    p.grid->addWidget(choose, 0, 2);
    p.grid->addWidget(new QLabel(QStringLiteral("备份进度："), p.widget), 1, 0);
    p.grid->addWidget(backupProgress_, 1, 1, 1, 2);
    p.grid->addWidget(new QLabel(QStringLiteral("备份说明："), p.widget), 2, 0, Qt::AlignTop);
    p.grid->addWidget(
        note(QStringLiteral("把数据库 (%1) 连同便签 (txt) 和产品图片 (chanpin) 压缩到一个备份文件"
                            " (.ttk) 中。备份时不必退出程序；正在进行的业务不会写进一半。")
                 .arg(QDir::toNativeSeparators(data::shopDatabasePath(home_))),
             p.widget),
        2, 1, 1, 2);
    auto* start = button(QStringLiteral("开始备份(&B)"), "startBackup", p.widget);
    auto* quit = button(QStringLiteral("退出(&Q)"), "quitBackup", p.widget);
    p.buttons->addWidget(start);
    p.buttons->addWidget(quit);
    buttons_ << choose << start << quit;
    connect(choose, &QPushButton::clicked, this, &Tfrm_DataBak::chooseBackupPath);
    connect(start, &QPushButton::clicked, this, &Tfrm_DataBak::backup);
    connect(quit, &QPushButton::clicked, this, &Tfrm_DataBak::reject);
    return p.widget;
}

QWidget* Tfrm_DataBak::restorePage() {
    Page p = page(this);
    restorePath_ = new QLineEdit(p.widget);
    restorePath_->setObjectName(QStringLiteral("restorePath"));
    restorePath_->setReadOnly(true);
    auto* choose = button(QStringLiteral("…"), "chooseRestorePath", p.widget);
    choose->setFixedWidth(32);
    restoreProgress_ = new QProgressBar(p.widget);
    restoreProgress_->setObjectName(QStringLiteral("restoreProgress"));
    restoreProgress_->setRange(0, 100);
    restoreProgress_->setValue(0);
    p.grid->addWidget(new QLabel(QStringLiteral("恢复路径："), p.widget), 0, 0);
    p.grid->addWidget(restorePath_, 0, 1);
    p.grid->addWidget(choose, 0, 2);
    p.grid->addWidget(new QLabel(QStringLiteral("恢复进度："), p.widget), 1, 0);
    p.grid->addWidget(restoreProgress_, 1, 1, 1, 2);
    p.grid->addWidget(new QLabel(QStringLiteral("恢复说明："), p.widget), 2, 0, Qt::AlignTop);
    p.grid->addWidget(note(QStringLiteral("先完整检查备份文件，文件损坏或不完整时什么也不改变。"
                                          "恢复前的数据保存在商店文件夹的“恢复前-日期”文件夹中。"),
                           p.widget),
                      2, 1, 1, 2);
    auto* warning = note(QStringLiteral("数据恢复后将覆盖当前数据，操作请慎重！"), p.widget);
    warning->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    p.grid->addWidget(warning, 3, 1, 1, 2);
    auto* start = button(QStringLiteral("开始恢复(&R)"), "startRestore", p.widget);
    auto* quit = button(QStringLiteral("退出(&Q)"), "quitRestore", p.widget);
    p.buttons->addWidget(start);
    p.buttons->addWidget(quit);
    buttons_ << choose << start << quit;
    connect(choose, &QPushButton::clicked, this, &Tfrm_DataBak::chooseRestorePath);
    connect(start, &QPushButton::clicked, this, &Tfrm_DataBak::restore);
    connect(quit, &QPushButton::clicked, this, &Tfrm_DataBak::reject);
    return p.widget;
}

void Tfrm_DataBak::chooseBackupPath() {
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("备份到"), QString(),
                                                        data::BackupFileFilter);
    if (!chosen.isEmpty()) backupPath_->setText(data::BackupPathFor(chosen));
}

void Tfrm_DataBak::chooseRestorePath() {
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("选择备份文件"),
                                                        QString(), data::BackupFileFilter);
    if (!chosen.isEmpty()) restorePath_->setText(chosen);
}

void Tfrm_DataBak::showProgress(QProgressBar* bar, int percent) {
    if (bar->value() == percent) return;
    bar->setValue(percent);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (observer_) observer_(percent);
}

// While a backup or restore runs, the window takes no clicks and cannot be closed.
void Tfrm_DataBak::setBusy(bool busy) {
    for (QPushButton* b : std::as_const(buttons_)) b->setEnabled(!busy);
    tabs_->tabBar()->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Tfrm_DataBak::backup() {
    const QString path = backupPath_->text().trimmed();
    if (path.isEmpty()) {
        ShowInfo(this, data::NoBackupPathText);
        return;
    }
    backupProgress_->setValue(0);
    setBusy(true);
    QString error;
    try {
        data::BackupShop(home_, path, [this](int p) { showProgress(backupProgress_, p); });
    } catch (const data::SqlError& e) {
        error = e.message();
    }
    setBusy(false);
    if (!error.isEmpty()) {
        backupProgress_->setValue(0);
        ShowError(this, error);
        return;
    }
    accept();
}

void Tfrm_DataBak::restore() {
    const QString path = restorePath_->text().trimmed();
    const QString problem = data::CheckRestorePath(path);
    if (!problem.isEmpty()) {
        ShowInfo(this, problem);
        return;
    }
    if (!AskYesNo(this, data::RestoreQuestion, data::RestoreQuestionTitle)) return;
    restoreProgress_->setValue(0);
    setBusy(true);
    QString error;
    data::RestoreOutcome outcome;
    try {
        outcome = data::RestoreShop(db_, home_, path, reopen_,
                                    [this](int p) { showProgress(restoreProgress_, p); });
    } catch (const data::SqlError& e) {
        error = e.message();
    }
    setBusy(false);
    if (!error.isEmpty()) {
        restoreProgress_->setValue(0);
        ShowError(this, error);
        return;
    }
    ShowInfo(this, data::RestoreDoneText + QStringLiteral("\n\n恢复前的数据保存在：\n") +
                       QDir::toNativeSeparators(outcome.keptFolder));
    accept();
}

}  // namespace app::ui
