// Choose mode of the product, customer and staff lists: how the document screen that opened a
// list receives what was chosen. The list never looks for open screens; it calls the receiver.
#pragma once

#include <functional>

#include "basedata/choosers.h"

class QDialog;

namespace basedata::ui {

// Called with each accepted hand-over. A list whose call stays open (the sales document's
// product list) calls it once per choice; any other list closes after the first.
using HandoverReceiver = std::function<void(const Handover&)>;

// A double click or "选定" on rows[row] of a list in choose mode: shows the refusal ("没有数据",
// the call's check) and keeps the list open, or hands the row to the receiver and closes the
// list unless the call keeps it open. Database errors pass to the caller.
void ChooseRow(QDialog& list, data::Database& db, const ChooserCall& call,
               const data::ResultSet& rows, int row, const HandoverReceiver& receiver);

}  // namespace basedata::ui
