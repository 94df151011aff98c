// The company details row: required name, one row kept, texts trimmed.
#include "app/company_details.h"
#include "support/test_db.h"

namespace {

// The database starts with no userunit row, as the last test relies on.
class CompanyDetailsTest : public testsupport::DbTest {};

// The name is trimmed before the required check, so three spaces count as empty; the refusal
// leaves the table untouched.
TEST_F(CompanyDetailsTest, EmptyName_IsRefusedAndNothingIsWritten) {
    EXPECT_EQ(app::SaveCompanyDetails(db, {"   ", "地址", "电话", "联系人"}), "请输入公司名称!");
    EXPECT_EQ(db.scalar("select count(*) from userunit").toLongLong(), 0);
}

// The second save overwrites the first rather than adding a row; each field is trimmed, and an
// empty phone is stored as empty.
TEST_F(CompanyDetailsTest, SavingTwice_KeepsOneRowWithTheLatestTrimmedValues) {
    EXPECT_EQ(app::SaveCompanyDetails(db, {" 翰墨文具店 ", "学府路 18 号", "0000-1", "张丽"}),
              "数据已保存.");
    EXPECT_EQ(app::SaveCompanyDetails(db, {"翰墨文具", " 新地址 ", "", "王强"}), "数据已保存.");
    EXPECT_EQ(db.scalar("select count(*) from userunit").toLongLong(), 1);
    const app::CompanyDetails read = app::ReadCompanyDetails(db);
    EXPECT_EQ(read.name, "翰墨文具");
    EXPECT_EQ(read.address, "新地址");
    EXPECT_EQ(read.phone, "");
    EXPECT_EQ(read.contact, "王强");
}

// With no row, every field comes back as an empty string instead of failing.
TEST_F(CompanyDetailsTest, NoRowYet_ReadsAsEmptyTexts) {
    const app::CompanyDetails read = app::ReadCompanyDetails(db);
    EXPECT_TRUE(read.name.isEmpty() && read.address.isEmpty() && read.phone.isEmpty() &&
                read.contact.isEmpty());
}

}  // namespace
