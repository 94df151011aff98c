// The movement list and the funds status: which movements a list shows (by account, by item or
// by kind, over all dates or a range) and the per-item totals.
#pragma once

#include <QDate>
#include <optional>

#include "data/database.h"

namespace finance {

// Both ends included.
struct Period {
    QDate from;
    QDate to;
};

// What a movement list is fixed to when it opens.
struct MovementScope {
    enum class Mode { Account, Item, Kind };
    Mode mode = Mode::Kind;
    QString key;  // the account code, the item code, or the kind ("收入" / "支出")
};

// Captions of the movement list and its report names.
inline const QString IncomeListCaption = QStringLiteral("本公司收入明细");
inline const QString ExpenseListCaption = QStringLiteral("本公司支出明细");
inline const QString MovementListCaption = QStringLiteral("本公司收入支出明细");
// The list's report templates (relative to the shop folder).
inline const QString IncomeListTemplate = QStringLiteral("rm/gongshi_sz_s_m.rmf");
inline const QString MovementListTemplate = QStringLiteral("rm/gongshi_sz_z_m.rmf");

// The movements in scope (收支编号, 收支项目名称, 发生日期, 发生金额, 经办职员, 摘要, 类别,
// 收支帐号名称), over all dates or a period. Movements whose handler, item or account no longer
// exists are left out.
data::ResultSet LoadMovements(data::Database& db, const MovementScope& scope,
                              const std::optional<Period>& period = std::nullopt);

// The funds status's kind nodes: the kinds in gongshizijin, one each.
QStringList LoadFundKinds(data::Database& db);

// The funds status (bianhao, 收支项目名称, 发生总金额): one row per item with the sum of its
// movements.
// On show: every item but the transfer item.
data::ResultSet LoadFundsOnShow(data::Database& db);
// A tree node picked (an empty kind: the root, which leaves the transfer item out; a kind: its
// movements, transfer rows included), or "查询" over a period (transfer rows included).
data::ResultSet LoadFunds(data::Database& db, const QString& kind,
                          const std::optional<Period>& period = std::nullopt);

}  // namespace finance
