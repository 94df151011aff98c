// RecordForm: the new/edit dialog of the customer, staff and supplier records, built from a
// small table of fields and saved through one logic call.
#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <functional>
#include <vector>

#include "basedata/entry_result.h"
#include "widgets/entry_helpers.h"

class QLabel;
class QPushButton;

namespace basedata::ui {

// One field of the dialog, top to bottom.
struct FormField {
    QString label;           // "客户名称："
    QString column;          // the record's column; EntryResult::focus names it
    bool required = false;   // marked "（必填）"
    bool multiLine = false;  // a remark of several lines, marked "（100字以内）"
    bool readOnly = false;   // the code
    QStringList choices{};   // a drop-down that also takes typed text
};

// Field texts by column.
using FieldValues = QHash<QString, QString>;

struct RecordFormSetup {
    QString caption;
    std::vector<FormField> fields;
    QString nameColumn;    // typing here refills the pinyin field
    QString pinyinColumn;  // the pinyin initials of the name, still editable
    QString readOnlyNote;  // shown beside the read-only code ("（编号不能修改）")
    QString statusText;    // a hint under the fields
    // Checks and writes the record; the dialog shows the message and closes on success.
    std::function<EntryResult(const FieldValues&)> save;
};

// The record entry dialog: "保存" runs the save call, "放弃" closes (asking "放弃修改？" when
// something was typed); Enter moves to the next field and from the last one to "保存". A refusal is
// shown and focuses the field it names; the dialog stays open.
class RecordForm : public QDialog {
    Q_OBJECT

  public:
    RecordForm(RecordFormSetup setup, const FieldValues& values, QWidget* parent = nullptr);

    QWidget* field(const QString& column) const;
    QString text(const QString& column) const;
    void setText(const QString& column, const QString& text);
    FieldValues values() const;
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The record's code after a successful save.
    QString savedCode() const { return savedCode_; }
    // Shows the dialog modally; the saved record's code, empty when nothing was saved.
    QString run() {
        exec();
        return savedCode_;
    }

    // "放弃", Esc and the close button: asks first when a field was changed.
    void reject() override;

  private:
    void save();

    RecordFormSetup setup_;
    widgets::FieldSnapshot filled_;
    QHash<QString, QWidget*> fields_;
    QPushButton* save_;
    QPushButton* cancel_;
    QString savedCode_;
};

// A field of the dialog bound to a member of a record's input struct (CustomerInput, ...).
template <typename Input>
struct BoundField {
    FormField field;
    QString Input::*member;
};

// The dialog of a record type: its fields from the bindings, saved by `save` on the input.
template <typename Input>
RecordFormSetup BoundFormSetup(const QString& caption, const std::vector<BoundField<Input>>& bound,
                               std::function<EntryResult(const Input&)> save) {
    RecordFormSetup setup;
    setup.caption = caption;
    for (const BoundField<Input>& b : bound) setup.fields.push_back(b.field);
    setup.save = [bound, save = std::move(save)](const FieldValues& values) {
        Input in;
        for (const BoundField<Input>& b : bound) in.*b.member = values.value(b.field.column);
        return save(in);
    };
    return setup;
}

template <typename Input>
FieldValues BoundValues(const Input& in, const std::vector<BoundField<Input>>& bound) {
    FieldValues values;
    for (const BoundField<Input>& b : bound) values.insert(b.field.column, in.*b.member);
    return values;
}

}  // namespace basedata::ui
