// Password windows: a first staff password, typed twice, and the own password dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "support/screen_driver.h"
#include "support/test_db.h"
#include "users/login.h"
#include "users/password_changes.h"
#include "users/passwords.h"
#include "users/ui/assign_passwords_window.h"
#include "users/ui/change_staff_passwords_window.h"
#include "users/ui/own_password_dialog.h"

using testsupport::answerNextMessage;

namespace {

using PasswordWindowTest = testsupport::DbTest;

// Matches the caption exactly and returns null when no button carries it.
QPushButton* button(QWidget* w, const QString& text) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Collects every edit in Password mode in findChildren order. The tests take [0] as the first
// entry and [1] as the confirmation.
std::vector<QLineEdit*> passwordEdits(QWidget* w) {
    std::vector<QLineEdit*> edits;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        if (e->echoMode() == QLineEdit::Password) edits.push_back(e);
    return edits;
}

// The captions of the buttons beside the grid, top to bottom.
QStringList sideButtons(QWidget* w) {
    // Hidden buttons and the one captioned 设计权限项目 are left out, so only the visible side column is
    // compared.
    QList<QPushButton*> buttons;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisible() && b->text() != "设计权限项目") buttons << b;
    // Sorting by y alone gives top-to-bottom order only while the side buttons stand in one
    // column.
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->y() < b->y(); });
    QStringList texts;
    for (QPushButton* b : buttons) texts << b->text();
    return texts;
}

}  // namespace

TEST_F(PasswordWindowTest, StaffPasswordWindowsKeepTheirButtonOrder) {
    db.exec("insert into zyinfo (编号, 姓名) values ('ZY000001', '周宣')");
    users::ui::Tpw_set_frm assign(db);
    assign.show();
    // The assign window shows four side buttons and the change window three, each in a fixed
    // order.
    EXPECT_EQ(sideButtons(&assign), (QStringList{"确定", "退出", "分配权限", "修改职员密码"}));
    users::ui::Tpass_editall_frm change(db);
    change.show();
    EXPECT_EQ(sideButtons(&change), (QStringList{"确定", "取消", "分配权限"}));
}

TEST_F(PasswordWindowTest, OwnPasswordEnterGoesToTheConfirmationThenToOk) {
    users::EnsureAdministrator(db);
    app::Session session;
    // Logs in as the administrator with an empty password, so the session holds a current user
    // whose own password the dialog changes.
    ASSERT_EQ(users::LoginAttempts().attempt(db, session, "系统管理员", "").status,
              users::LoginStatus::LoggedIn);
    users::ui::Tpass_edit_frm dialog(db, session);
    dialog.show();
    // Key clicks reach the focused widget of the active window, so the dialog is activated and the
    // test waits until it really is active.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const auto edits = passwordEdits(&dialog);
    ASSERT_EQ(edits.size(), 2u);

    edits[0]->setFocus();
    QTest::keyClicks(edits[0], "Yan");
    QTest::keyClick(edits[0], Qt::Key_Return);  // nothing is saved from a password typed once
    EXPECT_TRUE(edits[1]->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClicks(edits[1], "Yan");
    // Return in the confirmation field moves focus to OK without saving.
    QTest::keyClick(edits[1], Qt::Key_Return);
    EXPECT_TRUE(button(&dialog, "确定")->hasFocus());
    // The stored hash still matches the empty password, which shows that neither Return saved
    // anything.
    EXPECT_TRUE(users::VerifyPassword(db.scalar("select pw from users").toString(), ""));

    QString shown;
    answerNextMessage(&shown);
    // Return on the focused OK button is what saves. Afterwards the hash matches the new password.
    QTest::keyClick(button(&dialog, "确定"), Qt::Key_Return);
    EXPECT_EQ(shown, "修改成功。");
    EXPECT_TRUE(users::VerifyPassword(db.scalar("select pw from users").toString(), "Yan"));
}

// Three stages: both fields empty raises a question naming the staff member, a mismatched pair is
// refused, and a matching pair is saved.
TEST_F(PasswordWindowTest, AssignWindowNeedsMatchingEntriesAndStoresAHash) {
    db.exec("insert into zyinfo (编号, 姓名) values ('ZY000001', '周宣')");
    users::ui::Tpw_set_frm window(db);
    window.show();
    EXPECT_TRUE(button(&window, "分配权限")->isEnabled());
    const auto edits = passwordEdits(&window);
    ASSERT_EQ(edits.size(), 2u);

    QString shown;
    answerNextMessage(&shown);
    button(&window, "确定")->click();
    // The name in the question comes from the zyinfo row. The zero row count below shows that the
    // answer given here stored nothing either.
    EXPECT_EQ(shown, "职员： 周宣    的密码为空吗？");

    edits[0]->setText("Xuan");
    // The two entries differ by one letter.
    edits[1]->setText("Xuam");
    answerNextMessage(&shown);
    button(&window, "确定")->click();
    EXPECT_EQ(shown, "两次输入的密码不一致，请重新输入。");
    EXPECT_EQ(db.scalar("select count(*) from users").toInt(), 0);

    edits[1]->setText("Xuan");
    answerNextMessage(&shown);
    button(&window, "确定")->click();
    EXPECT_EQ(shown, "本次分配密码成功");
    EXPECT_FALSE(window.isVisible());
    // The stored value is only checked through VerifyPassword, so the test does not depend on the
    // hash format.
    const QString stored = db.scalar("select pw from users where bianhao='ZY000001'").toString();
    EXPECT_TRUE(users::VerifyPassword(stored, "Xuan"));
    // A newly assigned staff password gets the category 普通职员.
    EXPECT_EQ(db.scalar("select leibie from users").toString(), "普通职员");
}

TEST_F(PasswordWindowTest, AdministratorOwnPasswordKeepsTheCategoryFixed) {
    users::EnsureAdministrator(db);
    app::Session session;
    ASSERT_EQ(users::LoginAttempts().attempt(db, session, "系统管理员", "").status,
              users::LoginStatus::LoggedIn);
    users::ui::Tpass_edit_frm dialog(db, session);
    dialog.show();
    QComboBox* category = dialog.findChild<QComboBox*>();
    // For the administrator the category box is disabled and fixed. Saving a new password keeps
    // that category in the users row.
    EXPECT_FALSE(category->isEnabled());
    EXPECT_EQ(category->currentText(), "系统管理员");

    const auto edits = passwordEdits(&dialog);
    ASSERT_EQ(edits.size(), 2u);
    edits[0]->setText("Yan");
    edits[1]->setText("Yan");
    QString shown;
    answerNextMessage(&shown);
    button(&dialog, "确定")->click();
    EXPECT_EQ(shown, "修改成功。");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(db.scalar("select leibie from users").toString(), "系统管理员");
    EXPECT_TRUE(users::VerifyPassword(db.scalar("select pw from users").toString(), "Yan"));
}

TEST_F(PasswordWindowTest, ChangeWindowShowsTheStoredCategoryAndStoresTheNewOne) {
    db.exec("insert into zyinfo (编号, 姓名) values ('ZY000001', '周宣')");
    // Seeds a users row for the only staff member without a password, so the change window has a
    // stored category to show.
    ASSERT_TRUE(
        users::AssignStaffPassword(db, users::StaffWithoutPassword(db).front(), "普通职员", "Xuan")
            .saved);
    users::ui::Tpass_editall_frm window(db);
    window.show();
    EXPECT_TRUE(button(&window, "分配权限")->isEnabled());
    QComboBox* category = window.findChild<QComboBox*>();
    EXPECT_EQ(category->currentText(), "普通职员");

    const auto edits = passwordEdits(&window);
    ASSERT_EQ(edits.size(), 2u);
    // Category and password are changed together, and both are written by the single OK.
    category->setCurrentText("管理人员");
    edits[0]->setText("Zhou");
    edits[1]->setText("Zhou");
    QString shown;
    answerNextMessage(&shown);
    button(&window, "确定")->click();
    EXPECT_EQ(shown, "本次修改密码成功");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(db.scalar("select leibie from users").toString(), "管理人员");
    EXPECT_TRUE(users::VerifyPassword(db.scalar("select pw from users").toString(), "Zhou"));
}
