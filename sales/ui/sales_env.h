// What the sales screens are opened with: the database, the session, the shop folder, and the
// ways to open the product, customer and staff lists in choose mode.
#pragma once

#include <functional>

#include "basedata/ui/chooser.h"
#include "data/database.h"
#include "session/session.h"

class QWidget;

namespace sales::ui {

// Opens a list in choose mode over `parent`; chosen rows go to the receiver.
using Chooser = std::function<void(QWidget* parent, const basedata::ChooserCall& call,
                                   basedata::ui::HandoverReceiver receiver)>;

struct SalesEnv {
    data::Database& db;
    app::Session& session;
    QString home;
    Chooser chooseProduct;
    Chooser chooseCustomer;
    Chooser chooseStaff;
};

}  // namespace sales::ui
