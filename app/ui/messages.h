// The shell's message boxes: notices with a title of their own and the yes/no question.
#pragma once

#include "widgets/messages.h"

#include <QString>

class QWidget;

namespace app::ui {

using widgets::ShowError;  // errors: the kit's box captioned "※※错误 :-)"

// A plain information box.
void ShowInfo(QWidget* parent, const QString& text, const QString& title = QStringLiteral("提示"));
// A Yes/No question; true for Yes.
bool AskYesNo(QWidget* parent, const QString& text, const QString& title);

}  // namespace app::ui
