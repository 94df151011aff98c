// Assign passwords window: staff without a password, category and first password, and the
// ways on to changing passwords, granting rights and designing the permission items.
#include "users/ui/assign_passwords_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "users/ui/change_staff_passwords_window.h"
#include "users/ui/users_screens.h"

namespace users::ui {

Tpw_set_frm::Tpw_set_frm(data::Database& db, QWidget* parent)
    : StaffPasswordWindow(db, QStringLiteral("分配职员密码"), QStringLiteral("职员类别、密码："),
                          QStringLiteral("密码："), QStringLiteral("退出"), &StaffWithoutPassword,
                          &AssignStaffPassword, parent) {
    category_->setCurrentText(StaffCategory);

    auto* design = new QPushButton(QStringLiteral("设计权限项目"), this);
    design->setAutoDefault(false);
    auto* top = new QHBoxLayout;
    top->addWidget(design);
    top->addStretch();
    mainLayout()->insertLayout(0, top);

    auto* change = new QPushButton(QStringLiteral("修改职员密码"), this);
    addSideButton(change);

    connect(change, &QPushButton::clicked, this, &Tpw_set_frm::changePasswords);
    connect(design, &QPushButton::clicked, this, [this] { DesignPermissionItems(db_, this); });

    resize(720, 440);
    reload();
}

void Tpw_set_frm::changePasswords() {
    Tpass_editall_frm window(db_, this);
    window.exec();
    reload();
}

}  // namespace users::ui
