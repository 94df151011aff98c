// The delivery note's variables.
#include "sales/delivery_note.h"

#include "data/pinyin/amount_in_words.h"

namespace sales {

DeliveryNote MakeDeliveryNote(const DocumentView& view, const app::Session& session) {
    DeliveryNote note;
    note.lines = view.lines;
    // The total is the sum of the lines' 小计金额, e.g. 30.00 and 15.50 give 45.50. The amount in
    // words is made from that total.
    for (int r = 0; r < note.lines.rowCount(); ++r) note.total += note.lines.money(r, u"小计金额");
    // Every value comes straight from the view's fields as left by the user. 客户地址 carries the
    // customer's contact field.
    note.variables = {
        {QStringLiteral("日期"), ShortDateText(view.date)},
        {QStringLiteral("单据号"), view.number},
        {QStringLiteral("客户名称"), view.customerName},
        {QStringLiteral("客户地址"), view.customerContact},
        {QStringLiteral("客户电话"), view.customerPhone},
        {QStringLiteral("大写"), data::AmountInWords(note.total)},
        {QStringLiteral("经办人"), view.staffName},
        {QStringLiteral("本公司名称"), session.CompanyName},
        {QStringLiteral("本公司地址"), session.CompanyAddress},
        {QStringLiteral("本公司联系人"), session.CompanyContact},
        {QStringLiteral("本公司联系电话"), session.CompanyPhone},
        {QStringLiteral("备注"), view.remark},
    };
    return note;
}

}  // namespace sales
