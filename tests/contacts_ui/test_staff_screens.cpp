// The staff screens beyond the shared path: the sex drop-down, the login that goes with a
// deleted staff member, and the list in choose mode.
#include <QComboBox>
#include <QMessageBox>
#include <QToolBar>

#include "contacts_fixture.h"
#include "users/staff.h"
#include "users/ui/staff_screens.h"
#include "widgets/title_panel.h"

using namespace contactstest;
using testsupport::answerNextMessage;
using users::ui::Tzhiyuan_frm;

namespace {

// Fixture for the staff list and the new-staff dialog; the session is handed to every Tzhiyuan_frm
// built here, and each test starts from the database the ContactsTest fixture gives.
class StaffScreens : public ContactsTest {
  protected:
    // Starts from the defaults NewStaffInput fills for this database, changes only the name, and
    // returns the code AddStaff assigned, so a test can find the row again by code.
    QString addStaff(const QString& name) {
        users::StaffInput in = users::NewStaffInput(db);
        in.name = name;
        return users::AddStaff(db, in).code;
    }
    app::Session session;
};

}  // namespace

// The sex field is an editable combo with two entries: choosing an entry stores its text, and text
// typed outside the list is stored just as typed.
TEST_F(StaffScreens, NewStaffTakesTheSexFromTheListOrTyped) {
    users::ui::Tnew_zy_frm dialog(db);
    EXPECT_EQ(dialog.windowTitle(), "新增职员资料");
    auto* sex = qobject_cast<QComboBox*>(dialog.field("性别"));
    ASSERT_NE(sex, nullptr);
    EXPECT_TRUE(sex->isEditable());
    EXPECT_EQ(sex->count(), 2);
    EXPECT_EQ(sex->itemText(1), "女");
    // Index 1 is the second and last of the two entries, checked above to be "女".
    sex->setCurrentIndex(1);
    dialog.setText("姓名", "周宣");
    QString shown;
    saveForm(&dialog, &shown);
    EXPECT_EQ(shown, "新增成功！");
    EXPECT_EQ(db.scalar("select 性别 from zyinfo where 姓名='周宣'").toString(), "女");

    // A fresh dialog, so nothing chosen in the first one carries over; "未知" is not one of the two
    // entries.
    users::ui::Tnew_zy_frm typed(db);
    typed.setText("姓名", "吴砚");
    typed.setText("性别", "未知");
    saveForm(&typed, &shown);
    EXPECT_EQ(db.scalar("select 性别 from zyinfo where 姓名='吴砚'").toString(), "未知");
}

// Besides the staff row, a users row with the same bianhao stands for the login; deleting the
// staff member must remove both.
TEST_F(StaffScreens, DeletingAStaffMemberRemovesItsLogin) {
    const QString code = addStaff("周宣");
    db.exec("insert into users (bianhao,mingc,pw,leibie) values (:b,'周宣','','普通职员')",
            {{"b", code}});
    Tzhiyuan_frm list(db, session, dir.path());
    list.show();
    EXPECT_EQ(menuEntry(list, "选定"), nullptr);  // only a document's chooser offers it
    QString shown;
    // The two answers are queued in the order the boxes come up: first the delete confirmation
    // gets Ok, then the result message is captured into shown.
    answerNextMessage(nullptr, QMessageBox::Ok);
    answerNextMessage(&shown);
    clickTool(list, "  删除  ");
    EXPECT_EQ(shown, "删除成功！");
    EXPECT_EQ(db.scalar("select count(*) from users where bianhao=:b", {{"b", code}}).toInt(), 0);
    // Only one staff member was added, so after the delete the name column is empty.
    EXPECT_TRUE(shownColumn(list, "姓名").isEmpty());
}

// chooseFor turns the list into a chooser: the title changes, the toolbar hides, and 选定 hands the
// current row's code and name to the callback and then closes the list.
TEST_F(StaffScreens, ChooseModeHandsOverCodeAndNameAndCloses) {
    addStaff("周宣");
    const QString code = addStaff("吴砚");
    const auto call = basedata::MakeChooserCall(basedata::ChooserList::Staff,
                                                basedata::ChooserOpener::CustomerPayment);
    ASSERT_TRUE(call);
    std::vector<basedata::Handover> received;
    Tzhiyuan_frm list(db, session, dir.path());
    list.chooseFor(*call, [&](const basedata::Handover& h) { received.push_back(h); });
    list.show();
    EXPECT_EQ(list.windowTitle(), "选择职员");
    EXPECT_EQ(list.titlePanel()->title(), "选择职员");
    EXPECT_EQ(list.titlePanel()->titleAlignment(), Qt::AlignHCenter);
    EXPECT_EQ(list.statusText(), "双击鼠标左键或者单击鼠标右键点[选定]进行选择");
    EXPECT_FALSE(list.toolBar()->isVisible());

    // The row is found through the name column as shown, so the test does not depend on the grid's
    // sort order.
    list.grid()->setCurrentRow(shownColumn(list, "姓名").indexOf("吴砚"));
    menuEntry(list, "选定")->trigger();
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0].values.size(), 2u);
    EXPECT_EQ(received[0].value("编号"), code);
    EXPECT_EQ(received[0].value("姓名"), "吴砚");
    EXPECT_FALSE(list.isVisible());
}

// No staff member is added here, so 选定 has no row to hand over: it shows a message, never calls
// the callback, and leaves the list open.
TEST_F(StaffScreens, ChoosingFromAnEmptyListSaysThereIsNoData) {
    const auto call = basedata::MakeChooserCall(basedata::ChooserList::Staff,
                                                basedata::ChooserOpener::SalesDocument);
    int received = 0;
    Tzhiyuan_frm list(db, session, dir.path());
    list.chooseFor(*call, [&](const basedata::Handover&) { ++received; });
    list.show();
    QString shown;
    answerNextMessage(&shown);
    menuEntry(list, "选定")->trigger();
    EXPECT_EQ(shown, "没有数据");
    EXPECT_EQ(received, 0);
    EXPECT_TRUE(list.isVisible());
}
