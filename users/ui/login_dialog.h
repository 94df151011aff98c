// The login dialog, at start-up and at shift change.
#pragma once

#include <QDialog>

#include "users/login.h"
#include "users/ui/users_screens.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace users::ui {

// Login dialog "密码验证" (Tpass_frm).
class Tpass_frm : public QDialog {
    Q_OBJECT
  public:
    Tpass_frm(data::Database& db, app::Session& session, bool shiftChange,
              const QPixmap& passPicture, const QString& oemCompany, QWidget* parent = nullptr);

    // Read after exec() returns; it stays Quit unless finish() set another value.
    LoginOutcome outcome() const { return outcome_; }

    // Escape does not dismiss the dialog.
    void reject() override {}

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void logIn();
    void finish(LoginOutcome outcome);

    data::Database& db_;
    app::Session& session_;
    // Replaced by a fresh LoginAttempts in showEvent, so each showing starts a new count.
    LoginAttempts attempts_;
    LoginOutcome outcome_ = LoginOutcome::Quit;
    // Set only by finish(); closeEvent refuses to close while it is false.
    bool finished_ = false;

    QLabel* picture_;
    QComboBox* name_;
    QLineEdit* password_;
    QCheckBox* administrator_;
    QPushButton* ok_;
    QPushButton* quit_;
    QPushButton* back_;
};

}  // namespace users::ui
