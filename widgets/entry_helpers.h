// Entry helpers of the entry dialogs: Enter moves to the next field, money fields, trimmed texts.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

#include "data/money.h"

class QAbstractButton;
class QComboBox;
class QCoreApplication;
class QPlainTextEdit;
class QTextEdit;

namespace widgets {

// Makes Enter on a focused push or tool button press it, in every window of the program, as
// Space does (Qt presses only a dialog's default button on Enter). Installed once at start-up;
// installing it again does nothing.
void PressButtonsOnEnter(QCoreApplication* application);

// Installed on a dialog, makes Enter in a field (text, number, date, combo box, check box,
// multi-line text) move the focus to the next field, skipping the buttons between. Enter in
// the last field moves to the dialog's default button, and Enter there presses it, so that a
// clerk goes through the whole form and saves it with Enter alone. In a multi-line text
// Shift+Enter starts a new line. Fields added to the dialog later are covered too.
class EnterMovesFocus : public QObject {
    Q_OBJECT

  public:
    // The filter is owned by the dialog. Without `defaultButton` the dialog's default push
    // button (QPushButton::isDefault, or the accepting button of a button box) is taken; with
    // none, Enter in the last field goes round to the first.
    static EnterMovesFocus* install(QWidget* dialog, QAbstractButton* defaultButton = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    EnterMovesFocus(QWidget* dialog, QAbstractButton* defaultButton);
    void watch(QWidget* widget);
    void moveOn(QWidget* from);
    QAbstractButton* defaultButton() const;

    QWidget* dialog_;
    QPointer<QAbstractButton> default_;
};

// Makes Enter in one field run `act` instead of moving on (a barcode field looks its product up).
// Install it after EnterMovesFocus, so that it sees Enter first.
void OnEnter(QWidget* field, std::function<void()> act);

// What the fields of a form hold at one moment (texts, choices, ticks), to tell whether
// anything was typed since the form was filled: "放弃" and Esc then ask before throwing it away.
class FieldSnapshot {
  public:
    FieldSnapshot() = default;
    explicit FieldSnapshot(const QWidget* form);
    // Whether a field of the form now holds something else than when the snapshot was taken.
    bool differsFrom(const QWidget* form) const;

  private:
    QStringList values_;
};

// A field for an amount: only digits and one "." can be typed (backspace and the editing keys
// work as usual), at most four decimals, the precision money keeps.
class MoneyEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit MoneyEdit(QWidget* parent = nullptr);
    // The amount typed; nothing when the field is empty or holds only ".".
    std::optional<data::Money> money() const;
    void setMoney(data::Money value);
};

// Gives an existing line edit the money field's rule (for fields made in a form layout).
void AcceptMoneyOnly(QLineEdit* edit);
// A field for a quantity: digits only, no sign and no point (at most nine digits).
void AcceptWholeNumberOnly(QLineEdit* edit);

// Field texts with the blanks around them removed, as they are stored.
QString TrimmedText(const QLineEdit* edit);
QString TrimmedText(const QPlainTextEdit* edit);
QString TrimmedText(const QTextEdit* edit);
QString TrimmedText(const QComboBox* box);

}  // namespace widgets
