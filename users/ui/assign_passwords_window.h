// The window where staff without a password are given one.
#pragma once

#include <QDialog>

#include "data/database.h"
#include "users/ui/password_fields.h"
#include "users/ui/staff_grid.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace users::ui {

// Assign passwords window "分配职员密码" (Tpw_set_frm).
class Tpw_set_frm : public QDialog {
    Q_OBJECT
  public:
    explicit Tpw_set_frm(data::Database& db, QWidget* parent = nullptr);

  private:
    void reload();
    void save();
    void grantRights();
    void changePasswords();

    data::Database& db_;
    StaffGrid* grid_;
    QLabel* name_;
    QComboBox* category_;
    PasswordFields* password_;
    QPushButton* grant_;
};

}  // namespace users::ui
