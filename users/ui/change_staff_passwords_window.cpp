// Change staff passwords window: staff with a password, their category and a new password.
#include "users/ui/change_staff_passwords_window.h"

#include <QComboBox>
#include <QPushButton>

namespace users::ui {

Tpass_editall_frm::Tpass_editall_frm(data::Database& db, QWidget* parent)
    : StaffPasswordWindow(db, QStringLiteral("修改职员密码"), QString(), QStringLiteral("新密码："),
                          QStringLiteral("取消"), &StaffWithPassword, &ChangeStaffPassword,
                          parent) {
    connect(grid_, &StaffGrid::currentStaffChanged, this, &Tpass_editall_frm::showCurrent);

    resize(680, 400);
    reload();
}

// The chosen member's stored category, and empty entries for the new password.
void Tpass_editall_frm::showCurrent() {
    if (const auto staff = grid_->current()) category_->setCurrentText(staff->category);
    password_->first()->clear();
    password_->second()->clear();
}

}  // namespace users::ui
