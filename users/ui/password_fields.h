// The new-password pair of the password dialogs: typed hidden, and typed twice to match.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QString>

class QFormLayout;

namespace users::ui {

class PasswordFields : public QObject {
    Q_OBJECT
  public:
    // Adds "label" and "确认密码：" rows to the form; the fields belong to parent.
    PasswordFields(QFormLayout* form, const QString& label, QWidget* parent);

    QString text() const { return first_->text(); }
    // False after telling the user, when the two entries differ.
    bool confirmed(QWidget* parent) const;
    QLineEdit* first() const { return first_; }
    QLineEdit* second() const { return second_; }

  private:
    QLineEdit* first_;
    QLineEdit* second_;
};

}  // namespace users::ui
