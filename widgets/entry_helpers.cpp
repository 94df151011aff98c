// Entry helpers: the Enter-moves-focus filter, the money field and trimmed texts.
#include "widgets/entry_helpers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTextEdit>

namespace widgets {

EnterMovesFocus::EnterMovesFocus(QWidget* dialog) : QObject(dialog) {
    watch(dialog);
}

EnterMovesFocus* EnterMovesFocus::install(QWidget* dialog) {
    return new EnterMovesFocus(dialog);
}

void EnterMovesFocus::watch(QWidget* widget) {
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) watch(child);
}

namespace {

// The field a key press belongs to: the widget itself, or the box whose inner editor it is.
bool movesOnEnter(QWidget* w) {
    for (QWidget* field = w; field; field = field->parentWidget()) {
        if (qobject_cast<QPlainTextEdit*>(field) || qobject_cast<QTextEdit*>(field)) return false;
        if (qobject_cast<QAbstractSpinBox*>(field) || qobject_cast<QComboBox*>(field)) return true;
        if (field->isWindow()) break;
    }
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) ||
           qobject_cast<QRadioButton*>(w);
}

}  // namespace

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            watch(child);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // An open drop-down list takes Enter as its choice.
    if (!widget || QApplication::activePopupWidget() || !movesOnEnter(widget)) return false;
    // Tab goes to the window, which moves the focus on; sent to the field itself, a date
    // field would take it to move between its day, month and year.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(widget->window(), &tab);
    return true;
}

void AcceptMoneyOnly(QLineEdit* edit) {
    static const QRegularExpression pattern(QStringLiteral("\\d{0,12}(\\.\\d{0,4})?"));
    edit->setValidator(new QRegularExpressionValidator(pattern, edit));
}

MoneyEdit::MoneyEdit(QWidget* parent) : QLineEdit(parent) {
    AcceptMoneyOnly(this);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

std::optional<data::Money> MoneyEdit::money() const {
    return data::Money::parse(text());
}

void MoneyEdit::setMoney(data::Money value) {
    setText(value.toPlainString());
}

QString TrimmedText(const QLineEdit* edit) {
    return edit->text().trimmed();
}
QString TrimmedText(const QPlainTextEdit* edit) {
    return edit->toPlainText().trimmed();
}
QString TrimmedText(const QTextEdit* edit) {
    return edit->toPlainText().trimmed();
}
QString TrimmedText(const QComboBox* box) {
    return box->currentText().trimmed();
}

}  // namespace widgets
