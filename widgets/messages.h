// Message boxes in the program's own wording: errors, plain results and questions, all with
// Chinese buttons; and Qt's own dialogs (print, file, page set-up) in Chinese.
#pragma once

#include <QString>
#include <functional>

class QCoreApplication;
class QWidget;

namespace widgets {

inline const QString kErrorCaption = QStringLiteral("※※错误 :-)");
// The one title of plain messages (results, refusals of input).
inline const QString kMessageCaption = QStringLiteral("提示");
inline const QString kDiscardQuestion = QStringLiteral("放弃修改？");

// A warning box captioned "※※错误 :-)".
void ShowError(QWidget* parent, const QString& text);
// A plain result message, captioned "提示" unless a screen's own rule names another title
// ("权限检查").
void ShowMessage(QWidget* parent, const QString& text, const QString& title = kMessageCaption);
// Runs one step of a screen (a button, a menu entry). Whatever it throws is shown with ShowError
// instead of leaving the slot (an exception let out into Qt's event loop ends the program):
// the operation that failed ("保存产品资料失败"), then the engine's own text. The screen stays
// open. False when an error was shown. This is the one way an error reaches the user.
bool RunShowingErrors(QWidget* parent, const QString& operation, const std::function<void()>& step);
// The same for a step whose failure needs no name beyond the error's own text.
bool RunShowingErrors(QWidget* parent, const std::function<void()>& step);
// The text RunShowingErrors shows: the operation, a colon and the error on the next line.
QString FailureText(const QString& operation, const QString& error);
// An OK/Cancel question ("确定"/"取消"); true on OK. Titles of questions before destructive
// steps begin "询问：".
bool AskOkCancel(QWidget* parent, const QString& title, const QString& text);
// A Yes/No question ("是"/"否", or the captions given); true for Yes. No is the default answer.
bool AskYesNo(QWidget* parent, const QString& title, const QString& text);
bool AskYesNo(QWidget* parent, const QString& title, const QString& text, const QString& yesText,
              const QString& noText);

enum class SaveAnswer { Save, Discard, Cancel };
// Leaving with unsaved changes: "保存", "不保存" or "取消".
SaveAnswer AskSaveChanges(QWidget* parent, const QString& title, const QString& text);
// "放弃修改？" before a filled form is closed without saving; true when the user gives it up.
bool AskDiscardChanges(QWidget* parent);

// Loads Qt's Chinese texts (qtbase_zh_CN from the system's Qt translations), so that the
// print, file, page set-up and preview dialogs speak Chinese. False when the file is missing.
bool LoadChineseQtTexts(QCoreApplication* application);

}  // namespace widgets
