// The product catalogue screens as the main window and the document screens open them.
#pragma once

#include <QString>

#include "basedata/ui/chooser.h"
#include "data/result_set.h"
#include "session/actions.h"

class QWidget;

namespace basedata::ui {

// "产品资料": the product list in manage mode (modal; returns when it closes).
void openProductList(app::ActionContext& ctx);

// A document screen picks products: the list in choose mode as `call` sets it up; each
// accepted hand-over goes to `receiver`, and the list closes after one unless call.staysOpen.
void chooseProduct(app::ActionContext& ctx, const ChooserCall& call, HandoverReceiver receiver);

// "编辑类别": true with the chosen category's key and text; false when cancelled or when no
// category is selected.
bool selectCategory(data::Database& db, QWidget* parent, QString* key, QString* text);

// The price history window over rows of 日期 and 成交价格, with its caption and title.
void showPriceHistory(const QString& caption, const QString& title, data::ResultSet rows,
                      QWidget* parent);

}  // namespace basedata::ui
