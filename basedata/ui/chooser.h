// Choose mode of the product, customer and staff lists: how the document screen that opened a
// list receives what was chosen. The list never looks for open screens; it calls the receiver.
#pragma once

#include <functional>

#include "basedata/choosers.h"

namespace basedata::ui {

// Called with each accepted hand-over. A list whose call stays open (the sales document's
// product list) calls it once per choice; any other list closes after the first.
using HandoverReceiver = std::function<void(const Handover&)>;

}  // namespace basedata::ui
