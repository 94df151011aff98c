// Entry helpers: Enter pressing buttons and moving between fields, the money field and trimmed
// texts.
#include "widgets/entry_helpers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHash>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QToolButton>

namespace widgets {

namespace {

// Enter on a focused push or tool button presses it; check boxes and radio buttons are fields.
class ButtonPresser : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
            return false;
        if (!button->hasFocus() || !button->isEnabled() || !button->isVisible()) return false;
        button->click();
        return true;
    }
};

QPointer<ButtonPresser> installedPresser;

class EnterAction : public QObject {
  public:
    EnterAction(QWidget* field, std::function<void()> act) : QObject(field), act_(std::move(act)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        act_();
        return true;
    }

  private:
    std::function<void()> act_;
};

// The field a key press belongs to: the widget itself, or the box whose inner editor it is.
bool movesOnEnter(QWidget* w) {
    for (QWidget* field = w; field; field = field->parentWidget()) {
        if (qobject_cast<QPlainTextEdit*>(field) || qobject_cast<QTextEdit*>(field) ||
            qobject_cast<QAbstractSpinBox*>(field) || qobject_cast<QComboBox*>(field))
            return true;
        if (field->isWindow()) break;
    }
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) ||
           qobject_cast<QRadioButton*>(w);
}

bool usable(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled();
}

}  // namespace

void PressButtonsOnEnter(QCoreApplication* application) {
    if (installedPresser || !application) return;
    installedPresser = new ButtonPresser(application);
    application->installEventFilter(installedPresser);
}

EnterMovesFocus::EnterMovesFocus(QWidget* dialog, QAbstractButton* defaultButton)
    : QObject(dialog), dialog_(dialog), default_(defaultButton) {
    PressButtonsOnEnter(QCoreApplication::instance());
    watch(dialog);
}

EnterMovesFocus* EnterMovesFocus::install(QWidget* dialog, QAbstractButton* defaultButton) {
    return new EnterMovesFocus(dialog, defaultButton);
}

void EnterMovesFocus::watch(QWidget* widget) {
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) watch(child);
}

QAbstractButton* EnterMovesFocus::defaultButton() const {
    if (default_) return usable(default_) ? default_.data() : nullptr;
    for (QPushButton* b : dialog_->findChildren<QPushButton*>())
        if (b->isDefault() && usable(b)) return b;
    for (QDialogButtonBox* box : dialog_->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons()) {
            const auto role = box->buttonRole(b);
            if ((role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole) &&
                usable(b))
                return b;
        }
    return nullptr;
}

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
    moveOn(widget);
    return true;
}

// Tab goes to the window, which moves the focus on as Qt's tab order says; sent to the field
// itself, a date field would take it to move between its day, month and year. Buttons on the
// way are passed over; going round past the last field means the form is filled in, and the
// focus goes to the default button instead.
void EnterMovesFocus::moveOn(QWidget* from) {
    QWidget* window = from->window();
    QHash<const QWidget*, int> order;
    int position = 0;
    for (QWidget* w = window; w && !order.contains(w); w = w->nextInFocusChain())
        order.insert(w, position++);
    QAbstractButton* target = defaultButton();
    QWidget* previous = QApplication::focusWidget() ? QApplication::focusWidget() : from;
    for (int step = 0; step < order.size(); ++step) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == previous) return;
        const bool wrapped = order.value(now, -1) <= order.value(previous, -1);
        if (wrapped && target) {
            target->setFocus(Qt::TabFocusReason);
            return;
        }
        if (now == target || movesOnEnter(now)) return;
        previous = now;
    }
}

void AcceptMoneyOnly(QLineEdit* edit) {
    static const QRegularExpression pattern(QStringLiteral("\\d{0,12}(\\.\\d{0,4})?"));
    edit->setValidator(new QRegularExpressionValidator(pattern, edit));
}

namespace {

// Every field's value, in the form's child order.
QStringList fieldValues(const QWidget* form) {
    QStringList values;
    if (!form) return values;
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        // A combo box's or spin box's own line edit is read through its box: it comes and goes
        // (a box made non-editable deletes it later), which must not count as a change.
        const QWidget* parent = w->parentWidget();
        if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
            continue;
        if (const auto* line = qobject_cast<const QLineEdit*>(w))
            values << line->text();
        else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
            values << plain->toPlainText();
        else if (const auto* rich = qobject_cast<const QTextEdit*>(w))
            values << rich->toPlainText();
        else if (const auto* box = qobject_cast<const QComboBox*>(w))
            values << box->currentText();
        else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
            values << spin->text();
        else if (const auto* tick = qobject_cast<const QAbstractButton*>(w);
                 tick && tick->isCheckable())
            values << (tick->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return values;
}

}  // namespace

FieldSnapshot::FieldSnapshot(const QWidget* form) : values_(fieldValues(form)) {}

bool FieldSnapshot::differsFrom(const QWidget* form) const {
    return fieldValues(form) != values_;
}

void OnEnter(QWidget* field, std::function<void()> act) {
    field->installEventFilter(new EnterAction(field, std::move(act)));
}

void AcceptWholeNumberOnly(QLineEdit* edit) {
    static const QRegularExpression pattern(QStringLiteral("\\d{0,9}"));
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
