// Change staff passwords window: staff with a password, their category and a new password.
#include "users/ui/change_staff_passwords_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "users/ui/error_box.h"
#include "users/ui/users_screens.h"

namespace users::ui {

Tpass_editall_frm::Tpass_editall_frm(data::Database& db, QWidget* parent)
    : QDialog(parent),
      db_(db),
      grid_(new StaffGrid(this)),
      name_(new QLabel(this)),
      category_(new QComboBox(this)),
      grant_(new QPushButton(QStringLiteral("分配权限"), this)) {
    setWindowTitle(QStringLiteral("修改职员密码"));

    auto* box = new QGroupBox(this);
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("职员姓名："), name_);
    category_->addItems(StaffCategories());
    form->addRow(QStringLiteral("类别："), category_);
    password_ = new PasswordFields(form, QStringLiteral("新密码："), box);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    auto* side = new QVBoxLayout;
    side->addWidget(box);
    side->addStretch();
    for (QPushButton* b : {ok, grant_, cancel}) {
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(side);

    connect(grid_, &StaffGrid::currentStaffChanged, this, &Tpass_editall_frm::showCurrent);
    connect(ok, &QPushButton::clicked, this, &Tpass_editall_frm::save);
    connect(password_->second(), &QLineEdit::returnPressed, this, &Tpass_editall_frm::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(grant_, &QPushButton::clicked, this, [this] {
        if (const auto staff = grid_->current())
            EditUserPermissions(db_, staff->id, staff->name, this);
    });

    resize(680, 400);
    try {
        grid_->setRows(StaffWithPassword(db_));
    } catch (const std::exception& e) {
        showError(this, e);
    }
    grant_->setEnabled(!grid_->isEmpty());
}

void Tpass_editall_frm::showCurrent() {
    const auto staff = grid_->current();
    name_->setText(staff ? staff->name : QString());
    if (staff) category_->setCurrentText(staff->category);
    password_->first()->clear();
    password_->second()->clear();
}

void Tpass_editall_frm::save() {
    const auto staff = grid_->current();
    if (!staff || !password_->confirmed(this)) return;
    try {
        const PasswordChange r =
            ChangeStaffPassword(db_, *staff, category_->currentText(), password_->text());
        QMessageBox::information(this, windowTitle(), r.message);
        if (r.saved) accept();
    } catch (const std::exception& e) {
        showError(this, e);
    }
}

}  // namespace users::ui
