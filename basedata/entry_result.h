// Outcomes of base-data operations: the message to show, the field to focus, the question to ask.
#pragma once

#include <QString>

namespace basedata {

// What one check-and-write operation of an entry form or list returns. A refused operation
// wrote nothing; its message is shown as it stands and the form puts the focus on `focus`
// (a column name of the record; empty keeps the focus where it is).
struct EntryResult {
    bool ok = false;
    QString message;  // the text to show; may be empty for a silent success
    QString focus;
    QString code;  // the record's code after a successful add

    static EntryResult refused(const QString& message, const QString& focus = {}) {
        return {false, message, focus, {}};
    }
    static EntryResult done(const QString& message, const QString& code = {}) {
        return {true, message, {}, code};
    }
};

// An OK/Cancel question a list asks before a destructive step.
struct Question {
    QString caption;
    QString text;
};

// The common texts of the list and entry screens.
inline const QString NoDataText = QStringLiteral("没有数据");
inline const QString NothingToDeleteText = QStringLiteral("没有记录可供删除！");
inline const QString AddedText = QStringLiteral("新增成功！");
inline const QString ChangedText = QStringLiteral("修改成功！");
inline const QString DeletedText = QStringLiteral("删除成功！");

// The message for a field whose text does not read as a number.
QString NotANumberText(const QString& text);

}  // namespace basedata
