// The practice shop: products with unique, valid barcodes in the category tree, and staff who
// can log in with the passwords the help page gives.
#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>
#include <memory>

#include "app/sample_shop.h"
#include "pos/pos_history.h"
#include "users/login.h"

namespace {

// Check digit computed the way the GS1 standard states it: from the right, weights 3 and 1.
bool validEan13(const QString& code) {
    // The length must be exactly 13.
    if (code.size() != 13) return false;
    int sum = 0;
    // Walks the twelve data digits from the right, with weights 3, 1, 3, …; 4 - weight flips
    // between 3 and 1. A non-digit among them fails at once.
    for (int i = 11, weight = 3; i >= 0; --i, weight = 4 - weight) {
        if (!code[i].isDigit()) return false;
        sum += code[i].digitValue() * weight;
    }
    // The check digit brings the sum up to a multiple of ten: a sum of 37 needs 3, and a sum of 40
    // needs 0, hence the outer % 10. A non-digit last character gives digitValue() -1 and never
    // matches.
    return code[12].digitValue() == (10 - sum % 10) % 10;
}

class SampleShopTest : public ::testing::Test {
  protected:
    // The practice database is built once and shared by every test in the suite.
    static void SetUpTestSuite() {
        dir_ = std::make_unique<QTemporaryDir>();
        app::CreateSampleDatabase(dir_->filePath("SampleData.db"));
    }
    static void TearDownTestSuite() { dir_.reset(); }
    void SetUp() override { db.open(dir_->filePath("SampleData.db")); }

    data::Database db;
    static std::unique_ptr<QTemporaryDir> dir_;
};
std::unique_ptr<QTemporaryDir> SampleShopTest::dir_;

TEST_F(SampleShopTest, Products_HaveUniqueValidBarcodesPricesAndKnownCategories) {
    const data::ResultSet rs = db.query(
        "select s.bianhao, s.tiaoxingma, s.cankaoshoujia, s.jinjia, s.pinyin, t.CataName "
        "from spinfo s left join sptype t on s.pbianhao = t.CataID");
    ASSERT_GE(rs.rowCount(), 20);
    QSet<QString> barcodes;
    for (int r = 0; r < rs.rowCount(); ++r) {
        SCOPED_TRACE(rs.text(r, 0).toStdString());
        const QString barcode = rs.text(r, u"tiaoxingma");
        EXPECT_TRUE(validEan13(barcode)) << barcode.toStdString();
        EXPECT_FALSE(barcodes.contains(barcode));
        barcodes.insert(barcode);
        // The selling price must exceed the cost price for every product.
        EXPECT_GT(rs.money(r, u"cankaoshoujia"), rs.money(r, u"jinjia"));
        EXPECT_FALSE(rs.text(r, u"pinyin").isEmpty());
        EXPECT_FALSE(rs.isNull(r, u"CataName"));
    }
    // Both stock warnings have something to show.
    EXPECT_GT(db.scalar("select count(*) from spinfo where kucun < bottom2").toLongLong(), 0);
    EXPECT_GT(db.scalar("select count(*) from spinfo where kucun > top2").toLongLong(), 0);
}

// Staff without a login are left out of the names; each listed login is refused with a wrong
// password and then accepted with the right one on the same LoginAttempts object.
TEST_F(SampleShopTest, StaffWithLogins_CanLogInWithTheirPasswords) {
    const QStringList names = users::LoginNames(db);
    EXPECT_FALSE(names.contains("刘洋"));  // staff without a login are not offered
    for (const app::SampleLogin& login : app::SampleLogins) {
        SCOPED_TRACE(login.name);
        EXPECT_TRUE(names.contains(QString::fromUtf8(login.name)));
        app::Session session;
        users::LoginAttempts attempts;
        EXPECT_EQ(attempts.attempt(db, session, login.name, "wrong").status,
                  users::LoginStatus::Refused);
        EXPECT_EQ(attempts.attempt(db, session, login.name, login.password).status,
                  users::LoginStatus::LoggedIn);
        EXPECT_EQ(session.CurrentUserCategory, QString::fromUtf8(login.category));
    }
}

// What each user may do comes from the permission items loaded at login: the clerk can sell but
// not buy, while the manager can do both.
TEST_F(SampleShopTest, ClerksSellButDoNotBuy_TheManagerDoesBoth) {
    app::Session clerk;
    users::LoginAttempts a;
    ASSERT_EQ(a.attempt(db, clerk, "王强", "2222").status, users::LoginStatus::LoggedIn);
    EXPECT_TRUE(clerk.HasPermission("客户销售单据"));
    EXPECT_TRUE(clerk.HasPermission("pos销售"));
    EXPECT_FALSE(clerk.HasPermission("公司进货单据"));

    app::Session manager;
    users::LoginAttempts b;
    ASSERT_EQ(b.attempt(db, manager, "张丽", "1111").status, users::LoginStatus::LoggedIn);
    EXPECT_TRUE(manager.HasPermission("公司进货单据"));
    EXPECT_TRUE(manager.HasPermission("毛利统计"));
}

// The start-up rows a first start would add are already present, along with the practice company
// and at least one till customer.
TEST_F(SampleShopTest, HoldsTheStartUpRowsAndTheCompany) {
    EXPECT_EQ(db.scalar("select count(*) from khinfo where 客户名称='普通客户'").toLongLong(), 1);
    EXPECT_EQ(db.scalar("select count(*) from users where mingc='系统管理员'").toLongLong(), 1);
    EXPECT_EQ(db.scalar("select count(*) from item where itemname='公司帐号之间划转'").toLongLong(),
              1);
    EXPECT_EQ(db.scalar("select userunitname from userunit").toString(), "翰墨文具店（演示）");
    EXPECT_GT(db.scalar("select count(*) from PosCustomer").toLongLong(), 0);
}

// Four weeks of till sales in groups, returns among them, the commission paid on pens, inks and
// paints; the history of a day adds up to that day's till rows.
TEST_F(SampleShopTest, TillSalesOfThePastWeeks_InGroupsWithReturnsAndCommission) {
    const auto count = [this](const char* sql) {
        return db.scalar(QString::fromUtf8(sql)).toLongLong();
    };
    const QDate today = QDate::currentDate();
    // Dates are relative to the current day: the oldest till sale falls exactly 27 days back, and
    // at least 25 of those 28 days have sales.
    EXPECT_GE(count("select count(distinct riqi) from xf where beizhu = 'pos结算'"), 25);
    EXPECT_EQ(db.scalar("select min(riqi) from xf where beizhu = 'pos结算'").toDate(),
              today.addDays(-27));
    EXPECT_GT(count("select count(distinct posGroupID) from xf where beizhu = 'pos结算'"), 2);
    // Every till row carries both a group and a bdss value.
    EXPECT_EQ(count("select count(*) from xf where beizhu = 'pos结算' and (posGroupID is null or "
                    "bdss is null)"),
              0);
    // Rows with a negative quantity are returns; they must occur in more than three receipt
    // numbers.
    EXPECT_GT(count("select count(distinct luishuihao) from xf where beizhu = 'pos结算' and "
                    "xiaoshoushuliang < 0"),
              3);
    EXPECT_GT(count("select count(*) from xf where beizhu = 'pos结算' and posDiscount > 0"), 20);
    EXPECT_EQ(count("select count(*) from spinfo where kucun < 0"), 0);
    // There are exactly three PosInvoice rows in posSetting.
    EXPECT_EQ(count("select count(*) from posSetting where CataType = 'PosInvoice'"), 3);

    // Three days back is well inside the sales range. The day's total by group must equal the sum
    // of that day's till rows, so no row is dropped or counted twice by the grouping.
    const QDate day = today.addDays(-3);
    const data::ResultSet byGroup = pos::PosHistory(db, pos::HistoryGrouping::ByGroup, day);
    ASSERT_GT(byGroup.rowCount(), 0);
    const pos::HistoryTotals totals = pos::PosHistoryTotals(byGroup);
    EXPECT_EQ(totals.amount,
              db.query("select sum(xiaojijine) from xf where beizhu = 'pos结算' and riqi = :d",
                       {{"d", day}})
                  .money(0, 0));
}

}  // namespace
