// The import window: files, progress off the screen's thread, report.
#include "import/ui/import_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

#include "import/mdb_import.h"
#include "import/ui/import_report_window.h"
#include "widgets/messages.h"

namespace importing::ui {

namespace {

// The ";;" separates two filters; "所有文件 (*)" still lets the user pick a file with any name.
const QString kMdbFilter = QStringLiteral("Access 数据库 (*.mdb);;所有文件 (*)");
const QString kDbFilter = QStringLiteral("数据库文件 (*.db);;所有文件 (*)");

// What the import thread hands back.
struct Outcome {
    // Set only when ImportMdb returns; when it throws, `error` holds the exception's text and this
    // stays empty.
    std::optional<ImportReport> report;
    QString error;
};

}  // namespace

// Lays out the source and target rows and the two buttons. The target field follows the source
// field until the user edits the target or picks one with its browse button.
TfrmImportMdb::TfrmImportMdb(QString dataFolder, QString openDatabase, QWidget* parent)
    : QDialog(parent), dataFolder_(std::move(dataFolder)), openDatabase_(std::move(openDatabase)) {
    setWindowTitle(QStringLiteral("导入旧数据库"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(
        QStringLiteral("把旧程序的 Access 数据库文件 (.mdb) 读入一个新的数据库。旧文件只读不改; "
                       "新数据库写完整后才放到位。"),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* grid = new QGridLayout;
    // Adds one row to the grid: the caption, a line edit stored through the referenced member
    // pointer, and a "…" button that calls `choose`.
    const auto row = [&](int r, const QString& caption, QLineEdit*& field, const char* name,
                         void (TfrmImportMdb::*choose)()) {
        grid->addWidget(new QLabel(caption, this), r, 0);
        field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setMinimumWidth(360);
        grid->addWidget(field, r, 1);
        auto* browse = new QToolButton(this);
        browse->setText(QStringLiteral("…"));
        grid->addWidget(browse, r, 2);
        connect(browse, &QToolButton::clicked, this, choose);
    };
    row(0, QStringLiteral("旧数据库文件:"), source_, "source", &TfrmImportMdb::chooseSource);
    row(1, QStringLiteral("新数据库保存为:"), target_, "target", &TfrmImportMdb::chooseTarget);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    start_ = new QPushButton(QStringLiteral("开始导入"), this);
    start_->setObjectName(QStringLiteral("start"));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("close"));
    for (QPushButton* b : {start_, close}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(start_, &QPushButton::clicked, this, &TfrmImportMdb::start);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The new database goes beside the shop's own, named after the old file.
    connect(source_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // isModified is true once the user has typed a target or chooseTarget has set the flag, so
        // a hand-chosen target is never overwritten.
        if (target_->isModified() || text.trimmed().isEmpty()) return;
        // completeBaseName drops only the last suffix: source "/old/shop.2010.mdb" with data
        // folder "/data" gives "/data/shop.2010.db".
        target_->setText(
            QDir(dataFolder_)
                .filePath(QFileInfo(text.trimmed()).completeBaseName() + QStringLiteral(".db")));
    });
}

void TfrmImportMdb::chooseSource() {
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("选择旧数据库文件"),
                                                        QString(), kMdbFilter);
    if (!chosen.isEmpty()) source_->setText(chosen);
}

void TfrmImportMdb::chooseTarget() {
    // Replacing is asked by "开始导入" itself, with what happens to the old file.
    const QString chosen =
        QFileDialog::getSaveFileName(this, QStringLiteral("新数据库保存为"), target_->text(),
                                     kDbFilter, nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) return;
    target_->setText(chosen);
    // setText clears the modified flag, so it is set again here; otherwise the next change to the
    // source would replace the chosen path.
    target_->setModified(true);
}

void TfrmImportMdb::start() {
    const QString source = source_->text().trimmed(), target = target_->text().trimmed();
    if (source.isEmpty() || target.isEmpty()) {
        widgets::ShowMessage(this, QStringLiteral("请选择旧数据库文件和新数据库的位置。"));
        return;
    }
    const QFileInfo targetInfo(target);
    // Absolute paths are compared, so a relative target that names the open database is still
    // caught.
    if (!openDatabase_.isEmpty() &&
        targetInfo.absoluteFilePath() == QFileInfo(openDatabase_).absoluteFilePath()) {
        widgets::ShowError(this, QStringLiteral("%1 是正在使用的数据库, 不能被导入的数据替换。"
                                                "请换一个文件名。")
                                     .arg(target));
        return;
    }
    // `replace` is passed to ImportMdb and decides whether an existing target is dealt with there.
    const bool replace = targetInfo.exists();
    if (replace && !widgets::AskOkCancel(this, QStringLiteral("询问：替换数据库"),
                                         QStringLiteral("%1 已经存在。\n用导入的数据替换它吗? "
                                                        "原来的数据库会改名保留在同一文件夹中。")
                                             .arg(target)))
        return;

    // The range 0–1000 gives steps of a tenth of a percent; the update below scales rows done into
    // it.
    QProgressDialog progress(QStringLiteral("正在读取旧数据库…"), QStringLiteral("取消"), 0, 1000,
                             this);
    progress.setObjectName(QStringLiteral("progress"));
    progress.setWindowTitle(QStringLiteral("导入旧数据库"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // With auto-close and auto-reset off, the dialog stays up when the value reaches 1000, while
    // the thread may still be finishing.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumWidth(420);
    progress.setValue(0);

    // The flag is written on the interface thread and read by the worker inside the progress
    // callback, hence the atomic.
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    connect(&progress, &QProgressDialog::canceled, this, [cancelled] { *cancelled = true; });
    auto outcome = std::make_shared<Outcome>();
    // Queued updates test this pointer, which becomes null when `progress` is destroyed at the end
    // of start(), so an update still in the queue touches nothing.
    QPointer<QProgressDialog> shown(&progress);
    // A local copy, so the worker never reads the member observer_ from another thread.
    const auto observer = observer_;
    QThread* worker = QThread::create([=] {
        try {
            outcome->report = ImportMdb(
                source, target, replace, [=](qint64 done, qint64 total, const QString& table) {
                    // Posted to the application object, whose thread is the interface thread, so
                    // the widgets are only touched there and never from the worker.
                    QMetaObject::invokeMethod(
                        QCoreApplication::instance(),
                        [=] {
                            if (!shown) return;
                            // The arithmetic is in qint64 so large tables cannot overflow: 1234 of
                            // 5000 rows gives 1234 × 1000 / 5000 = 246. A zero total shows 0.
                            shown->setValue(total > 0 ? int(done * 1000 / total) : 0);
                            shown->setLabelText(QStringLiteral("正在读取表 %1 (%2 / %3 行)")
                                                    .arg(table)
                                                    .arg(done)
                                                    .arg(total));
                            if (observer) observer(done, total);
                        },
                        Qt::QueuedConnection);
                    // The callback returns false once 取消 has been pressed; this is how a cancel
                    // reaches ImportMdb.
                    return !*cancelled;
                });
        } catch (const data::SqlError& e) {
            outcome->error = e.message();
        } catch (const std::exception& e) {
            outcome->error = QString::fromUtf8(e.what());
        }
    });
    // The nested loop keeps the progress dialog and its cancel button live while start() waits for
    // the thread to finish.
    QEventLoop loop;
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    // Disabled so that a click during the nested loop cannot start a second import.
    start_->setEnabled(false);
    worker->start();
    loop.exec();
    // Waiting after `finished` makes sure the thread has fully ended before it is deleted.
    worker->wait();
    delete worker;
    // Updates still queued belong to the finished run.
    QCoreApplication::processEvents();
    start_->setEnabled(true);
    // Closing the dialog reports a cancel of its own: only a press during the run counts.
    const bool cancelledByUser = *cancelled;
    progress.disconnect(this);
    progress.close();

    // A cancel is checked before a failure, so a cancelled run that produced no report shows the
    // cancel message rather than an error. A run that produced a report despite a press still
    // shows its report.
    if (!outcome->report && cancelledByUser) {
        widgets::ShowMessage(this, QStringLiteral("导入已取消, 没有写入数据库。"));
        return;
    }
    if (!outcome->report) {
        widgets::ShowError(this, QStringLiteral("导入旧数据库失败:\n%1").arg(outcome->error));
        return;
    }
    // report_ and imported_ are set only after a successful run, which is why importedDatabase()
    // stays empty until then.
    report_ = outcome->report;
    imported_ = report_->target;
    ImportReportWindow window(*report_, this);
    // The import window is closed as accepted only when the report window was accepted, matching
    // switchRequested().
    switchRequested_ = window.exec() == QDialog::Accepted;
    if (switchRequested_)
        accept();
    else
        reject();
}

}  // namespace importing::ui
