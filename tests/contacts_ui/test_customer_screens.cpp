// The customer screens beyond the shared path: the walk-in customer, the entries that open
// other screens, the chooser's hand-over and printing.
#include <QPushButton>
#include <QToolBar>

#include "app/actions.h"
#include "basedata/customers.h"
#include "basedata/ui/contact_screens.h"
#include "basedata/ui/customer_screens.h"
#include "contacts_fixture.h"
#include "data/customer_accounts.h"

using namespace contactstest;
using basedata::ui::Tfind_kh_frm;
using basedata::ui::Tkehu_frm;
using testsupport::answerNextMessage;

namespace {

// Fixture that adds customers through the logic layer and finds buttons by their text. The session
// is default-constructed.
class CustomerScreens : public ContactsTest {
  protected:
    QString addCustomer(const QString& name, const QString& phone = {}, const QString& other = {}) {
        basedata::CustomerInput in = basedata::NewCustomerInput(db);
        in.name = name;
        in.phone = phone;
        in.other = other;
        return basedata::AddCustomer(db, in).code;
    }
    // Returns the first push button with exactly this text, or nullptr.
    QPushButton* button(QWidget* w, const QString& text) {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    app::Session session;
};

}  // namespace

TEST_F(CustomerScreens, WalkInCustomerIsNeverListedAndTheNewDialogRestoresIt) {
    addCustomer("王文具");
    // The walk-in customer is removed before the list opens. Opening the new dialog restores it,
    // even though the dialog is cancelled. The list still shows only 王文具.
    db.exec("delete from khinfo where 客户名称='普通客户'");
    Tkehu_frm list(db, session, dir.path());
    list.show();
    answerNextForm([](RecordForm* form) { form->cancelButton()->click(); });
    clickTool(list, "  新增  ");
    EXPECT_EQ(db.scalar("select count(*) from khinfo where 客户名称='普通客户'").toInt(), 1);
    EXPECT_EQ(shownColumn(list, "客户名称"), QStringList{"王文具"});
}

TEST_F(CustomerScreens, MenuEntriesOpenTheirScreensForTheCurrentCustomer) {
    const QString code = addCustomer("王文具");
    Tkehu_frm list(db, session, dir.path());
    list.show();
    QStringList texts;
    for (QAction* a : list.grid()->contextMenu()->actions()) texts << a->text();
    // The empty text is the menu's separator.
    EXPECT_EQ(texts, (QStringList{"打开过虑栏", "关闭过虑栏", "", "查看销售明细", "客户收支情况"}));

    QString shown;
    answerNextMessage(&shown);
    menuEntry(list, "查看销售明细")->trigger();
    // The sales-detail entry only shows the not-available message.
    EXPECT_EQ(shown, app::NotAvailableText("查看销售明细"));

    QString opened;
    // The opener is replaced by a lambda that records the code and name, so no statement screen
    // opens during the test.
    list.setStatementOpener(
        [&](const QString& c, const QString& name) { opened = c + "/" + name; });
    menuEntry(list, "客户收支情况")->trigger();
    EXPECT_EQ(opened, code + "/王文具");
}

TEST_F(CustomerScreens, ChooserListsTheWalkInCustomerAddsAndHandsOverTheCallsFields) {
    // Unlike the customer list, the chooser lists the walk-in customer. EnsureDefaultCustomer
    // makes sure it exists.
    data::EnsureDefaultCustomer(db);
    addCustomer("王文具");
    const auto call = basedata::MakeChooserCall(basedata::ChooserList::Customers,
                                                basedata::ChooserOpener::SalesDocument);
    ASSERT_TRUE(call);
    std::vector<basedata::Handover> received;
    Tfind_kh_frm chooser(db, *call, [&](const basedata::Handover& h) { received.push_back(h); });
    chooser.show();
    EXPECT_EQ(chooser.windowTitle(), "选择客户");
    EXPECT_EQ(chooser.statusText(), "双击鼠标左键或者单击鼠标右键点[选定]进行选择");
    // The chooser hides the list's toolbar.
    EXPECT_FALSE(chooser.toolBar()->isVisible());
    EXPECT_EQ(shownColumn(chooser, "客户名称"), (QStringList{"普通客户", "王文具"}));
    ASSERT_NE(menuEntry(chooser, "选定"), nullptr);

    QString shown;
    answerNextForm([&](RecordForm* form) {
        form->setText("客户名称", "李墨");
        form->setText("联系电话", "0571-8888");
        form->setText("其他联系方式", "文一路 1 号");
        saveForm(form, &shown);
    });
    // The chooser's own add button opens the entry dialog. After saving, the new row is listed and
    // made current, so its code can be read.
    button(&chooser, "新增客户")->click();
    EXPECT_EQ(shown, "新增成功！");
    EXPECT_EQ(shownColumn(chooser, "客户名称"), (QStringList{"普通客户", "王文具", "李墨"}));
    const QString code = currentValue(chooser, "编号");

    // Choosing a row hands over one Handover with code, name, other contact and phone in that
    // order. The chooser then closes with Accepted.
    doubleClickRow(chooser, "客户名称", "李墨");
    ASSERT_EQ(received.size(), 1u);
    std::vector<std::pair<QString, QString>> values;
    for (const basedata::HandedValue& v : received[0].values) values.emplace_back(v.field, v.value);
    EXPECT_EQ(values, (std::vector<std::pair<QString, QString>>{{"编号", code},
                                                                {"客户名称", "李墨"},
                                                                {"其他联系方式", "文一路 1 号"},
                                                                {"联系电话", "0571-8888"}}));
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
}

TEST_F(CustomerScreens, ChooserWithoutStatusTextShowsItsOwnAndCancelHandsNothingOver) {
    addCustomer("王文具");
    basedata::ChooserCall call = *basedata::MakeChooserCall(
        basedata::ChooserList::Customers, basedata::ChooserOpener::CustomerReturn);
    // With no status text in the call, the chooser falls back to CustomerChooserStatusText.
    call.statusText.clear();
    int received = 0;
    Tfind_kh_frm chooser(db, call, [&](const basedata::Handover&) { ++received; });
    chooser.show();
    EXPECT_EQ(chooser.statusText(), basedata::CustomerChooserStatusText);
    // Cancelling closes the chooser without a handover.
    button(&chooser, "取消")->click();
    EXPECT_EQ(received, 0);
    EXPECT_FALSE(chooser.isVisible());
}
