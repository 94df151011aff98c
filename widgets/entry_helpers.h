// Entry helpers of the entry dialogs: Enter moves to the next field, money fields, trimmed texts.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <optional>

#include "data/money.h"

class QComboBox;
class QPlainTextEdit;
class QTextEdit;

namespace widgets {

// Installed on a dialog, makes Enter in a one-line field (text, number, date, combo box,
// check box) move the focus on as Tab does. Multi-line texts keep Enter for new lines and
// buttons keep it for pressing; fields added to the dialog later are covered too.
class EnterMovesFocus : public QObject {
    Q_OBJECT

  public:
    // The filter is owned by the dialog.
    static EnterMovesFocus* install(QWidget* dialog);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit EnterMovesFocus(QWidget* dialog);
    void watch(QWidget* widget);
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

// Field texts with the blanks around them removed, as they are stored.
QString TrimmedText(const QLineEdit* edit);
QString TrimmedText(const QPlainTextEdit* edit);
QString TrimmedText(const QTextEdit* edit);
QString TrimmedText(const QComboBox* box);

}  // namespace widgets
