// The window where staff without a password are given one.
#pragma once

#include "users/ui/staff_password_window.h"

namespace users::ui {

// Assign passwords window "分配职员密码" (Tpw_set_frm).
class Tpw_set_frm : public StaffPasswordWindow {
    Q_OBJECT
  public:
    explicit Tpw_set_frm(data::Database& db, QWidget* parent = nullptr);

  private:
    void changePasswords();
};

}  // namespace users::ui
