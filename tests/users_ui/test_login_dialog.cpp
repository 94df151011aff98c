// Login dialog driven by keys: names, passwords, Enter, three failures, refusing to close.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "support/screen_driver.h"
#include "support/test_db.h"
#include "users/login.h"
#include "users/passwords.h"
#include "users/ui/login_dialog.h"

using testsupport::answerNextMessage;
using testsupport::pressKey;
using testsupport::typeText;
using users::ui::LoginOutcome;
using users::ui::Tpass_frm;

namespace {

// Each test starts on a database holding the administrator account and two staff records. Only the
// first staff code gets a users row with a password, so the second is staff without a password.
class LoginDialogTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        // The administrator row must exist before the dialog is built, because the checkbox test
        // logs in as it with an empty password.
        users::EnsureAdministrator(db);
        db.exec("insert into zyinfo (编号, 姓名) values ('ZY000001', '王墨')");
        db.exec("insert into zyinfo (编号, 姓名) values ('ZY000002', '赵砚')");  // no password
        // The password goes in through HashPassword, so the dialog has to verify a hash. mingc is
        // left empty, yet the name list shows the zyinfo name, so names are taken from zyinfo by
        // code.
        db.exec("insert into users (bianhao,mingc,leibie,pw) values ('ZY000001','','普通职员',:pw)",
                {{"pw", users::HashPassword("Ink")}});
    }

    // Builds the dialog on the fixture's db and session with no parent and shows it, so that
    // visibility checks mean something. The constructor takes the picture before the company, the
    // reverse of this helper's parameters.
    std::unique_ptr<Tpass_frm> open(bool shiftChange = false, const QString& company = {},
                                    const QPixmap& picture = {}) {
        auto dialog =
            std::make_unique<Tpass_frm>(db, session, shiftChange, picture, company, nullptr);
        dialog->show();
        return dialog;
    }
    // Returns the first QComboBox child, which these tests treat as the name box.
    static QComboBox* nameBox(QWidget* d) { return d->findChild<QComboBox*>(); }
    // Finds the password field by its echo mode rather than by object name. Returns the first edit
    // in Password mode, or null.
    static QLineEdit* passwordEdit(QWidget* d) {
        for (QLineEdit* e : d->findChildren<QLineEdit*>())
            if (e->echoMode() == QLineEdit::Password) return e;
        return nullptr;
    }
    // Matches the caption exactly and returns null when no button carries it.
    static QPushButton* button(QWidget* d, const QString& text) {
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }

    // The dialog writes the logged-in user into this session, and the tests read CurrentUserName
    // and CurrentUserCode back from it.
    app::Session session;
};

}  // namespace

TEST_F(LoginDialogTest, StaffLogsInByTypingNameAndPasswordThenEnter) {
    auto d = open();
    // Two staff records exist but only one has a users row, so the list holds a single entry.
    ASSERT_EQ(nameBox(d.get())->count(), 1);  // only staff with a password are offered
    EXPECT_EQ(nameBox(d.get())->itemText(0), "王墨");

    typeText(nameBox(d.get())->lineEdit(), "王墨");
    pressKey(nameBox(d.get())->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(d->isVisible());  // Enter in the name only moves on
    QLineEdit* pw = passwordEdit(d.get());
    ASSERT_NE(pw, nullptr);
    typeText(pw, "Ink");
    EXPECT_EQ(pw->text(), "Ink");
    EXPECT_FALSE(pw->displayText().contains("Ink"));  // typed hidden
    // This press uses the keypad Enter while the other tests use Return, so both keys must submit
    // the password.
    pressKey(pw, Qt::Key_Enter);

    // A successful login hides the dialog with outcome LoggedIn and result Accepted. It also fills
    // both the session name and code from the matching staff row.
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->outcome(), LoginOutcome::LoggedIn);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(session.CurrentUserName, "王墨");
    EXPECT_EQ(session.CurrentUserCode, "ZY000001");
}

TEST_F(LoginDialogTest, AdministratorBoxFillsTheNameAndEmptyPasswordLogsIn) {
    auto d = open();
    QCheckBox* box = d->findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    // Each click toggles the box: on fills in the administrator name, off empties the name. The
    // third click turns it on again before Enter submits an empty password.
    box->click();
    EXPECT_EQ(nameBox(d.get())->currentText(), "系统管理员");
    box->click();
    EXPECT_EQ(nameBox(d.get())->currentText(), "");
    box->click();
    pressKey(passwordEdit(d.get()), Qt::Key_Return);
    EXPECT_EQ(d->outcome(), LoginOutcome::LoggedIn);
    EXPECT_TRUE(session.isAdministrator());
}

// Caps Lock on, or the first letter typed small: the password is the same password.
TEST_F(LoginDialogTest, PasswordTypedInAnotherCaseLogsInAndAWrongOneDoesNot) {
    auto d = open();
    typeText(nameBox(d.get())->lineEdit(), "王墨");
    QLineEdit* pw = passwordEdit(d.get());
    QString shown;
    // The answer is armed before the key that raises the modal box, so the box is answered and its
    // text captured instead of blocking the run.
    answerNextMessage(&shown);
    // "Imk" differs by a letter, not just by case, so it must fail. "iNK" below has the same
    // letters with every case flipped, so it must succeed.
    typeText(pw, "Imk");
    pressKey(pw, Qt::Key_Return);
    EXPECT_EQ(shown, "对不起，密码输入错误！");
    EXPECT_TRUE(d->isVisible());
    // Cleared so that the second attempt holds only the newly typed text.
    pw->clear();
    typeText(pw, "iNK");
    pressKey(pw, Qt::Key_Return);
    EXPECT_EQ(d->outcome(), LoginOutcome::LoggedIn);
    EXPECT_EQ(session.CurrentUserName, "王墨");
}

TEST_F(LoginDialogTest, ThirdWrongPasswordEndsWithQuit) {
    auto d = open();
    typeText(nameBox(d.get())->lineEdit(), "王墨");
    QLineEdit* pw = passwordEdit(d.get());
    // The dialog stays open after attempts one and two. The third wrong attempt closes it with
    // outcome Quit and no user in the session.
    for (int i = 1; i <= 3; ++i) {
        QString shown;
        answerNextMessage(&shown);
        // setText replaces the field each round, so every attempt sends exactly the same wrong
        // password.
        pw->setText("Ink2");
        pressKey(pw, Qt::Key_Return);
        EXPECT_EQ(shown, "对不起，密码输入错误！") << "attempt " << i;
        EXPECT_EQ(d->isVisible(), i < 3) << "attempt " << i;
    }
    EXPECT_EQ(d->outcome(), LoginOutcome::Quit);
    EXPECT_TRUE(session.CurrentUserName.isEmpty());
}

// A staff member listed in zyinfo without a users row gets the same wrong-password message as a
// bad password, and the dialog stays open.
TEST_F(LoginDialogTest, StaffWithoutUsersRowIsRefused) {
    auto d = open();
    QString shown;
    answerNextMessage(&shown);
    typeText(nameBox(d.get())->lineEdit(), "赵砚");
    pressKey(passwordEdit(d.get()), Qt::Key_Return);
    EXPECT_EQ(shown, "对不起，密码输入错误！");
    EXPECT_TRUE(d->isVisible());
}

TEST_F(LoginDialogTest, CloseEscapeAndAltF4AreRefused) {
    auto d = open();
    EXPECT_TRUE(button(d.get(), "退出")->isVisible());
    EXPECT_FALSE(button(d.get(), "返回")->isVisible());
    // Three ways of closing are tried: close(), Escape and Alt+F4. The dialog must survive all
    // three and have no title-bar close button, so only the Quit button ends it.
    d->close();
    pressKey(d.get(), Qt::Key_Escape);
    pressKey(d.get(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);

    button(d.get(), "退出")->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->outcome(), LoginOutcome::Quit);
}

TEST_F(LoginDialogTest, ShiftChangeReturnKeepsTheCurrentUser) {
    session.CurrentUserName = "王墨";
    // In shift-change mode Quit is hidden and Return is shown. Return reports Returned and leaves
    // the user already in the session untouched.
    auto d = open(true);
    EXPECT_FALSE(button(d.get(), "退出")->isVisible());
    button(d.get(), "返回")->click();
    EXPECT_EQ(d->outcome(), LoginOutcome::Returned);
    EXPECT_EQ(session.CurrentUserName, "王墨");
}

TEST_F(LoginDialogTest, PassPictureShowsOnlyForTheBrandingCompanies) {
    // A label is recognised as the picture only by holding a non-null pixmap, so the picture needs
    // a real size.
    QPixmap picture(300, 80);
    picture.fill(Qt::darkCyan);
    // Opens a fresh dialog for each company name and reports whether the first label holding a
    // pixmap is visible. It returns false when no label holds one.
    const auto pictureShown = [&](const QString& company) {
        auto d = open(false, company, picture);
        for (QLabel* l : d->findChildren<QLabel*>())
            if (!l->pixmap().isNull()) return l->isVisible();
        return false;
    };
    // The first company name shows the picture; the second does not.
    EXPECT_TRUE(pictureShown("澄川软件公司"));
    EXPECT_FALSE(pictureShown("砚台文具店"));
}
