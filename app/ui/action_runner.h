// Running an action from a menu item, a top-bar button or a hub button, with its messages.
#pragma once

#include "app/actions.h"

namespace app::ui {

// Runs the action and shows what the user must see: the permission refusal (title "权限检查"),
// the notice of a screen not in this version, or the error a screen raised.
void RunActionWithMessages(const ScreenRegistry& registry, const QString& actionId,
                           ActionContext& context);

}  // namespace app::ui
