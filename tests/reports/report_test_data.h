// Shared helpers of the report tests: result sets shaped like the screens' queries.
#pragma once

#include <QDir>
#include <QString>

#include "data/money.h"
#include "data/result_set.h"

namespace reporttest {

using Kind = data::ResultSet::ColumnKind;

// The folder of the shipped templates in the source tree.
inline QString sourceTemplateFolder() {
    return QDir(QStringLiteral(INKSTONE_TEST_DATA))
        .absoluteFilePath(QStringLiteral("../../resources/rm"));
}

// Rows like the sales list's: number, date, customer, quantity, amounts, staff.
inline data::ResultSet salesRows(int count) {
    data::ResultSet rows(
        {"流水号", "日期", "客户名称", "总数量", "总金额", "本单实收金额", "经办职员", "备注"},
        {Kind::Text, Kind::Date, Kind::Text, Kind::Integer, Kind::Money, Kind::Money, Kind::Text,
         Kind::Text});
    for (int i = 1; i <= count; ++i) {
        rows.appendRow({QStringLiteral("SF240305%1").arg(i, 6, 10, QLatin1Char('0')),
                        QStringLiteral("2024-03-05"), QStringLiteral("文具店客户%1").arg(i),
                        qint64(i), QVariant::fromValue(data::Money::fromUnits(12345 * i)),
                        QVariant::fromValue(data::Money::fromUnits(10000 * i)),
                        QStringLiteral("张三"), QStringLiteral("pos结算")});
    }
    return rows;
}

}  // namespace reporttest
