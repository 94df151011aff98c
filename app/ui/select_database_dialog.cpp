// The database file choice dialog.
#include "app/ui/select_database_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::ui {

namespace {

// Each call opens a fresh QSettings for organisation and application "Inkstone", so the
// constructor's read and accept()'s write reach the same store without a member kept open.
QSettings settings() {
    return QSettings(QStringLiteral("Inkstone"), QStringLiteral("Inkstone"));
}

}  // namespace

TfrmSelDB::TfrmSelDB(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("「选择数据库文件」"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("选择服务器数据库文件："), this));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("文件名："), this));
    path_ = new QLineEdit(this);
    path_->setMinimumWidth(380);
    row->addWidget(path_, 1);
    auto* browse = new QToolButton(this);
    browse->setText(QStringLiteral("…"));
    row->addWidget(browse);
    layout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(browse, &QToolButton::clicked, this, &TfrmSelDB::browse);
    connect(ok_, &QPushButton::clicked, this, &TfrmSelDB::accept);
    connect(cancel, &QPushButton::clicked, this, &TfrmSelDB::reject);
    // Enabling follows the trimmed text, so a field holding only spaces leaves OK disabled.
    connect(path_, &QLineEdit::textChanged, this, [this] { ok_->setEnabled(!path().isEmpty()); });

    // A non-empty remembered path fires textChanged here. The next line is still needed because
    // setting an empty text on an empty field emits nothing, which would leave OK enabled.
    path_->setText(settings().value(DatabaseFileSettingKey).toString());
    ok_->setEnabled(!path().isEmpty());
}

QString TfrmSelDB::path() const {
    return path_->text().trimmed();
}

void TfrmSelDB::browse() {
    const QFileInfo typed(path());
    // The file dialog starts where the typed path points: home when the field is empty, the folder
    // itself when it names a directory, else the file's folder. For example "D:\shop\data.db"
    // starts in "D:/shop". A relative path resolves against the working directory.
    const QString start = path().isEmpty() ? QDir::homePath()
                          : typed.isDir()  ? typed.absoluteFilePath()
                                           : typed.absolutePath();
    QFileDialog dialog(this, QStringLiteral("选择数据库文件....."), start,
                       QStringLiteral("数据库文件(*.db);;所有文件(*)"));
    // Only an existing file can be chosen.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("db"));
    // The chosen path is shown with native separators, so on Windows "C:/a/b.db" appears as
    // "C:\a\b.db".
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        path_->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

void TfrmSelDB::accept() {
    // This guard keeps an empty path out of the settings even when accept() is called directly
    // while OK is disabled.
    if (path().isEmpty()) return;
    settings().setValue(DatabaseFileSettingKey, path());
    QDialog::accept();
}

}  // namespace app::ui
