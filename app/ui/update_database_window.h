// The upgrade window: runs the database upgrade on the open database and shows each statement.
#pragma once

#include <QDialog>
#include <memory>

#include "data/database.h"

class QPlainTextEdit;
class QPushButton;

namespace data {
class TDBUPdate;
}

namespace app::ui {

// Upgrade window "升级数据库".
class TfrmUpdateDB : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmUpdateDB(data::Database& db, QWidget* parent = nullptr);
    ~TfrmUpdateDB() override;

    // "升级": runs every step; shows "数据库升级成功!" or the engine's message.
    void upgrade();

  private:
    void appendToLog(const QString& statement);

    data::Database& db_;
    std::unique_ptr<data::TDBUPdate> updater_;  // made on first use
    QPlainTextEdit* log_;
    QPushButton* upgrade_;
};

}  // namespace app::ui
