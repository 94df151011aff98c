// Sample rows for the screen-kit tests: a few sales lines with codes, names, quantities, money.
#pragma once

#include "data/result_set.h"

namespace widgetstest {

using K = data::ResultSet::ColumnKind;

inline data::Money yuan(const char* text) {
    return *data::Money::parse(QString::fromUtf8(text));
}

// 编号, 名称, 数量, 金额, 备注 — one return line (negative quantity and amount), one null amount.
inline data::ResultSet salesLines() {
    data::ResultSet rs({"编号", "名称", "数量", "金额", "备注"},
                       {K::Text, K::Text, K::Integer, K::Money, K::Text});
    rs.appendRow({QString("CP000001"), QString("铅笔 HB"), qint64(12),
                  QVariant::fromValue(yuan("1234.5678")), QString("热销")});
    rs.appendRow({QString("CP000002"), QString("直尺"), qint64(-3),
                  QVariant::fromValue(yuan("-7.5")), QString("退货")});
    rs.appendRow({QString("CP000003"), QString("铅笔 2B"), qint64(40),
                  QVariant::fromValue(yuan("0.0001")), QVariant()});
    rs.appendRow({QString("CP000004"), QString("胶水"), qint64(5), QVariant(), QString("")});
    return rs;
}

}  // namespace widgetstest
