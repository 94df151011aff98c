// The screens the actions open, registered by action id. Each later screen adds its line here.
#pragma once

#include "app/actions.h"

namespace app::ui {

// Adds every screen this version has to the registry (the main window adds its own switches).
void registerScreens(ScreenRegistry& registry);

}  // namespace app::ui
