// The note file, the date stamp and the search of the notes window.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/notes.h"

namespace {

// SaveNote returns an empty string on success and creates the txt folder itself; a newline and
// non-ASCII text round-trip unchanged.
TEST(Notes, SavedNote_ReadsBackTheSameText_AndTheTxtFolderIsCreated) {
    QTemporaryDir home;
    const QString path = app::notePath(home.path());
    EXPECT_TRUE(path.endsWith("/txt/note.txt"));
    const QString text = QStringLiteral("明天进货：A4 复印纸 20 包\n给实验小学送货 ★");
    EXPECT_EQ(app::SaveNote(path, text), QString());
    const app::NoteText back = app::LoadNote(path);
    EXPECT_EQ(back.error, QString());
    EXPECT_EQ(back.text, text);
}

// A missing note file reads as empty text with no error.
TEST(Notes, NeverSavedNote_ReadsAsEmptyWithoutError) {
    QTemporaryDir home;
    const app::NoteText note = app::LoadNote(app::notePath(home.path()));
    EXPECT_TRUE(note.text.isEmpty());
    EXPECT_TRUE(note.error.isEmpty());
}

// A plain file named txt stands where the folder must go, so SaveNote cannot create it and returns
// a non-empty error.
TEST(Notes, SaveThatCannotWrite_ReportsTheFileError) {
    QTemporaryDir home;
    // A file where the txt folder should be: the folder cannot be made.
    QFile blocker(home.filePath("txt"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(app::SaveNote(app::notePath(home.path()), "x").isEmpty());
}

// Month, day, hour and minute are not zero-padded: 3, 5, 9 and 5 stay single digits.
TEST(Notes, DateTimeStamp_HasNoLeadingZeros) {
    EXPECT_EQ(app::DateTimeStamp(QDateTime(QDate(2024, 3, 5), QTime(9, 5))),
              "★★★2024年3月5日  时间为：9时5分★★★");
    EXPECT_EQ(app::DateTimeStamp(QDateTime(QDate(2024, 12, 25), QTime(23, 59))),
              "★★★2024年12月25日  时间为：23时59分★★★");
}

// FindNext returns the index of the first match at or after the start; the caller moves past a hit
// by the needle's length of 2. In "钢笔 铅笔 Pen 钢笔" the second "钢笔" starts at 10, and a search from
// 12 finds nothing.
TEST(Notes, SearchingTwice_FindsTheNextOccurrenceThenNothing) {
    const QString text = QStringLiteral("钢笔 铅笔 Pen 钢笔");
    const qsizetype first = app::FindNext(text, "钢笔", 0);
    EXPECT_EQ(first, 0);
    const qsizetype second = app::FindNext(text, "钢笔", first + 2);
    EXPECT_EQ(second, 10);
    EXPECT_EQ(app::FindNext(text, "钢笔", second + 2), -1);
    // The search is case-sensitive, and an empty needle gives -1 rather than 0.
    EXPECT_EQ(app::FindNext(text, "pen", 0), -1);  // exact letter case
    EXPECT_EQ(app::FindNext(text, "", 0), -1);
    EXPECT_EQ(app::NotFoundText("钢笔"), "找不到“钢笔”");
}

}  // namespace
