// New-password pair: both fields masked; the entries must match before anything is stored.
#include "users/ui/password_fields.h"

#include <QFormLayout>

#include "widgets/messages.h"

namespace users::ui {

PasswordFields::PasswordFields(QFormLayout* form, const QString& label, QWidget* parent)
    : QObject(parent), first_(new QLineEdit(parent)), second_(new QLineEdit(parent)) {
    first_->setEchoMode(QLineEdit::Password);
    second_->setEchoMode(QLineEdit::Password);
    form->addRow(label, first_);
    form->addRow(QStringLiteral("确认密码："), second_);
}

bool PasswordFields::confirmed(QWidget* parent) const {
    if (first_->text() == second_->text()) return true;
    widgets::ShowMessage(parent, QStringLiteral("两次输入的密码不一致，请重新输入。"));
    second_->clear();
    second_->setFocus();
    return false;
}

}  // namespace users::ui
