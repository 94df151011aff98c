// The statements of the movement list and the funds status.
#include "finance/movement_list.h"

#include "data/sql_text.h"
#include "finance/items.h"

namespace finance {

namespace {

// Joins each movement to its item, its handler (zyinfo) and its account; the aliases are the
// captions the list shows, and 发生金额 is the column asMoney later marks as money.
const QString MovementSelect = QStringLiteral(
    "select gongshizijin.bianhao as 收支编号,item.itemname as 收支项目名称,gongshizijin.riqi as "
    "发生日期,gongshizijin.jine as 发生金额,zyinfo.姓名 as 经办职员,gongshizijin.zhaiyao as "
    "摘要,gongshizijin.leibie as 类别,zhanghao.itemname as 收支帐号名称 "
    "from gongshizijin,item,zyinfo,zhanghao ");

// Appended after a scope's own conditions, so it starts with "and"; its two parameters are bound
// by addPeriod.
const QString RangeTail =
    QStringLiteral(" and gongshizijin.riqi between (:begindate) and (:enddate)");

// Account and Kind append RangeTail when ranged, while Item spells out the same conditions in
// another order. So each clause binds :bianhao or :leibie, plus both dates only when ranged.
QString movementWhere(const MovementScope& scope, bool ranged) {
    switch (scope.mode) {
        // Here :bianhao is matched against zhanghao.bianhao, so the key is an account code.
        case MovementScope::Mode::Account:
            return QStringLiteral(
                       "where zyinfo.编号=gongshizijin.jingbanrenbianhao and "
                       "item.bianhao=gongshizijin.itemnamebianhao and zhanghao.bianhao=:bianhao "
                       "and zhanghao.bianhao=gongshizijin.zhanghaobianhao") +
                   (ranged ? RangeTail : QString());
        case MovementScope::Mode::Item:
            if (ranged)
                return QStringLiteral(
                    "where zyinfo.编号=gongshizijin.jingbanrenbianhao and "
                    "item.bianhao=gongshizijin.itemnamebianhao and "
                    "zhanghao.bianhao=gongshizijin.zhanghaobianhao and item.bianhao=:bianhao and "
                    "gongshizijin.riqi between (:begindate) and (:enddate)");
            return QStringLiteral(
                "where zyinfo.编号=gongshizijin.jingbanrenbianhao and "
                "item.bianhao=gongshizijin.itemnamebianhao and item.bianhao=:bianhao and "
                "zhanghao.bianhao=gongshizijin.zhanghaobianhao");
        case MovementScope::Mode::Kind:
            return QStringLiteral(
                       "where zyinfo.编号=gongshizijin.jingbanrenbianhao and "
                       "item.bianhao=gongshizijin.itemnamebianhao and "
                       "gongshizijin.leibie=:leibie and "
                       "zhanghao.bianhao=gongshizijin.zhanghaobianhao") +
                   (ranged ? RangeTail : QString());
    }
    return {};
}

// Without a period nothing is bound, which matches the unranged clause. With one, both ends are
// bound, and between includes them.
void addPeriod(data::Params& params, const std::optional<Period>& period) {
    if (!period) return;
    params.push_back({"begindate", period->from});
    params.push_back({"enddate", period->to});
}

// Groups by code and name together so the name can be selected beside the per-item sum.
const QString FundsSelect = QStringLiteral(
    "select item.bianhao,item.itemname as 收支项目名称,sum(gongshizijin.jine) as 发生总金额 ");
const QString FundsGroup = QStringLiteral(" group by item.bianhao,item.itemname");
// Unlike the from clause of LoadFundsOnShow, this one also joins zyinfo, so movements whose
// handler no longer exists are left out of these sums.
const QString FundsJoin = QStringLiteral(
    "from gongshizijin,zyinfo,item where  zyinfo.编号=gongshizijin.jingbanrenbianhao and "
    "item.bianhao=gongshizijin.itemnamebianhao");

// Sums read back as exact money.
data::ResultSet asMoney(data::ResultSet rows, const QString& column) {
    // A missing column gives a negative index, and the rows come back unmarked.
    const int c = rows.columnIndex(column);
    if (c >= 0) rows.setColumnKind(c, data::ResultSet::ColumnKind::Money);
    return rows;
}

}  // namespace

data::ResultSet LoadMovements(data::Database& db, const MovementScope& scope,
                              const std::optional<Period>& period) {
    data::Params params;
    // Kind scope binds the kind text to :leibie; the other two bind the code to :bianhao, the name
    // their clauses use.
    if (scope.mode == MovementScope::Mode::Kind)
        params.push_back({"leibie", scope.key});
    else
        params.push_back({"bianhao", scope.key});
    addPeriod(params, period);
    // Whether a period is present, not its dates, picks the ranged clause, so the bound parameters
    // and the clause always agree.
    return asMoney(db.query(MovementSelect + movementWhere(scope, period.has_value()), params),
                   QStringLiteral("发生金额"));
}

QStringList LoadFundKinds(data::Database& db) {
    return data::ColumnValueList(db, QStringLiteral("gongshizijin.leibie"),
                                 QStringLiteral("gongshizijin"), {}, true);
}

data::ResultSet LoadFundsOnShow(data::Database& db) {
    // Binds the transfer item's name to leave its rows out. With no zyinfo join here, a movement
    // is summed whatever its handler.
    return asMoney(db.query(FundsSelect +
                                QStringLiteral("from gongshizijin,item  where   "
                                               "item.bianhao=gongshizijin.itemnamebianhao and "
                                               "item.itemname <>:transferitem") +
                                FundsGroup,
                            {{"transferitem", TransferItemName}}),
                   QStringLiteral("发生总金额"));
}

data::ResultSet LoadFunds(data::Database& db, const QString& kind,
                          const std::optional<Period>& period) {
    QString where = FundsJoin;
    data::Params params;
    // With a period the transfer item is never excluded, even at the root. Without a period only
    // the root (empty kind) excludes it. Example: kind "支出" over a period binds :begindate,
    // :enddate and :leibie.
    if (period) {
        where += QStringLiteral(" and gongshizijin.riqi between (:begindate) and (:enddate)");
        addPeriod(params, period);
    } else if (kind.isEmpty()) {
        where += QStringLiteral(" and item.itemname <>:transferitem");
        params.push_back({"transferitem", TransferItemName});
    }
    // Applies with or without a period, so a kind node queried over a range is narrowed to that
    // kind.
    if (!kind.isEmpty()) {
        where += QStringLiteral(" and gongshizijin.leibie=:leibie");
        params.push_back({"leibie", kind});
    }
    return asMoney(db.query(FundsSelect + where + FundsGroup, params),
                   QStringLiteral("发生总金额"));
}

}  // namespace finance
