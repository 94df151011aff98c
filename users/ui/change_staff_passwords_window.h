// The window where staff who have a password get a new one or another category.
#pragma once

#include "users/ui/staff_password_window.h"

namespace users::ui {

// Change staff passwords window "修改职员密码" (Tpass_editall_frm). The old password is stored
// only as a hash, so there is nothing to show of it.
class Tpass_editall_frm : public StaffPasswordWindow {
    Q_OBJECT
  public:
    explicit Tpass_editall_frm(data::Database& db, QWidget* parent = nullptr);

  private:
    void showCurrent();
};

}  // namespace users::ui
