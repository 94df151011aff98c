// What the purchase screens are opened with: the database, the shop folder, the company and the
// user's category as the session holds them, and the way to open the product chooser.
#pragma once

#include <functional>

#include "basedata/ui/chooser.h"
#include "data/database.h"

class QWidget;

namespace purchase::ui {

// Opens the product list in choose mode over `parent`; chosen rows go to the receiver.
using ProductChooser = std::function<void(QWidget* parent, const basedata::ChooserCall& call,
                                          basedata::ui::HandoverReceiver receiver)>;

struct PurchaseEnv {
    data::Database& db;
    QString home;
    QString companyName;
    QString userCategory;
    ProductChooser chooseProduct;
};

}  // namespace purchase::ui
