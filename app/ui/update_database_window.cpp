// The upgrade window.
#include "app/ui/update_database_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/maintenance/upgrade.h"
#include "widgets/messages.h"

namespace app::ui {

TfrmUpdateDB::TfrmUpdateDB(data::Database& db, QWidget* parent) : QDialog(parent), db_(db) {
    setWindowTitle(QStringLiteral("升级数据库"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    log_ = new QPlainTextEdit(tabs);
    log_->setObjectName(QStringLiteral("log"));
    log_->setReadOnly(true);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tabs->addTab(log_, QStringLiteral("升级记录"));
    layout->addWidget(tabs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    upgrade_ = new QPushButton(QStringLiteral("升级"), this);
    upgrade_->setObjectName(QStringLiteral("upgrade"));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("close"));
    for (QPushButton* b : {upgrade_, close}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(upgrade_, &QPushButton::clicked, this, &TfrmUpdateDB::upgrade);
    connect(close, &QPushButton::clicked, this, &TfrmUpdateDB::reject);
    setFixedSize(560, 420);
}

// Defined here, where data::TDBUPdate is a complete type. The std::unique_ptr member needs the
// full type to destroy it, and the header only declares it.
TfrmUpdateDB::~TfrmUpdateDB() = default;

void TfrmUpdateDB::appendToLog(const QString& statement) {
    // Each statement is followed by a blank line and a dashed rule, which separate it from the
    // next one.
    log_->appendPlainText(statement + QStringLiteral("\n\n-----------------------\n"));
    // Rebuilding a large table takes a while: the log shows how far the upgrade has come.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmUpdateDB::upgrade() {
    // The updater is built on the first click and reused on later ones. Its callback routes every
    // statement it reports into the log.
    if (!updater_)
        updater_ = std::make_unique<data::TDBUPdate>(
            db_, [this](const QString& statement) { appendToLog(statement); });
    // The button stays disabled for the whole run. The processEvents call in appendToLog excludes
    // user input, so clicks made during the run are not acted on.
    upgrade_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // done is false when the run fails; in that case RunShowingErrors reports the error under this
    // title, and the success message is skipped.
    const bool done = widgets::RunShowingErrors(this, QStringLiteral("升级数据库失败"), [&] {
        // Idle again before any message shows, whether the run ends or throws.
        const auto idle = qScopeGuard([&] {
            QApplication::restoreOverrideCursor();
            upgrade_->setEnabled(true);
        });
        updater_->run();
    });
    if (done) widgets::ShowMessage(this, data::UpgradeDoneText);
}

}  // namespace app::ui
