// The finance screens the main window's actions open.
#pragma once

#include "session/actions.h"

namespace finance::ui {

// Registers the openers of the item and account lists, the balances, income and expense, the
// movement lists and the funds status.
void registerFinanceScreens(app::ScreenRegistry& registry);

}  // namespace finance::ui
