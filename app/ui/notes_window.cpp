// The notes window.
#include "app/ui/notes_window.h"

#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/notes.h"
#include "widgets/messages.h"

namespace app::ui {

Tnote_frm::Tnote_frm(const QString& notePath, QWidget* parent)
    : QDialog(parent, Qt::Window), path_(notePath) {
    setWindowTitle(QStringLiteral("便签"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);

    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(8, 6, 8, 6);
    row->addWidget(new QLabel(QStringLiteral("字体大小"), top));
    fontSize_ = new QSpinBox(top);
    // The arrows step 8, 10, … 24 from 12. The step does not stop a value in between from being
    // typed.
    fontSize_->setRange(8, 24);
    fontSize_->setSingleStep(2);
    fontSize_->setValue(12);
    row->addWidget(fontSize_);
    auto* stamp = new QPushButton(QStringLiteral("插入日期时间"), top);
    row->addWidget(stamp);
    // The search caption stands right at its field.
    row->addSpacing(12);
    auto* searchLabel = new QLabel(QStringLiteral("全文检索："), top);
    row->addWidget(searchLabel);
    search_ = new QLineEdit(top);
    search_->setMinimumWidth(160);
    searchLabel->setBuddy(search_);
    row->addWidget(search_, 1);
    auto* next = new QPushButton(QStringLiteral("查找下一个"), top);
    auto* quit = new QPushButton(QStringLiteral("退出"), top);
    // None of these buttons becomes the default. Enter in the search field then only triggers
    // returnPressed, which searches, and cannot quit or stamp the date by accident.
    for (QPushButton* b : {stamp, next, quit}) b->setAutoDefault(false);
    row->addWidget(next);
    row->addWidget(quit);
    layout->addWidget(top);

    editor_ = new QPlainTextEdit(this);
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(editor_, 1);
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(QStringLiteral("本便签是关闭时自动保存！"), status));
    layout->addWidget(status);

    buildMenus(bar);
    // A change of size applies to the whole editor font, not to the selection.
    connect(fontSize_, &QSpinBox::valueChanged, this, [this](int size) {
        QFont f = editor_->font();
        f.setPointSize(size);
        editor_->setFont(f);
    });
    // The starting size has to be applied by hand, because setValue(12) ran before the connection
    // existed.
    QFont f = editor_->font();
    f.setPointSize(fontSize_->value());
    editor_->setFont(f);
    connect(stamp, &QPushButton::clicked, this, &Tnote_frm::insertDateTime);
    connect(next, &QPushButton::clicked, this, [this] { findNext(search_->text()); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { findNext(search_->text()); });
    connect(quit, &QPushButton::clicked, this, &Tnote_frm::close);
    search_->installEventFilter(this);

    resize(760, 520);
    // The note is loaded once the editor and menus exist, since reload writes into the editor.
    reload();
    editor_->setFocus();
}

void Tnote_frm::buildMenus(QMenuBar* bar) {
    QMenu* file = bar->addMenu(QStringLiteral("文件"));
    QAction* open = file->addAction(QStringLiteral("打开"), this, &Tnote_frm::reload);
    open->setVisible(false);
    file->addAction(QStringLiteral("保存"), this, &Tnote_frm::saveNote);
    file->addAction(QStringLiteral("另存为"), this, &Tnote_frm::saveAs);
    file->addSeparator();
    file->addAction(QStringLiteral("退出"), this, &Tnote_frm::close);

    QMenu* edit = bar->addMenu(QStringLiteral("编辑"));
    edit->addAction(QStringLiteral("剪切"), editor_, &QPlainTextEdit::cut);
    edit->addAction(QStringLiteral("复制"), editor_, &QPlainTextEdit::copy);
    edit->addAction(QStringLiteral("粘贴"), editor_, &QPlainTextEdit::paste);
    // The wrap item starts unchecked, which matches the NoWrap mode set on the editor.
    wrap_ = edit->addAction(QStringLiteral("自动换行"));
    wrap_->setCheckable(true);
    connect(wrap_, &QAction::toggled, this, [this](bool on) {
        editor_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    edit->addAction(QStringLiteral("全选"), editor_, &QPlainTextEdit::selectAll);
    edit->addAction(QStringLiteral("查找"), this, &Tnote_frm::openFindDialog);
}

// A load error is shown, and whatever text LoadNote returned is still put into the editor.
void Tnote_frm::reload() {
    const NoteText note = LoadNote(path_);
    if (!note.error.isEmpty()) widgets::ShowError(this, note.error);
    editor_->setPlainText(note.text);
}

// An empty error string from SaveNote means success. done() relies on this result to decide
// whether to close.
bool Tnote_frm::saveNote() {
    const QString error = SaveNote(path_, editor_->toPlainText());
    if (error.isEmpty()) return true;
    widgets::ShowError(this, error);
    return false;
}

// The copy goes to the chosen file while path_ stays the same, so later saves and closing still
// write the note's own file. Each filter saves the same plain text and only changes the suffix.
void Tnote_frm::saveAs() {
    QFileDialog dialog(this, QStringLiteral("另存为"), QString(),
                       QStringLiteral("文本文件(*.txt);;文本文件(*.doc);;文本文件(*.rtf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString error = SaveNote(dialog.selectedFiles().constFirst(), editor_->toPlainText());
    if (!error.isEmpty()) widgets::ShowError(this, error);
}

void Tnote_frm::insertDateTime() {
    editor_->insertPlainText(DateTimeStamp(QDateTime::currentDateTime()));
    editor_->setFocus();
}

// The search starts at the end of the selection, so each call steps past the last match. Searching
// "ab" in "abab" first selects 0–2, and the next call starts at 2 and selects 2–4. When nothing is
// found, a message is shown and the selection stays as it was.
bool Tnote_frm::findNext(const QString& text) {
    QTextCursor cursor = editor_->textCursor();
    const qsizetype at = FindNext(editor_->toPlainText(), text, cursor.selectionEnd());
    if (at < 0) {
        widgets::ShowMessage(this, NotFoundText(text));
        return false;
    }
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + text.size()), QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
    editor_->ensureCursorVisible();
    return true;
}

// Each call makes a new box. It is shown without exec, so the note stays usable, and
// WA_DeleteOnClose frees it once it is closed. Its search copies the term into the top field too.
void Tnote_frm::openFindDialog() {
    // A small find box that stays open beside the note; "查找下一个" searches on from the
    // selection each time.
    auto* box = new QDialog(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QStringLiteral("查找"));
    auto* row = new QHBoxLayout(box);
    row->addWidget(new QLabel(QStringLiteral("查找内容："), box));
    auto* field = new QLineEdit(search_->text(), box);
    field->setMinimumWidth(200);
    row->addWidget(field, 1);
    auto* next = new QPushButton(QStringLiteral("查找下一个"), box);
    next->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), box);
    row->addWidget(next);
    row->addWidget(cancel);
    connect(next, &QPushButton::clicked, this, [this, field] {
        search_->setText(field->text());
        findNext(field->text());
    });
    connect(cancel, &QPushButton::clicked, box, &QDialog::close);
    box->show();
}

// The click is only observed and never consumed, so the field still takes the focus as usual.
bool Tnote_frm::eventFilter(QObject* watched, QEvent* event) {
    // Clicking into the search field starts the next search from the top of the note.
    if (watched == search_ && event->type() == QEvent::MouseButtonPress) {
        editor_->moveCursor(QTextCursor::Start);
        editor_->ensureCursorVisible();
    }
    return QDialog::eventFilter(watched, event);
}

// Returning without calling QDialog::done keeps the window open with the text as it is.
void Tnote_frm::done(int result) {
    // Every way of closing saves the note; when that fails the text stays unless the user
    // chooses to leave it unsaved.
    if (!saveNote() && !widgets::AskYesNo(this, QStringLiteral("「询问」"),
                                          QStringLiteral("便签没有保存。仍然关闭吗？")))
        return;
    QDialog::done(result);
}

}  // namespace app::ui
