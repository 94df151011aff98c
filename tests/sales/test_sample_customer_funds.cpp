// The practice shop's customer returns and customer money: the return list, the funds overview,
// the money movements and the refund list all have something to show, and the accounts are
// what the operations made of them.
#include <QDate>

#include "app/sample_shop.h"
#include "sales/customer_funds.h"
#include "sales/customer_return.h"
#include "support/test_db.h"

namespace {

class SampleCustomerFundsTest : public testsupport::DbTest {
  protected:
    qint64 count(const char* sql) { return db.scalar(QString::fromUtf8(sql)).toLongLong(); }
    QString code(const char* name) {
        return db
            .scalar("select 编号 from khinfo where 客户名称=:n", {{"n", QString::fromUtf8(name)}})
            .toString();
    }
};

TEST_F(SampleCustomerFundsTest, ReturnsPaymentsRefundsAndADebt) {
    app::FillSampleShop(db);

    // Returns: each with its payment record under its own number, none left unconfirmed.
    EXPECT_GE(sales::LoadCustomerReturnList(db).rowCount(), 5);
    EXPECT_EQ(count("select count(*) from xf where chanpinbianhao='产品编号'"), 0);
    EXPECT_EQ(count("select count(*) from xf x where luishuihao like 'KHTH%' and not exists "
                    "(select 1 from khjiaofei_m m where m.pingzhenghao=x.luishuihao and "
                    "m.zhaiyao='客户退货' and m.shijijine=x.xiaoshoudanjia*x.xiaoshoushuliang)"),
              0);

    // Refunds: each with its movement of the opposite sign under the same voucher.
    EXPECT_GE(sales::LoadRefundList(db).rowCount(), 1);
    EXPECT_EQ(count("select count(*) from tuixianjin t where not exists (select 1 from "
                    "khjiaofei_m m where m.pingzhenghao=t.pingzhenghao and "
                    "m.shijijine=-t.shijijine)"),
              0);

    // 陈先生 paid 300 in advance and had 100 back; his repairs were paid in cash.
    const QString chen = code("陈先生");
    const auto chenRow = sales::LoadFundsOverview(db, {{}, chen});
    ASSERT_EQ(chenRow.rowCount(), 1);
    EXPECT_EQ(chenRow.money(0, u"结余金额"), data::Money::fromYuan(200));
    EXPECT_EQ(chenRow.money(0, u"欠款金额"), data::Money());
    EXPECT_EQ(sales::LoadMoneyMovements(db, {false, {}, {}, {}, chen}).rowCount(),
              count("select count(*) from khjiaofei_m where kehubianhao=(select 编号 from khinfo "
                    "where 客户名称='陈先生')"));

    // The library owes what it took on account.
    const QString library = code("东城区图书馆");
    const auto libraryRow = sales::LoadFundsOverview(db, {{}, library});
    ASSERT_EQ(libraryRow.rowCount(), 1);
    const data::Money owed = db.query(
                                   "select sum(xiaoshoudanjia*xiaoshoushuliang) from xf where "
                                   "kehubianhao=:k and beizhu like '欠款结算::%'",
                                   {{"k", library}})
                                 .money(0, 0);
    EXPECT_GT(owed, data::Money());
    EXPECT_EQ(libraryRow.money(0, u"欠款金额"), owed);

    EXPECT_EQ(count("select count(*) from zhuangwu where jieyujine>0 and quankuanjine>0"), 0);
    EXPECT_EQ(count("select count(*) from zhuangwu where jieyujine=0 and quankuanjine=0"), 0);
    EXPECT_GE(sales::FundsCustomers(db).size(), 3);
}

}  // namespace
