// The supplier screens beyond the shared path: names of blanks and another supplier's name.
#include "basedata/suppliers.h"
#include "basedata/ui/supplier_screens.h"
#include "contacts_fixture.h"

using namespace contactstest;

namespace {

using SupplierScreens = ContactsTest;

// Only the name differs from the defaults NewSupplierInput gives; the returned code is the one
// AddSupplier assigned.
QString addSupplier(data::Database& db, const QString& name) {
    basedata::SupplierInput in = basedata::NewSupplierInput(db);
    in.name = name;
    return basedata::AddSupplier(db, in).code;
}

}  // namespace

// One form is saved three times in turn: a name of spaces is refused, another supplier's name is
// refused, and the supplier's own name with a new phone number is accepted.
TEST_F(SupplierScreens, RenamingToAnotherSuppliersNameOrToBlanksIsRefused) {
    addSupplier(db, "墨香纸业");
    addSupplier(db, "文一笔庄");
    basedata::ui::Tghs_frm list(db);
    list.show();
    EXPECT_EQ(list.windowTitle(), "供货商资料");
    // The first two footer cells hold the row count, here 2 for the two suppliers added, and the
    // 合计 label.
    EXPECT_EQ(list.grid()->footerTexts().mid(0, 2), (QStringList{"2", "合计："}));

    QString blank, taken, kept;
    // The handler runs when 修改 opens the record form below, so the three saves happen inside
    // clickTool.
    answerNextForm([&](RecordForm* form) {
        EXPECT_EQ(form->windowTitle(), "供货商资料");
        form->setText("供货商名称", "   ");
        saveForm(form, &blank);
        form->setText("供货商名称", "墨香纸业");
        saveForm(form, &taken);
        form->setText("供货商名称", "文一笔庄");
        form->setText("手机号码", "13900000000");
        saveForm(form, &kept);
    });
    // 文一笔庄 is the row being edited, which is why saving it under its own name is not treated as a
    // clash.
    list.grid()->setCurrentRow(shownColumn(list, "供货商名称").indexOf("文一笔庄"));
    clickTool(list, "  修改  ");
    EXPECT_EQ(blank, "供货商名称不能为空");
    EXPECT_EQ(taken, "此供货商已经输入，请检查！");
    EXPECT_EQ(kept, "修改成功！");
    // After the two refused renames the list still shows both names unchanged.
    EXPECT_EQ(shownColumn(list, "供货商名称"), (QStringList{"墨香纸业", "文一笔庄"}));
    EXPECT_EQ(currentValue(list, "手机号码"), "13900000000");
}
