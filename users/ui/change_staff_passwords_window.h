// The window where staff who have a password get a new one or another category.
#pragma once

#include <QDialog>

#include "data/database.h"
#include "users/ui/password_fields.h"
#include "users/ui/staff_grid.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace users::ui {

// Change staff passwords window "修改职员密码" (Tpass_editall_frm). The old password is stored
// only as a hash, so there is nothing to show of it.
class Tpass_editall_frm : public QDialog {
    Q_OBJECT
  public:
    explicit Tpass_editall_frm(data::Database& db, QWidget* parent = nullptr);

  private:
    void showCurrent();
    void save();

    data::Database& db_;
    StaffGrid* grid_;
    QLabel* name_;
    QComboBox* category_;
    PasswordFields* password_;
    QPushButton* grant_;
};

}  // namespace users::ui
