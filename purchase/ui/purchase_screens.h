// The purchase and stock screens the main window's actions open.
#pragma once

#include "session/actions.h"

namespace purchase::ui {

// Registers the openers of the purchase document and return, the stock list, the purchase lists and
// summaries, the net purchases, the stock warnings and the shelf-life report.
void registerPurchaseScreens(app::ScreenRegistry& registry);

}  // namespace purchase::ui
