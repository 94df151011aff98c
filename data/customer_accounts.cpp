// Customer account services over zhuangwu and khinfo.
#include "data/customer_accounts.h"

#include "data/codes.h"

namespace data {

// Only the first zhuangwu row of the customer is read. With no row, or when either amount is 0 or
// below, nothing changes. Otherwise the smaller amount comes off both: balance 100 and debt 30
// give 70 and 0, balance 30 and debt 100 give 0 and 70, and equal amounts give 0 and 0.
void NetCustomerAccount(Database& db, const QString& customerCode) {
    const ResultSet rs =
        db.query(QStringLiteral("select * from zhuangwu where unitbianhao=:unitbianhao"),
                 {{"unitbianhao", customerCode}});
    if (rs.isEmpty()) return;
    const Money balance = rs.money(0, u"jieyujine");
    const Money debt = rs.money(0, u"quankuanjine");
    if (balance <= Money() || debt <= Money()) return;
    const Money left = balance - debt;
    // Every row with this unitbianhao is rewritten, and leibie is set to the literal shown
    // whatever it held before.
    db.exec(QStringLiteral("update zhuangwu set jieyujine=:jieyujine,quankuanjine=:quankuanjine,"
                           "leibie=:leibie where unitbianhao=:unitbianhao"),
            {{"jieyujine", left > Money() ? left : Money()},
             {"quankuanjine", left < Money() ? -left : Money()},
             {"leibie", "客户"},
             {"unitbianhao", customerCode}});
}

void ClearEmptyAccounts(Database& db) {
    // All empty rows go at once: an empty account means nothing, whoever it belonged to.
    db.exec(QStringLiteral("delete * from zhuangwu where jieyujine=:jieyujine and "
                           "quankuanjine=:quankuanjine"),
            {{"jieyujine", Money()}, {"quankuanjine", Money()}});
}

QString EnsureDefaultCustomer(Database& db) {
    const QVariant code = db.scalar(QStringLiteral("select 编号 from khinfo where 客户名称=:mc"),
                                    {{"mc", DefaultCustomerName}});
    if (!code.isNull()) return code.toString();
    // The code is computed and inserted in one transaction, and an outermost begin takes the write
    // lock at once, so no other connection can take the same code in between. If the insert
    // throws, tx rolls back as it leaves scope.
    Transaction tx(db);
    const QString bianhao =
        NextCode(db, QStringLiteral("编号"), QStringLiteral("khinfo"), QStringLiteral("KH"));
    db.exec(QStringLiteral("insert into khinfo (编号,客户名称,客户名称拼音间码,联系电话,手机号码,"
                           "其他联系方式,备注) values (:bianhao,:mc,:py,:lxdh,:sjhm,:qtlxfs,:bz)"),
            {{"bianhao", bianhao},
             {"mc", DefaultCustomerName},
             {"py", "ptkh"},
             {"lxdh", ""},
             {"sjhm", ""},
             {"qtlxfs", ""},
             {"bz", ""}});
    tx.commit();
    return bianhao;
}

}  // namespace data
