// The company details dialog: the name is required; saved details come back when it reopens.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/company_details.h"
#include "app/ui/company_details_dialog.h"
#include "modal_answers.h"
#include "support/test_db.h"

namespace {

using testsupport::ModalAnswers;

// DbTest supplies `db`; the dialog reads and writes the `userunit` table through it.
class CompanyDialogTest : public testsupport::DbTest {};

TEST_F(CompanyDialogTest, EmptyName_IsRefusedAndTheDialogStaysOpen) {
    app::ui::Tuser_unit_frm dialog(db);
    dialog.show();
    dialog.addressField()->setText("学府路 18 号");
    // The ModalAnswers timer only gets to run inside the message box's own event loop, so it has
    // to exist before the click. With no handler queued, it records the warning and closes it,
    // which is what lets `click()` return.
    ModalAnswers answers;
    dialog.okButton()->click();
    EXPECT_EQ(answers.boxes, QStringList{"提示|请输入公司名称!"});
    EXPECT_TRUE(dialog.isVisible());
    // A count of 0 shows that the refusal happens before anything is written.
    EXPECT_EQ(db.scalar("select count(*) from userunit").toLongLong(), 0);
}

// The braces end the first dialog's life before the details are read back, so the reopened dialog
// can only get them from the database.
TEST_F(CompanyDialogTest, SavedDetails_AreStoredAndShownWhenTheDialogReopens) {
    {
        app::ui::Tuser_unit_frm dialog(db);
        dialog.show();
        // Key clicks reach a field only when its window is active, so the test waits for
        // activation before typing.
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.nameField()->setFocus();
        QTest::keyClicks(dialog.nameField(), "Hanmo");
        QTest::keyClick(dialog.nameField(), Qt::Key_Return);  // Enter moves to the next field
        EXPECT_TRUE(dialog.addressField()->hasFocus());
        dialog.addressField()->setText("学府路 18 号");
        dialog.phoneField()->setText("0000-1");
        dialog.contactField()->setText("张丽");
        ModalAnswers answers;
        dialog.okButton()->click();
        EXPECT_EQ(answers.boxes, QStringList{"提示|数据已保存."});
        // The "saved" box has already been closed by ModalAnswers, and the dialog then accepts.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    const app::CompanyDetails saved = app::ReadCompanyDetails(db);
    EXPECT_EQ(saved.name, "Hanmo");
    EXPECT_EQ(saved.contact, "张丽");
    // The dialog is never shown: its fields are filled from the stored row when it is constructed.
    app::ui::Tuser_unit_frm again(db);
    EXPECT_EQ(again.nameField()->text(), "Hanmo");
    EXPECT_EQ(again.phoneField()->text(), "0000-1");
}

TEST_F(CompanyDialogTest, EnterThroughEveryField_ReachesAndPressesOk) {
    app::ui::Tuser_unit_frm dialog(db);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.nameField()->setFocus();
    QTest::keyClicks(dialog.nameField(), "Hanmo");
    // Return is pressed in each of the four fields in turn, so focus moves name, address, phone,
    // contact and then on to OK.
    for (QLineEdit* field :
         {dialog.nameField(), dialog.addressField(), dialog.phoneField(), dialog.contactField()})
        QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(dialog.okButton()->hasFocus());  // from the last field to the default button
    ModalAnswers answers;
    QTest::keyClick(dialog.okButton(), Qt::Key_Return);  // and Enter presses it
    EXPECT_EQ(answers.boxes, QStringList{"提示|数据已保存."});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(app::ReadCompanyDetails(db).name, "Hanmo");
}

}  // namespace
