// The notes window: one plain-text note kept in the shop folder, saved when the window closes.
#pragma once

#include <QDialog>

class QAction;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;

namespace app::ui {

// Notes window "便签".
class Tnote_frm : public QDialog {
    Q_OBJECT
  public:
    // `notePath` is the note file (txt/note.txt of the shop folder).
    explicit Tnote_frm(const QString& notePath, QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return editor_; }
    QLineEdit* searchField() const { return search_; }
    QSpinBox* fontSizeBox() const { return fontSize_; }
    QAction* wrapAction() const { return wrap_; }
    // Looks for the text after the current selection; selects it or says it is not there.
    bool findNext(const QString& text);
    void insertDateTime();
    // Writes the note file; false (after showing the error) when it could not be written.
    bool saveNote();
    void saveAs();
    void reload();

    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus(QMenuBar* bar);
    void openFindDialog();

    QString path_;
    QPlainTextEdit* editor_;
    QLineEdit* search_;
    QSpinBox* fontSize_;
    QAction* wrap_;
};

}  // namespace app::ui
