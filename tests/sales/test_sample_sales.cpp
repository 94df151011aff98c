// The practice shop's year of sales: every kind of document, all of them settled.
#include <QDate>

#include "app/sample_shop.h"
#include "sales/sales_list.h"
#include "support/test_db.h"

namespace {

class SampleSalesTest : public testsupport::DbTest {
  protected:
    qint64 count(const char* sql) { return db.scalar(QString::fromUtf8(sql)).toLongLong(); }
};

}  // namespace

TEST_F(SampleSalesTest, AYearOfEveryKindOfDocument_AllSettled) {
    app::FillSampleShop(db);
    const QDate today = QDate::currentDate();
    const QDate first =
        QDate::fromString(db.scalar("select min(riqi) from xf").toString(), Qt::ISODate);
    const QDate last =
        QDate::fromString(db.scalar("select max(riqi) from xf").toString(), Qt::ISODate);
    EXPECT_LE(today.addDays(-364).daysTo(first), 7);
    EXPECT_LE(last.daysTo(today), 7);

    EXPECT_GT(count("select count(distinct luishuihao) from xf where beizhu like '全款结算::%'"),
              100);
    EXPECT_GT(count("select count(distinct luishuihao) from xf where beizhu like '优惠结算::%'"),
              10);
    EXPECT_GT(count("select count(distinct luishuihao) from xf where beizhu like '欠款结算::%'"),
              10);
    EXPECT_GT(
        count("select count(distinct luishuihao) from xf where beizhu like '%;;冲减结余金额%'"), 5);
    EXPECT_GT(count("select count(distinct luishuihao) from xf where weixiufei>0 and "
                    "chanpinbianhao is not null"),
              3);
    EXPECT_GT(count("select count(*) from xf where weixiufei>0 and chanpinbianhao is null"), 3);

    // Nothing is left open, every document but the till's has its payment record, and the
    // settled debts of the schools left their accounts empty or nearly so.
    EXPECT_EQ(count("select count(*) from xf where riqi is null"), 0);
    EXPECT_EQ(
        count("select count(*) from (select distinct luishuihao from xf where luishuihao like "
              "'SF%' and beizhu <> 'pos结算') as d where not "
              "exists (select 1 from khjiaofei_m where zhaiyao like '单据号' || "
              "d.luishuihao || '%')"),
        0);
    EXPECT_EQ(count("select count(*) from zhuangwu where jieyujine>0 and quankuanjine>0"), 0);
    EXPECT_GT(sales::LoadSalesList(db, false, sales::ListRange::All).rowCount(), 150);
    EXPECT_GT(sales::LoadSalesList(db, true, sales::ListRange::All).rowCount(), 6);
}
