// The till screens the main window's actions open.
#pragma once

#include "session/actions.h"

namespace pos::ui {

// Registers the opener of the till ("pos销售") and the drawer test of the main menu.
void registerPosScreens(app::ScreenRegistry& registry);

}  // namespace pos::ui
