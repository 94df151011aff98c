// The notes window: the note survives closing, the search, the date stamp and the settings.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "app/notes.h"
#include "app/ui/notes_window.h"
#include "modal_answers.h"

namespace {

using testsupport::ModalAnswers;

// Each test gets its own empty temporary home directory, removed again when the fixture is
// destroyed. path() asks app::notePath where the note file lives under that home, so no test sees
// another test's note.
class NotesWindowTest : public ::testing::Test {
  protected:
    QTemporaryDir home;
    QString path() const { return app::notePath(home.path()); }
};

TEST_F(NotesWindowTest, TypedNote_IsThereAgainAfterClosingAndReopening) {
    {
        // The window lives in an inner scope so it is destroyed before the second window opens.
        // The second window can then only get the text from what closing wrote to disk.
        app::ui::Tnote_frm notes(path());
        EXPECT_EQ(notes.windowTitle(), "便签");
        notes.show();
        notes.editor()->setFocus();
        QTest::keyClicks(notes.editor(), "call supplier");
        notes.editor()->insertPlainText(QStringLiteral("：复印纸 20 包"));
        notes.close();
    }
    // The fresh temporary home has no txt folder, so this passing shows that closing created the
    // folder and did not fail for lack of it.
    EXPECT_TRUE(QFileInfo(home.path() + "/txt").isDir());  // made when it was missing
    app::ui::Tnote_frm again(path());
    EXPECT_EQ(again.editor()->toPlainText(), "call supplier：复印纸 20 包");
}

TEST_F(NotesWindowTest, SearchingTwice_FindsTheNextOneThenSaysItIsNotThere) {
    // SaveNote reports success with an empty string. Any other return is an error text, which the
    // assertion prints.
    ASSERT_EQ(app::SaveNote(path(), QStringLiteral("钢笔 铅笔 钢笔")), QString());
    app::ui::Tnote_frm notes(path());
    notes.show();
    notes.searchField()->setText(QStringLiteral("钢笔"));
    // Clicking into the search field starts from the top.
    QTest::mouseClick(notes.searchField(), Qt::LeftButton);
    QTest::keyClick(notes.searchField(), Qt::Key_Return);
    // In "钢笔 铅笔 钢笔" the first match starts at 0. The second starts at 6: two characters, a space,
    // two characters and a space.
    EXPECT_EQ(notes.editor()->textCursor().selectionStart(), 0);
    QTest::keyClick(notes.searchField(), Qt::Key_Return);
    EXPECT_EQ(notes.editor()->textCursor().selectionStart(), 6);
    EXPECT_EQ(notes.editor()->textCursor().selectedText(), "钢笔");

    // Message boxes shown while answers is alive are recorded in boxes. The expected entry gives
    // the box caption and text joined by "|".
    ModalAnswers answers;
    // There is no match after position 6 and the search does not wrap around, so the third Return
    // reports that the word is not there.
    QTest::keyClick(notes.searchField(), Qt::Key_Return);
    EXPECT_EQ(answers.boxes, QStringList{"提示|找不到“钢笔”"});

    // A new click in the search field starts the search from the top again, so findNext finds the
    // first occurrence at 0 once more.
    QTest::mouseClick(notes.searchField(), Qt::LeftButton);
    EXPECT_TRUE(notes.findNext(QStringLiteral("钢笔")));
    EXPECT_EQ(notes.editor()->textCursor().selectionStart(), 0);
}

TEST_F(NotesWindowTest, DateStampReplacesTheSelection_FontSizeAndWrapFollowTheirControls) {
    app::ui::Tnote_frm notes(path());
    notes.editor()->setPlainText(QStringLiteral("开会XX"));
    // The cursor is anchored at 2 and moved to 4, which selects exactly the "XX" after "开会".
    QTextCursor c = notes.editor()->textCursor();
    c.setPosition(2);
    c.setPosition(4, QTextCursor::KeepAnchor);
    notes.editor()->setTextCursor(c);
    // The stamp replaces the selection rather than being inserted before it. It is framed by ★★★
    // on both sides and its last word is 分, as the checks below expect.
    notes.insertDateTime();
    const QString text = notes.editor()->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("开会★★★"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("分★★★")));
    EXPECT_FALSE(text.contains("XX"));

    // The spin box and the editor font both start at 12 points. One step up gives 14, so the step
    // is 2. Asking for 30 leaves the editor at 24, not 30.
    EXPECT_EQ(notes.fontSizeBox()->value(), 12);
    EXPECT_EQ(notes.editor()->font().pointSize(), 12);
    notes.fontSizeBox()->stepUp();
    EXPECT_EQ(notes.editor()->font().pointSize(), 14);
    notes.fontSizeBox()->setValue(30);
    EXPECT_EQ(notes.editor()->font().pointSize(), 24);

    // Wrapping starts off. Triggering the checkable action both checks it and switches the editor
    // to wrap at the widget width.
    EXPECT_EQ(notes.editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
    notes.wrapAction()->trigger();
    EXPECT_TRUE(notes.wrapAction()->isChecked());
    EXPECT_EQ(notes.editor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

}  // namespace
