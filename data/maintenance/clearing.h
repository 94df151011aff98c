// Emptying the database: all of it, or the business records only, keeping the base data.
#pragma once

#include "data/database.h"

namespace data {

inline const QString ClearQuestionTitle = QStringLiteral("提示：要清空吗？");
inline const QString ClearAllQuestion = QStringLiteral(
    "真的要清空全部数据吗？, 如果清除则所有数据将丢失！！！，强烈建议清空前备份！！！！");
inline const QString KeepBaseDataQuestion = QStringLiteral(
    "真的要清空数据吗？, 如果清除则所有业务数据将丢失！！！，强烈建议清空前备份！！！！");
inline const QString ClearAllDoneText = QStringLiteral("全部数据已经清空。");
inline const QString KeepBaseDataDoneText =
    QStringLiteral("本系统仅存基本数据，其他数据已经全部删除。");

// The tables "清空全部数据" empties, in order. Permissions, alternative prices and the till's
// settings stay.
const QStringList& ClearAllTables();
// The tables "保留基本数据" empties, in order: every business record and the report scratch
// tables; products, customers, suppliers, staff, users and the company details stay.
const QStringList& BusinessTables();

// Empties every table of ClearAllTables() in one transaction (all of them or, on an error, none)
// and returns the message to show.
QString ClearAllData(Database& db);
// Empties BusinessTables(), sets every product's average price and stock to 0, in one
// transaction, and returns the message to show.
QString KeepBaseDataOnly(Database& db);

}  // namespace data
