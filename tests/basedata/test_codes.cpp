// Record codes of the base data: the first code of each table and the one after the highest.
#include <functional>

#include "basedata/categories.h"
#include "basedata/customers.h"
#include "basedata/products.h"
#include "basedata/suppliers.h"
#include "basedata_fixture.h"
#include "users/staff.h"

namespace {

// One table of the base data: how to insert a bare row with a given code, how the next code is
// obtained, and the code prefix.
struct CodeCase {
    const char* what;
    // Inserts a row with the given code.
    std::function<void(data::Database&, const QString&)> insert;
    // The code the new form (or the add operation) gives.
    std::function<QString(data::Database&)> next;
    QString prefix;
};

class CodeTest : public basedatatest::BaseDataTest,
                 public ::testing::WithParamInterface<CodeCase> {};

}  // namespace

TEST_P(CodeTest, FirstCodeIsOneAndNextFollowsTheHighest) {
    const CodeCase& c = GetParam();
    // An empty table starts at prefix plus 000001. Inserting 000009 and then 000003 gives 000010
    // next. The code follows the highest code, not the last row inserted and not the row count,
    // which would give 000003.
    EXPECT_EQ(c.next(db), c.prefix + "000001");
    c.insert(db, c.prefix + "000009");
    c.insert(db, c.prefix + "000003");
    EXPECT_EQ(c.next(db), c.prefix + "000010");
}

INSTANTIATE_TEST_SUITE_P(
    BaseData, CodeTest,
    ::testing::Values(
        CodeCase{"product",
                 [](data::Database& db, const QString& code) {
                     // Only the code column is filled, since the next code depends on that column
                     // alone.
                     db.exec("insert into spinfo (bianhao) values (:b)", {{"b", code}});
                 },
                 [](data::Database& db) { return basedata::NewProductInput(db, "T000001").code; },
                 "CP"},
        CodeCase{"supplier",
                 [](data::Database& db, const QString& code) {
                     db.exec("insert into ghsinfo (编号) values (:b)", {{"b", code}});
                 },
                 [](data::Database& db) { return basedata::NewSupplierInput(db).code; }, "GHS"},
        CodeCase{"staff",
                 [](data::Database& db, const QString& code) {
                     db.exec("insert into zyinfo (编号) values (:b)", {{"b", code}});
                 },
                 [](data::Database& db) { return users::NewStaffInput(db).code; }, "ZY"},
        CodeCase{"category",
                 [](data::Database& db, const QString& code) {
                     db.exec("insert into sptype (CataID) values (:b)", {{"b", code}});
                 },
                 [](data::Database& db) {
                     const basedata::CategoryNodeChoice root{
                         basedata::CategoryNodeChoice::Kind::Root, {}, "全部产品"};
                     return basedata::AddCategory(db, root, "新类").code;
                 },
                 "T"}),
    [](const auto& info) { return std::string(info.param.what); });

// The customer form first makes sure the walk-in customer exists, so it takes the first code.
using CustomerCodeTest = basedatatest::BaseDataTest;

TEST_F(CustomerCodeTest, NewCustomerCodeComesAfterTheWalkInCustomer) {
    // NewCustomerInput creates 普通客户 as KH000001 with pinyin initials ptkh, so the first new code
    // is KH000002. After KH000041 is inserted, the next code is KH000042.
    EXPECT_EQ(basedata::NewCustomerInput(db).code, "KH000002");
    EXPECT_EQ(db.scalar("select 编号 from khinfo where 客户名称='普通客户'").toString(),
              "KH000001");
    EXPECT_EQ(db.scalar("select 客户名称拼音间码 from khinfo where 编号='KH000001'").toString(),
              "ptkh");
    db.exec("insert into khinfo (编号, 客户名称) values ('KH000041', '文华书店')");
    EXPECT_EQ(basedata::NewCustomerInput(db).code, "KH000042");
}
