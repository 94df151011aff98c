// The dialog where the logged-in user sets his own password.
#pragma once

#include <QDialog>

#include "data/database.h"
#include "session/session.h"
#include "users/ui/password_fields.h"

class QComboBox;

namespace users::ui {

// Own password dialog "修改密码" (Tpass_edit_frm).
class Tpass_edit_frm : public QDialog {
    Q_OBJECT
  public:
    Tpass_edit_frm(data::Database& db, const app::Session& session, QWidget* parent = nullptr);

  private:
    void save();

    data::Database& db_;
    const app::Session& session_;
    QComboBox* category_;
    PasswordFields* password_;
};

}  // namespace users::ui
