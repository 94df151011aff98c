// Assign passwords window: staff without a password, category and first password, and the
// ways on to changing passwords, granting rights and designing the permission items.
#include "users/ui/assign_passwords_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "users/ui/change_staff_passwords_window.h"
#include "users/ui/error_box.h"
#include "users/ui/users_screens.h"

namespace users::ui {

Tpw_set_frm::Tpw_set_frm(data::Database& db, QWidget* parent)
    : QDialog(parent),
      db_(db),
      grid_(new StaffGrid(this)),
      name_(new QLabel(this)),
      category_(new QComboBox(this)),
      grant_(new QPushButton(QStringLiteral("分配权限"), this)) {
    setWindowTitle(QStringLiteral("分配职员密码"));

    auto* design = new QPushButton(QStringLiteral("设计权限项目"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(design);
    top->addStretch();

    auto* box = new QGroupBox(QStringLiteral("职员类别、密码："), this);
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("职员姓名："), name_);
    category_->addItems(StaffCategories());
    category_->setCurrentText(StaffCategory);
    form->addRow(QStringLiteral("类别："), category_);
    password_ = new PasswordFields(form, QStringLiteral("密码："), box);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* change = new QPushButton(QStringLiteral("修改职员密码"), this);
    auto* quit = new QPushButton(QStringLiteral("退出"), this);
    auto* side = new QVBoxLayout;
    side->addWidget(box);
    side->addStretch();
    for (QPushButton* b : {ok, grant_, change, quit}) {
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    design->setAutoDefault(false);

    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body);

    connect(grid_, &StaffGrid::currentStaffChanged, this, [this] {
        const auto staff = grid_->current();
        name_->setText(staff ? staff->name : QString());
    });
    connect(ok, &QPushButton::clicked, this, &Tpw_set_frm::save);
    connect(password_->second(), &QLineEdit::returnPressed, this, &Tpw_set_frm::save);
    connect(grant_, &QPushButton::clicked, this, &Tpw_set_frm::grantRights);
    connect(change, &QPushButton::clicked, this, &Tpw_set_frm::changePasswords);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(design, &QPushButton::clicked, this, [this] { DesignPermissionItems(db_, this); });

    resize(720, 440);
    reload();
}

void Tpw_set_frm::reload() {
    try {
        grid_->setRows(StaffWithoutPassword(db_));
    } catch (const std::exception& e) {
        showError(this, e);
    }
    grant_->setEnabled(!grid_->isEmpty());
}

void Tpw_set_frm::save() {
    const auto staff = grid_->current();
    if (!staff || !password_->confirmed(this)) return;
    try {
        const PasswordChange r =
            AssignStaffPassword(db_, *staff, category_->currentText(), password_->text());
        QMessageBox::information(this, windowTitle(), r.message);
        if (r.saved) accept();
    } catch (const std::exception& e) {
        showError(this, e);
    }
}

void Tpw_set_frm::grantRights() {
    if (const auto staff = grid_->current()) EditUserPermissions(db_, staff->id, staff->name, this);
}

void Tpw_set_frm::changePasswords() {
    Tpass_editall_frm window(db_, this);
    window.exec();
    reload();
}

}  // namespace users::ui
