// The delivery note printed from the document view: the template's variables and its lines.
#pragma once

#include <vector>

#include "sales/sales_list.h"
#include "session/session.h"

namespace sales {

// Relative to the shop folder.
inline const QString DeliveryNoteTemplate = QStringLiteral("rm/提货单.fr3");

struct DeliveryNote {
    // 日期, 单据号, 客户名称, 客户地址, 客户电话, 大写, 经办人, 本公司名称, 本公司地址,
    // 本公司联系人, 本公司联系电话, 备注.
    std::vector<ReportValue> variables;
    data::ResultSet lines;  // the view's lines, the template's dataset
    data::Money total;      // sum of 小计金额; the labour fee is not part of it
};

// The note of the view as the user left its fields (they may have been edited); the amount in
// words is that of the lines' total.
DeliveryNote MakeDeliveryNote(const DocumentView& view, const app::Session& session);

}  // namespace sales
