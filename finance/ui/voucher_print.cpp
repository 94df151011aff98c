// Filling the voucher template.
#include "finance/ui/voucher_print.h"

#include "data/display_format.h"
#include "widgets/grid_column.h"

namespace finance::ui {

// The template is loaded from the shop folder before any object is looked up. Each named object
// then gets one field of the voucher, with the amount formatted as currency and its words shown
// alongside.
Tpri_in_out_frm::Tpri_in_out_frm(const QString& home, const Voucher& v, QWidget* parent)
    : report_(parent) {
    namespace o = voucher_objects;
    report_.Load(home + u'/' + VoucherTemplate);
    report_.setName(v.title);
    report_.FindObject(o::Company)->setText(v.company);
    report_.FindObject(o::Date)->setText(v.date);
    report_.FindObject(o::Number)->setText(v.number);
    report_.FindObject(o::Handler)->setText(v.handler);
    report_.FindObject(o::Item)->setText(v.item);
    report_.FindObject(o::Amount)->setText(data::formatMoney(v.amount, widgets::kCurrencyFormat));
    report_.FindObject(o::AmountInWords)->setText(v.amountInWords);
    report_.FindObject(o::Memo)->setText(v.memo);
}

}  // namespace finance::ui
