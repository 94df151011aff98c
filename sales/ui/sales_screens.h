// The sales screens the main window's actions open.
#pragma once

#include "session/actions.h"

namespace sales::ui {

// Registers the openers of the sales document and the repair record, and of the sales and
// repair lists.
void registerSalesScreens(app::ScreenRegistry& registry);

}  // namespace sales::ui
