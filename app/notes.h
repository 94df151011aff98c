// The note of the notes window: its file in the shop folder, the date stamp and the search.
#pragma once

#include <QDateTime>
#include <QString>

namespace app {

// <home>/txt/note.txt
QString notePath(const QString& home);

struct NoteText {
    QString text;
    QString error;  // the file error to show; empty when the note was read or does not exist yet
};

// Reads a note file (UTF-8 plain text). A note that was never saved reads as an empty text.
NoteText LoadNote(const QString& path);

// Writes the text as UTF-8 plain text, creating the folder when it is missing. Returns the file
// error to show, or an empty text.
QString SaveNote(const QString& path, const QString& text);

// "★★★2024年3月5日  时间为：9时5分★★★": numbers without leading zeros.
QString DateTimeStamp(const QDateTime& when);

// Position of the next exact (case-sensitive) occurrence of `needle` at or after `from`; -1
// when there is none or the needle is empty.
qsizetype FindNext(const QString& text, const QString& needle, qsizetype from);
// The message shown when a search finds nothing more.
QString NotFoundText(const QString& needle);

}  // namespace app
