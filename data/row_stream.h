// RowStream: reads a statement's rows on a thread of its own, through a connection of its own,
// so that a list of a million lines does not hold the screen while it loads.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

#include "data/param.h"
#include "data/result_set.h"

class QThread;

namespace data {

// Starts reading at once; exactly one of finished() or failed() follows, unless the stream is
// destroyed first: destroying it stops the read (the statement is interrupted, the thread
// joined) and nothing more is emitted. The worker's connection sees the database file as it was
// committed when the read started; the caller's uncommitted changes are not in it.
class RowStream : public QObject {
    Q_OBJECT

  public:
    RowStream(const QString& databasePath, const QString& sql, const Params& params,
              QObject* parent = nullptr);
    ~RowStream() override;

    // Waits, running the caller's event loop without user input, until the read has ended and
    // its signal was emitted.
    void wait();

  signals:
    void finished(data::ResultSet rows);
    void failed(const QString& message);

  private:
    void deliver(std::shared_ptr<ResultSet> rows, const QString& error);

    std::shared_ptr<std::atomic<bool>> cancel_;
    QThread* thread_ = nullptr;
    bool running_ = true;
};

}  // namespace data
