// Message boxes in the program's own wording: errors, plain results and OK/Cancel questions.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace widgets {

inline const QString kErrorCaption = QStringLiteral("※※错误 :-)");

// A warning box captioned "※※错误 :-)".
void ShowError(QWidget* parent, const QString& text);
// A plain result message.
void ShowMessage(QWidget* parent, const QString& text);
// Runs one step of a screen (a button, a menu entry); a database error is shown with ShowError
// instead of leaving the slot, and the screen stays open. False when an error was shown.
bool RunShowingErrors(QWidget* parent, const std::function<void()>& step);
// An OK/Cancel question; true on OK. Titles of questions before destructive steps begin "询问：".
bool AskOkCancel(QWidget* parent, const QString& title, const QString& text);

}  // namespace widgets
