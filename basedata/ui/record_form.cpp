// RecordForm: laying out the fields from their table, the pinyin refill and saving.
#include "basedata/ui/record_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/pinyin/pinyin.h"
#include "widgets/entry_helpers.h"
#include "widgets/messages.h"

namespace basedata::ui {

namespace {

// Notes in the third column. A field that is required shows only "（必填）", even when it is also
// multi-line or read-only.
const QString RequiredNote = QStringLiteral("（必填）");
const QString RemarkNote = QStringLiteral("（100字以内）");

// Builds the editor for one field. Multi-line beats choices, and choices beat a plain line edit,
// so each field gets exactly one of the three widget kinds.
QWidget* makeField(const FormField& f, QWidget* parent) {
    if (f.multiLine) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setTabChangesFocus(true);
        // Sizes the box to four text lines plus 12 pixels of frame, whatever the font.
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 4 + 12);
        return edit;
    }
    if (!f.choices.isEmpty()) {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->addItems(f.choices);
        // No entry is preselected, so an empty value shows an empty box instead of the first
        // choice.
        box->setCurrentIndex(-1);
        return box;
    }
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(f.readOnly);
    return edit;
}

}  // namespace

RecordForm::RecordForm(RecordFormSetup setup, const FieldValues& values, QWidget* parent)
    : QDialog(parent),
      setup_(std::move(setup)),
      save_(new QPushButton(QStringLiteral("保存"), this)),
      cancel_(new QPushButton(QStringLiteral("放弃"), this)) {
    setWindowTitle(setup_.caption);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    int row = 0;
    for (const FormField& f : setup_.fields) {
        auto* label = new QLabel(f.label, this);
        QWidget* field = makeField(f, this);
        // The buddy lets the label's shortcut move focus to its field.
        label->setBuddy(field);
        const Qt::Alignment top = f.multiLine ? Qt::AlignTop : Qt::Alignment();
        grid->addWidget(label, row, 0, Qt::AlignRight | top);
        grid->addWidget(field, row, 1);
        const QString note = f.required    ? RequiredNote
                             : f.multiLine ? RemarkNote
                             : f.readOnly  ? setup_.readOnlyNote
                                           : QString();
        if (!note.isEmpty()) grid->addWidget(new QLabel(note, this), row, 2, top);
        // Each column maps to one widget; a second field with the same column would replace the
        // first in this map.
        fields_.insert(f.column, field);
        setText(f.column, values.value(f.column));
        ++row;
    }

    // Connected after the fields are filled, so that an edited record keeps its stored pinyin
    // until its name is changed.
    if (auto* name = qobject_cast<QLineEdit*>(field(setup_.nameColumn))) {
        connect(name, &QLineEdit::textChanged, this, [this](const QString& text) {
            setText(setup_.pinyinColumn, data::PinyinCode(text.trimmed()));
        });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    if (!setup_.statusText.isEmpty()) {
        auto* hint = new QLabel(setup_.statusText, this);
        hint->setWordWrap(true);
        hint->setFrameShape(QFrame::StyledPanel);
        layout->addWidget(hint);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {save_, cancel_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    setMinimumWidth(480);

    connect(save_, &QPushButton::clicked, this, &RecordForm::save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    widgets::EnterMovesFocus::install(this, save_);

    // The snapshot is taken after filling, so reject() compares against the loaded values; a
    // changed name also changes the pinyin, and both count as edits.
    filled_ = widgets::FieldSnapshot(this);

    // The first field one can type in takes the focus.
    for (const FormField& f : setup_.fields) {
        if (!f.readOnly) {
            field(f.column)->setFocus();
            break;
        }
    }
}

// An unknown column gives nullptr (QHash::value's default). text() and setText() then do nothing,
// which is why an unset pinyinColumn is harmless.
QWidget* RecordForm::field(const QString& column) const {
    return fields_.value(column);
}

QString RecordForm::text(const QString& column) const {
    QWidget* w = field(column);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) return edit->toPlainText();
    if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText();
    return {};
}

void RecordForm::setText(const QString& column, const QString& text) {
    QWidget* w = field(column);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
        edit->setPlainText(text);
    else if (auto* box = qobject_cast<QComboBox*>(w))
        box->setCurrentText(text);
}

// The values are read back through text(), so a combo box gives its typed text, not an item index.
FieldValues RecordForm::values() const {
    FieldValues out;
    for (const FormField& f : setup_.fields) out.insert(f.column, text(f.column));
    return out;
}

void RecordForm::reject() {
    // Closes straight away when nothing differs from the snapshot; otherwise it stays open unless
    // the user agrees to discard.
    if (filled_.differsFrom(this) && !widgets::AskDiscardChanges(this)) return;
    QDialog::reject();
}

void RecordForm::save() {
    EntryResult result;
    // If the save call fails inside RunShowingErrors, the dialog stays open and savedCode_ is not
    // changed.
    if (!widgets::RunShowingErrors(this, [&] { result = setup_.save(values()); })) return;
    if (!result.message.isEmpty()) widgets::ShowMessage(this, result.message);
    if (!result.ok) {
        // result.focus names a column; when it matches no field, nothing takes the focus.
        if (QWidget* w = field(result.focus)) w->setFocus();
        return;
    }
    // The code is stored before accept() so that run() returns it once exec() ends.
    savedCode_ = result.code;
    accept();
}

}  // namespace basedata::ui
