// RowStream: the worker thread, its connection, and the hand-over of the rows.
#include "data/row_stream.h"

#include <sqlite3.h>

#include <QEventLoop>
#include <QThread>

#include "data/database.h"

namespace data {

namespace {

// Asked by the engine every thousand steps of its virtual machine: a non-zero answer interrupts
// the statement, also while it sorts before its first row.
int stopWhenCancelled(void* flag) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

}  // namespace

RowStream::RowStream(const QString& databasePath, const QString& sql, const Params& params,
                     QObject* parent)
    : QObject(parent), cancel_(std::make_shared<std::atomic<bool>>(false)) {
    thread_ = QThread::create([this, databasePath, sql, params, cancel = cancel_] {
        auto rows = std::make_shared<ResultSet>();
        QString error;
        try {
            Database db;
            db.open(databasePath);
            sqlite3_progress_handler(db.handle(), 1000, stopWhenCancelled, cancel.get());
            *rows = db.query(sql, params);
        } catch (const SqlError& e) {
            error = e.message();
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        }
        if (cancel->load()) return;
        // The destructor waits for this thread, so the stream is still there to post to; a
        // post it does not take is dropped with it.
        QMetaObject::invokeMethod(
            this, [this, rows, error] { deliver(rows, error); }, Qt::QueuedConnection);
    });
    thread_->start();
}

RowStream::~RowStream() {
    cancel_->store(true);
    thread_->wait();
    delete thread_;
}

void RowStream::deliver(std::shared_ptr<ResultSet> rows, const QString& error) {
    running_ = false;
    if (error.isEmpty())
        emit finished(std::move(*rows));
    else
        emit failed(error);
}

void RowStream::wait() {
    if (!running_) return;
    QEventLoop loop;
    connect(this, &RowStream::finished, &loop, &QEventLoop::quit);
    connect(this, &RowStream::failed, &loop, &QEventLoop::quit);
    // A timer's work during the wait may replace the list and so delete this stream; nothing
    // here touches it once the loop has run.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace data
