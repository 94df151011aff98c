// Staff password windows: grid, fields and the buttons both windows have.
#include "users/ui/staff_password_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "users/ui/users_screens.h"
#include "widgets/entry_helpers.h"
#include "widgets/messages.h"

namespace users::ui {

// load_ decides which staff are listed and store_ decides how the password is stored. The derived
// window calls reload() once its own setup is done.
StaffPasswordWindow::StaffPasswordWindow(data::Database& db, const QString& title,
                                         const QString& boxTitle, const QString& passwordLabel,
                                         const QString& closeText, LoadStaff load,
                                         StorePassword store, QWidget* parent)
    : QDialog(parent),
      db_(db),
      grid_(new StaffGrid(this)),
      category_(new QComboBox(this)),
      load_(load),
      store_(store),
      name_(new QLabel(this)),
      grant_(new QPushButton(QStringLiteral("分配权限"), this)),
      side_(new QVBoxLayout),
      layout_(new QVBoxLayout(this)) {
    setWindowTitle(title);

    // boxTitle may be empty; the box then shows no title.
    auto* box = new QGroupBox(boxTitle, this);
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("职员姓名："), name_);
    category_->addItems(StaffCategories());
    form->addRow(QStringLiteral("类别："), category_);
    password_ = new PasswordFields(form, passwordLabel, box);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* close = new QPushButton(closeText, this);
    side_->addWidget(box);
    side_->addStretch();
    // The buttons stack as 确定, close, 分配权限; addSideButton from a derived window appends below
    // them.
    addSideButton(ok);
    addSideButton(close);
    addSideButton(grant_);

    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    body->addLayout(side_);
    layout_->addLayout(body);

    // The name label follows the current row and is empty when the grid is empty.
    connect(grid_, &StaffGrid::currentStaffChanged, this, [this] {
        const auto staff = grid_->current();
        name_->setText(staff ? staff->name : QString());
    });
    connect(ok, &QPushButton::clicked, this, &StaffPasswordWindow::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Enter goes from the category through both password entries to "确定".
    widgets::EnterMovesFocus::install(this, ok);
    connect(grant_, &QPushButton::clicked, this, &StaffPasswordWindow::grantRights);
}

// If loading throws, the error is shown and the grid keeps its earlier rows.
void StaffPasswordWindow::reload() {
    widgets::RunShowingErrors(this, QStringLiteral("读取职员名单失败"),
                              [&] { grid_->setRows(load_(db_)); });
    // Granting rights needs a listed staff member.
    grant_->setEnabled(!grid_->isEmpty());
}

void StaffPasswordWindow::addSideButton(QPushButton* button) {
    button->setAutoDefault(false);
    side_->addWidget(button);
}

// Nothing happens without a current staff member or with mismatched entries. The store message is
// always shown, and the window closes only once the password is saved.
void StaffPasswordWindow::save() {
    const auto staff = grid_->current();
    if (!staff || !password_->confirmed(this)) return;
    widgets::RunShowingErrors(this, QStringLiteral("保存密码失败"), [&] {
        const PasswordChange r = store_(db_, *staff, category_->currentText(), password_->text());
        widgets::ShowMessage(this, r.message);
        if (r.saved) accept();
    });
}

// Opens the rights editor with the current row's id and name; it does nothing when no row is
// current.
void StaffPasswordWindow::grantRights() {
    if (const auto staff = grid_->current()) EditUserPermissions(db_, staff->id, staff->name, this);
}

}  // namespace users::ui
