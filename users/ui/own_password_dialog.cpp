// Own password dialog: code and name of the user, category, new password.
#include "users/ui/own_password_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "users/login.h"
#include "users/password_changes.h"
#include "widgets/entry_helpers.h"
#include "widgets/messages.h"

namespace users::ui {

// Code and name come from the session as fixed labels. Only the category and the new password can
// be edited.
Tpass_edit_frm::Tpass_edit_frm(data::Database& db, const app::Session& session, QWidget* parent)
    : QDialog(parent), db_(db), session_(session), category_(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("修改密码"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("职员编号："), new QLabel(session.CurrentUserCode, this));
    form->addRow(QStringLiteral("职员姓名："), new QLabel(session.CurrentUserName, this));
    form->addRow(QStringLiteral("类别："), category_);
    password_ = new PasswordFields(form, QStringLiteral("新密码："), this);
    category_->setMinimumWidth(220);

    category_->addItems(StaffCategories());
    // The administrator's category is added to the list so setCurrentText below can select it,
    // even when StaffCategories() lacks it.
    if (session.CurrentUserName == AdministratorName) {
        // The administrator's category is fixed.
        category_->addItem(session.CurrentUserCategory);
        category_->setEnabled(false);
    }
    // On this non-editable box, a category missing from the list leaves the first category
    // selected.
    category_->setCurrentText(session.CurrentUserCategory);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    // Enter in "新密码" moves to the confirmation, and from there to "确定"; it never saves a
    // password typed only once.
    widgets::EnterMovesFocus::install(this, ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &Tpass_edit_frm::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    password_->first()->setFocus();
}

// With mismatched entries, confirmed() shows its message and nothing is stored. Otherwise the
// result message is always shown, and the dialog stays open unless the password was saved.
void Tpass_edit_frm::save() {
    if (!password_->confirmed(this)) return;
    widgets::RunShowingErrors(this, QStringLiteral("保存密码失败"), [&] {
        const PasswordChange r =
            ChangeOwnPassword(db_, session_, category_->currentText(), password_->text());
        widgets::ShowMessage(this, r.message);
        if (r.saved) accept();
    });
}

}  // namespace users::ui
