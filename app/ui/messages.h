// The shell's message boxes are the kit's: errors, plain messages and questions.
#pragma once

#include "widgets/messages.h"

namespace app::ui {

using widgets::AskYesNo;     // a Yes/No question ("是"/"否"); true for Yes
using widgets::ShowError;    // errors: the kit's box captioned "※※错误 :-)"
using widgets::ShowMessage;  // plain messages, captioned "提示" unless a title is given

}  // namespace app::ui
