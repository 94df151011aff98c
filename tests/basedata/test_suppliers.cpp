// Suppliers: the trimmed name check, duplicates on add and edit, and the deletion guard.
#include "basedata/suppliers.h"
#include "basedata_fixture.h"

using basedata::SupplierInput;

namespace {

// Fixture whose helpers create suppliers through the logic layer and read them back by code, so
// the tests can check what was actually stored.
class SupplierTest : public basedatatest::BaseDataTest {
  protected:
    // Starts from NewSupplierInput and sets only the name. A refused add is reported as a test
    // failure, but r.code is still returned to the caller.
    QString add(const QString& name) {
        SupplierInput in = basedata::NewSupplierInput(db);
        in.name = name;
        const auto r = basedata::AddSupplier(db, in);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.code;
    }
    SupplierInput stored(const QString& code) { return basedata::LoadSupplier(db, code); }
};

}  // namespace

TEST_F(SupplierTest, NameOfBlanksIsRefusedOnAddAndEdit) {
    // Both the empty name and a name of spaces only are refused, so the name is checked after
    // trimming. Each refusal also names the field that should take focus.
    for (const QString& name : {QString(""), QString("   ")}) {
        SupplierInput in = basedata::NewSupplierInput(db);
        in.name = name;
        const auto r = basedata::AddSupplier(db, in);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "供货商名称不能为空");
        EXPECT_EQ(r.focus, "供货商名称");
    }
    // Neither refused add wrote a row.
    EXPECT_EQ(count("select count(*) from ghsinfo"), 0);
    const QString code = add("晨光文具");
    SupplierInput in = stored(code);
    in.name = " ";
    EXPECT_EQ(basedata::EditSupplier(db, in).message, "供货商名称不能为空");
    // A refused edit leaves the stored name as it was.
    EXPECT_EQ(stored(code).name, "晨光文具");
}

TEST_F(SupplierTest, AddAllowsRepeatedNamesEditRefusesAnothersName) {
    const QString a = add(" 晨光文具 ");
    const QString b = add("晨光文具");
    // Codes are "GHS" plus six digits, counted up in the order of adding. A repeated name is still
    // accepted on add.
    EXPECT_EQ(a, "GHS000001");
    EXPECT_EQ(b, "GHS000002");
    const QString c = add("得力集团");
    // The name is stored trimmed, so " 晨光文具 " is kept as "晨光文具".
    EXPECT_EQ(stored(a).name, "晨光文具");

    // Only the telephone changes: the supplier's own name does not count as taken.
    SupplierInput in = stored(c);
    in.phone = " 0574-88 ";
    auto r = basedata::EditSupplier(db, in);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, "修改成功！");
    EXPECT_EQ(stored(c).phone, "0574-88");
    EXPECT_EQ(stored(c).name, "得力集团");

    // Renaming to the name that supplier a already has is refused, and nothing is written.
    in.name = "晨光文具";
    r = basedata::EditSupplier(db, in);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "此供货商已经输入，请检查！");
    EXPECT_EQ(stored(c).name, "得力集团");
}

TEST_F(SupplierTest, SupplierNamedBySalesLinesCannotBeDeleted) {
    const QString used = add("晨光文具");
    const QString idle = add("得力集团");
    addSale("CP000001", "KH000001", "ZY000001", used);
    EXPECT_EQ(basedata::CheckSupplierDeletion(db, used), "此供货商已经发生消费，不能删除！");
    EXPECT_FALSE(basedata::DeleteSupplier(db, used).ok);
    // A blank code is treated as having no record to delete.
    EXPECT_EQ(basedata::CheckSupplierDeletion(db, " "), "没有记录可供删除！");
    const auto r = basedata::DeleteSupplier(db, idle);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, "删除成功！");
    // Only the supplier named by a sales line remains.
    EXPECT_EQ(count("select count(*) from ghsinfo"), 1);
    EXPECT_EQ(basedata::DeleteSupplierQuestion(idle, "得力集团").caption,
              "询问：要删除此供货商吗？");
}
