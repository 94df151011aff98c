// The till screens the main window's actions open.
#pragma once

#include "session/actions.h"

namespace pos::ui {

// Registers the opener of the till ("pos销售").
void registerPosScreens(app::ScreenRegistry& registry);

}  // namespace pos::ui
