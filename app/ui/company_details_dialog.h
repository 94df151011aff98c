// The company details dialog: name, address, phone and contact of the using company.
#pragma once

#include <QDialog>

#include "data/database.h"

class QLineEdit;
class QPushButton;

namespace app::ui {

// Company details dialog "请输入本软件使用单位的名称".
class Tuser_unit_frm : public QDialog {
    Q_OBJECT
  public:
    explicit Tuser_unit_frm(data::Database& db, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* addressField() const { return address_; }
    QLineEdit* phoneField() const { return phone_; }
    QLineEdit* contactField() const { return contact_; }
    QPushButton* okButton() const { return ok_; }

  private:
    void save();

    data::Database& db_;
    QLineEdit* name_;
    QLineEdit* address_;
    QLineEdit* phone_;
    QLineEdit* contact_;
    QPushButton* ok_;
};

}  // namespace app::ui
