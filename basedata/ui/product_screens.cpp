// The product catalogue screens' entry points.
#include "basedata/ui/product_screens.h"

#include "basedata/ui/category_dialogs.h"
#include "basedata/ui/price_history_window.h"
#include "basedata/ui/product_list_window.h"

namespace basedata::ui {

// Runs the product list modally in manage mode; the list lives on the stack, so it is gone when
// this returns.
void openProductList(app::ActionContext& ctx) {
    Tchanpin_frm list(ctx.db, ctx.home, ctx.parent);
    list.exec();
}

void chooseProduct(app::ActionContext& ctx, const ChooserCall& call, HandoverReceiver receiver) {
    Tchanpin_frm list(ctx.db, ctx.home, ctx.parent);
    // Choose mode has to be set before exec(), because exec() does not return until the list
    // closes.
    list.setChooseMode(call, std::move(receiver));
    list.exec();
}

bool selectCategory(data::Database& db, QWidget* parent, QString* key, QString* text) {
    TfrmSelectCatalog dialog(db, parent);
    // A cancelled dialog gives false and leaves key and text untouched; an accepted one gives
    // whatever chosen() reports.
    if (dialog.exec() != QDialog::Accepted) return false;
    return dialog.chosen(key, text);
}

void showPriceHistory(const QString& caption, const QString& title, data::ResultSet rows,
                      QWidget* parent) {
    // The rows are moved into the window, so the caller's copy is not used afterwards.
    Tlishijiage_frm window(caption, title, std::move(rows), parent);
    window.exec();
}

}  // namespace basedata::ui
