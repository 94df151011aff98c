// Start-up rows: what a first start puts into an empty database, and that a second adds nothing.
#include <QFile>

#include "app/startup.h"
#include "support/test_db.h"
#include "users/passwords.h"

namespace {

// count() returns the first column of a one-value query as a number.
class StartupTest : public testsupport::DbTest {
  protected:
    qint64 count(const char* sql) { return db.scalar(QString::fromUtf8(sql)).toLongLong(); }
};

// On an empty database PrepareDefaultCustomer creates "普通客户" as KH000001 and stores both in the
// session.
TEST_F(StartupTest, FirstStartOnEmptyDatabase_CreatesBuiltInRowsAndAsksForCompany) {
    app::Session session;
    app::PrepareDefaultCustomer(db, session);
    EXPECT_EQ(session.DefaultCustomerName, "普通客户");
    EXPECT_EQ(session.DefaultCustomerCode, "KH000001");

    // An empty userunit is what makes the main window ask for the company details.
    EXPECT_FALSE(app::LoadCompanyDetails(db, session));
    EXPECT_TRUE(session.CompanyName.isEmpty());

    // Adds the administrator as 000001 with a hashed empty password, and the transfer item as
    // SZ000001.
    app::EnsureBuiltInRows(db);
    const data::ResultSet admin = db.query("select * from users where mingc='系统管理员'");
    ASSERT_EQ(admin.rowCount(), 1);
    EXPECT_EQ(admin.text(0, u"bianhao"), "000001");
    EXPECT_TRUE(users::VerifyPassword(admin.text(0, u"pw"), QString()));
    EXPECT_TRUE(app::AdministratorPasswordIsEmpty(db));
    EXPECT_EQ(db.scalar("select bianhao from item where itemname='公司帐号之间划转'").toString(),
              "SZ000001");
}

// Running both steps a second time leaves each table with one row, and the default customer keeps
// its code.
TEST_F(StartupTest, SecondStart_AddsNothingAndReadsTheCompany) {
    app::Session session;
    app::PrepareDefaultCustomer(db, session);
    app::EnsureBuiltInRows(db);
    db.exec(
        "insert into userunit (userunitname, Address, Phone, Contact) "
        "values ('翰墨文具店', '学府路 18 号', '0000-1', '张丽')");

    app::Session again;
    app::PrepareDefaultCustomer(db, again);
    app::EnsureBuiltInRows(db);
    ASSERT_TRUE(app::LoadCompanyDetails(db, again));
    EXPECT_EQ(again.CompanyName, "翰墨文具店");
    EXPECT_EQ(again.CompanyAddress, "学府路 18 号");
    EXPECT_EQ(again.CompanyPhone, "0000-1");
    EXPECT_EQ(again.CompanyContact, "张丽");
    EXPECT_EQ(again.DefaultCustomerCode, session.DefaultCustomerCode);
    EXPECT_EQ(count("select count(*) from khinfo"), 1);
    EXPECT_EQ(count("select count(*) from users"), 1);
    EXPECT_EQ(count("select count(*) from item"), 1);
}

// Empty accounts are removed: KH000007 has both amounts zero and goes, while KH000008 has 12.5 in
// quankuanjine and stays.
TEST_F(StartupTest, DefaultCustomerStep_RemovesEmptyAccountsOnly) {
    db.exec(
        "insert into zhuangwu (unitbianhao, jieyujine, quankuanjine, leibie) "
        "values ('KH000007', 0, 0, '客户')");
    db.exec(
        "insert into zhuangwu (unitbianhao, jieyujine, quankuanjine, leibie) "
        "values ('KH000008', 0, 12.5, '客户')");
    app::Session session;
    app::PrepareDefaultCustomer(db, session);
    EXPECT_EQ(count("select count(*) from zhuangwu"), 1);
    EXPECT_EQ(db.scalar("select unitbianhao from zhuangwu").toString(), "KH000008");
}

TEST_F(StartupTest, AdministratorWithPassword_IsNotRemindedToSetOne) {
    app::EnsureBuiltInRows(db);
    db.exec("update users set pw=:pw where mingc='系统管理员'",
            {{"pw", users::HashPassword(QStringLiteral("s3cret"))}});
    EXPECT_FALSE(app::AdministratorPasswordIsEmpty(db));
}

// A plain-text password stored in an older file is replaced by a hash when the file is reopened,
// and the hash still verifies "abc".
TEST_F(StartupTest, OpeningAnOlderFile_HashesItsPlainTextPasswords) {
    db.exec("insert into users (bianhao,mingc,pw,leibie) values ('ZY000001','','abc','普通职员')");
    const QString path = db.path();
    db.close();

    app::OpenWorkingDatabase(db, path);
    const QString stored = db.scalar("select pw from users where bianhao='ZY000001'").toString();
    EXPECT_TRUE(users::IsPasswordHash(stored));
    EXPECT_TRUE(users::VerifyPassword(stored, QStringLiteral("abc")));
}

// The file is created, under a folder that does not exist yet, together with the schema's tables.
TEST_F(StartupTest, OpenWorkingDatabase_CreatesAMissingFileWithTheSchema) {
    data::Database fresh;
    const QString path = pathIn("new/data.db");
    app::OpenWorkingDatabase(fresh, path);
    EXPECT_TRUE(fresh.hasTable("spinfo"));
    EXPECT_TRUE(fresh.hasTable("Promise"));
    EXPECT_TRUE(QFile::exists(path));
}

}  // namespace
