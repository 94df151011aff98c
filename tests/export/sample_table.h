// A small grid for the export tests: Chinese titles, texts that need quoting, numbers, money.
#pragma once

#include "data/export/export_table.h"

namespace exporttest {

inline data::ExportTable sampleTable() {
    using data::ExportCell;
    using data::Money;
    data::ExportTable t;
    t.columns = {{"编号", false}, {"名称", false}, {"数量", true}, {"金额", true}};
    t.rows.push_back({ExportCell::ofText("CP000001"), ExportCell::ofText("铅笔, \"HB\""),
                      ExportCell::ofInteger(12), ExportCell::ofMoney(Money::fromUnits(123450))});
    t.rows.push_back({ExportCell::ofText("CP000002"), ExportCell::ofText("<b>尺子</b> & 胶水"),
                      ExportCell{}, ExportCell::ofMoney(Money::fromUnits(-25000))});
    t.rows.push_back({ExportCell::ofText("CP000003"), ExportCell::ofText("两行\r\n备注\t{x}\\"),
                      ExportCell::ofInteger(-3), ExportCell{}});
    return t;
}

}  // namespace exporttest
