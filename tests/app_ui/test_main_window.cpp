// The main window as a shop owner meets it: the first start, the hubs, guarded actions, F2, the
// menu and closing.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "app/ui/action_runner.h"
#include "app/ui/company_details_dialog.h"
#include "app/ui/hubs.h"
#include "app/ui/shell_bars.h"
#include "modal_answers.h"
#include "shell_fixture.h"

namespace {

using app::ui::Hub;
using testsupport::ModalAnswers;

// Most tests add a company row first, so that the start does not open the company dialog (see
// CancelledCompanyDialog).
class MainWindowTest : public testsupport::ShellTest {
  protected:
    void addCompany() { db.exec("insert into userunit (userunitname) values ('翰墨文具店')"); }
    // Shows the window as the program does; its show handler runs (and logs in) once.
    void showWindow(app::ui::Tmain_frm& w) {
        // The size is fixed so that layouts come out the same on every run. The short wait lets
        // the show handler run, which also calls the login function once.
        w.resize(1280, 800);
        w.show();
        QTest::qWait(50);
    }
    // Runs a query whose single cell is a number. The SQL is given as UTF-8 because some column
    // names are Chinese.
    qint64 count(const char* sql) { return db.scalar(QString::fromUtf8(sql)).toLongLong(); }
};

// `administratorHasPassword` is cleared, so makeWindow neither seeds rows nor sets a password, and
// the show handler does the seeding. Three modals are expected in order: the company dialog, the
// "saved" box, and the empty-password reminder.
TEST_F(MainWindowTest, FirstStart_SeedsAsksForTheCompanyThenForTheLogin) {
    administratorHasPassword = false;
    auto& w = makeWindow();
    ModalAnswers answers;
    bool companyAsked = false;
    answers.then([&](QWidget* dialog) {
        auto* company = qobject_cast<app::ui::Tuser_unit_frm*>(dialog);
        ASSERT_NE(company, nullptr);
        companyAsked = true;
        EXPECT_TRUE(logins.isEmpty());  // the company comes before the login
        EXPECT_EQ(company->windowTitle(), "请输入本软件使用单位的名称");
        company->nameField()->setText("翰墨文具店");
        company->okButton()->click();
    });
    // Presses OK on the "数据已保存." box raised by the company dialog's save.
    answers.thenPress();
    answers.thenPress(QMessageBox::No);  // the reminder of the empty password: "以后再说"

    // runShowHandler returns false only when the login ends with Quit (see QuitAtTheLogin).
    EXPECT_TRUE(w.runShowHandler());
    EXPECT_TRUE(companyAsked);
    // The company dialog is not a message box, so only the two boxes appear here.
    EXPECT_EQ(answers.boxes,
              (QStringList{"提示|数据已保存.", "提示|" + app::ui::SetPasswordReminder}));
    // A single login with `shiftChange` false: the start login is not a shift change.
    EXPECT_EQ(logins, QList<bool>{false});
    EXPECT_EQ(w.bannerTitle(), "翰墨文具店");
    EXPECT_EQ(session.CompanyName, "翰墨文具店");
    EXPECT_EQ(session.DefaultCustomerName, "普通客户");
    // The default customer, the administrator and the transfer item are rows created by the first
    // start.
    EXPECT_EQ(count("select count(*) from khinfo where 客户名称='普通客户'"), 1);
    EXPECT_EQ(count("select count(*) from users where mingc='系统管理员'"), 1);
    EXPECT_EQ(count("select count(*) from item where itemname='公司帐号之间划转'"), 1);
    // After the first login the sales hub is the current one.
    EXPECT_NE(qobject_cast<app::ui::Txsgl_frm*>(w.currentHub()), nullptr);
    // The administrator came in with the empty password: the status bar keeps a mark.
    EXPECT_FALSE(w.findChild<QLabel*>("passwordMark")->isHidden());
}

// The password fields of the own-password dialog, the new one first.
QList<QLineEdit*> passwordFields(QWidget* dialog) {
    // Only fields with password echo mode are kept; the test expects two of them.
    QList<QLineEdit*> fields;
    for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
        if (e->echoMode() == QLineEdit::Password) fields << e;
    return fields;
}

// The empty-password reminder appears at every login until a password is set. The status-bar mark
// stays visible for the same span.
TEST_F(MainWindowTest, EmptyAdministratorPassword_IsAskedForAndMarkedUntilItIsSet) {
    addCompany();
    administratorHasPassword = false;
    auto& w = makeWindow();
    QLabel* mark = w.findChild<QLabel*>("passwordMark");
    ASSERT_NE(mark, nullptr);

    // "以后再说": the mark stays, whatever the status line shows meanwhile (a menu's tip).
    ModalAnswers answers;
    // Checks the captions of the Yes and No buttons, then answers No, which is the "later" choice.
    answers.then([](QWidget* box) {
        auto* question = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->button(QMessageBox::Yes)->text(), app::ui::SetPasswordButton);
        EXPECT_EQ(question->button(QMessageBox::No)->text(), app::ui::SetPasswordLaterButton);
        question->button(QMessageBox::No)->click();
    });
    EXPECT_TRUE(w.runShowHandler());
    EXPECT_EQ(answers.boxes, QStringList{"提示|" + app::ui::SetPasswordReminder});
    // A temporary status message followed by clearMessage imitates a menu tip; the permanent mark
    // must not be lost by it.
    w.statusBar()->showMessage("打开文件菜单");
    w.statusBar()->clearMessage();
    EXPECT_FALSE(mark->isHidden());

    // At the next login "现在设置密码" opens the password window; once a password is set the
    // mark goes.
    answers.thenPress(QMessageBox::Yes);
    answers.then([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "修改密码");
        const QList<QLineEdit*> fields = passwordFields(dialog);
        ASSERT_EQ(fields.size(), 2);
        for (QLineEdit* f : fields) f->setText("mima");
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == "确定") b->click();
    });
    answers.thenPress();  // "修改成功。"
    w.leftColumn()->bottomButton("qit_huanban")->click();
    // No handler is left over, so all three modals did appear.
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_TRUE(mark->isHidden());
    EXPECT_FALSE(app::AdministratorPasswordIsEmpty(db));

    // With a password there is nothing to remind of.
    answers.boxes.clear();
    w.leftColumn()->bottomButton("qit_huanban")->click();
    EXPECT_TRUE(answers.boxes.isEmpty());
    EXPECT_TRUE(mark->isHidden());
}

TEST_F(MainWindowTest, StatusBar_ShowsWhoIsLoggedInAndFollowsAShiftChange) {
    addCompany();
    auto& w = makeWindow();
    EXPECT_TRUE(w.runShowHandler());
    QLabel* user = w.findChild<QLabel*>("userLine");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->text(), "当前用户：系统管理员");

    // The next login returns LoggedIn as this staff member, and the user line then adds the
    // category in brackets.
    loginAs = QStringLiteral("王强");
    loginCategory = QStringLiteral("普通职员");
    w.leftColumn()->bottomButton("qit_huanban")->click();
    EXPECT_EQ(user->text(), "当前用户：王强（普通职员）");

    // "返回" keeps the user, and the line with it.
    loginAs.clear();
    w.leftColumn()->bottomButton("qit_huanban")->click();
    EXPECT_EQ(user->text(), "当前用户：王强（普通职员）");
}

// The row has only a document number and no product lines. The start cancels it and names it with
// the reason "没有商品".
TEST_F(MainWindowTest, SalesDocumentLeftOpenByACrash_IsCancelledAtStartAndNamed) {
    addCompany();
    db.exec("insert into xf (luishuihao) values ('SF261212000003')");
    auto& w = makeWindow();
    ModalAnswers answers;
    // The notice comes before the login and is answered with OK.
    answers.thenPress();
    EXPECT_TRUE(w.runShowHandler());
    EXPECT_EQ(answers.boxes,
              QStringList{"提示|程序上次没有正常结束，下列没有结算的销售单据已经取消：\n"
                          "SF261212000003：没有商品"});
    EXPECT_EQ(count("select count(*) from xf"), 0);
    EXPECT_EQ(logins.size(), 1);
}

// A held return number (prefix KHTH) is removed at the start as well, but with no message. If a
// box had appeared, `boxes` would record it.
TEST_F(MainWindowTest, ReturnNumberLeftHeldByACrash_IsFreedAtStartSilently) {
    addCompany();
    db.exec("insert into xf (luishuihao,chanpinbianhao) values ('KHTH261212000001','产品编号')");
    auto& w = makeWindow();
    ModalAnswers answers;
    EXPECT_TRUE(w.runShowHandler());
    EXPECT_TRUE(answers.boxes.isEmpty());
    EXPECT_EQ(count("select count(*) from xf"), 0);
}

// No company row exists, so the company dialog opens. Rejecting it saves nothing, and the login
// still follows.
TEST_F(MainWindowTest, CancelledCompanyDialog_LeavesTheCompanyEmptyAndStillAsksForTheLogin) {
    auto& w = makeWindow();
    ModalAnswers answers;
    // The handler assumes the first modal is a QDialog; a cast to another type would give null
    // here.
    answers.then([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    EXPECT_TRUE(w.runShowHandler());
    EXPECT_TRUE(session.CompanyName.isEmpty());
    EXPECT_EQ(w.bannerTitle(), "");
    EXPECT_EQ(logins.size(), 1);
    EXPECT_EQ(count("select count(*) from userunit"), 0);
}

// The login function returns Quit. The window hides, and because `boxes` stays empty, no exit
// question was asked.
TEST_F(MainWindowTest, QuitAtTheLogin_EndsWithoutTheExitQuestion) {
    addCompany();
    auto& w = makeWindow();
    w.setLoginFunction([](bool) { return users::ui::LoginOutcome::Quit; });
    w.show();
    ModalAnswers answers;
    EXPECT_FALSE(w.runShowHandler());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(answers.boxes.isEmpty());
}

// One row per hub: the expected class name, the exact heading (trailing spaces included), the
// visible buttons in order, and buttons that exist but are hidden.
struct HubCase {
    Hub hub;
    const char* className;
    const char* heading;
    QStringList buttons;  // visible, in layout order
    QStringList hidden;
};

const HubCase kHubs[] = {
    {Hub::Sales,
     "app::ui::Txsgl_frm",
     "销售管理    ",
     {"xiaos_khthdj", "xiaos_khthjj", "xiaos_khxslb", "xiaos_khsjxs", "xiaos_khthlb",
      "xiaos_khzjwl", "xiaos_khzjgl", "xiaos_wxdj", "xiaos_wxlb"},
     {}},
    {Hub::Purchasing,
     "app::ui::Tcgjh_frm",
     "采购进货   ",
     {"caig_gsjhdj", "caig_gsthdj", "caig_gsjhlb", "caig_kcgl", "caig_gsthlb", "caig_jhmx",
      "caig_jhhz", "caig_sjjh", "caig_thhz", "caig_thmx"},
     {"caig_bzq"}},
    {Hub::Statistics,
     "app::ui::Ttjcx_frm",
     "统计查询   ",
     {"xiaos_khsjxs", "tongj_cpsjxs", "tongj_yyhz", "tongj_khxsmx", "tongj_khxshz", "tongj_zyjbhz",
      "tongj_cpxshz", "tongj_khthhz", "tongj_khthmx", "tongj_sjkc"},
     {}},
    {Hub::BaseData,
     "app::ui::Txtsz_frm",
     "基本数据    ",
     {"jib_zyzl", "jib_cpzl", "jib_khzl", "jib_gsszxmsz", "jib_gsszzhsz"},
     {"jib_ghszl"}},
    {Hub::Manager,
     "app::ui::Tjlck_frm",
     "经理查看   ",
     {"jingl_sjxstj", "jingl_yyhz", "jingl_zyjbtj", "jingl_sjjhtj", "jingl_cpsjxstj",
      "jingl_khzjgl", "jingl_gsrcsz", "jingl_sxkcyj", "jingl_xxkcyj", "jingl_mltj"},
     {}},
    {Hub::Finance,
     "app::ui::Tzjzk_frm",
     "财务管理   ",
     {"ric_gssr", "ric_srmx", "ric_gsszgl", "ric_zcmx", "ric_gszc", "ric_gszhgl"},
     {}},
};

// The window is shown first, so the show handler's login has already run before the hubs are
// visited.
TEST_F(MainWindowTest, EveryHub_ShowsItsButtonsInOrderHidesItsHiddenEntriesAndIsKept) {
    addCompany();
    auto& w = makeWindow();
    showWindow(w);
    for (const HubCase& c : kHubs) {
        // The class name tags any failure with the hub it belongs to.
        SCOPED_TRACE(c.className);
        // Chosen the way a user does: the left column, or the top bar for the manager's view.
        if (c.hub == Hub::Manager)
            w.topBar()->button("经理查看")->click();
        else
            w.leftColumn()->selector(c.hub)->click();
        // The test chooses a hub through the left column, or through the top bar for the manager's
        // view.
        app::ui::HubForm* hub = w.currentHub();
        ASSERT_NE(hub, nullptr);
        EXPECT_STREQ(hub->metaObject()->className(), c.className);
        EXPECT_EQ(hub->headingText(), QString::fromUtf8(c.heading));
        EXPECT_EQ(hub->visibleActions(), c.buttons);
        for (const QString& id : c.hidden) {
            ASSERT_NE(hub->button(id), nullptr) << id.toStdString();
            EXPECT_TRUE(hub->button(id)->isHidden());
        }
        for (const QString& id : c.buttons) {
            const app::ActionDef* action = app::FindAction(id);
            ASSERT_NE(action, nullptr);
            // `jingl_mltj` is the one button whose text is not compared with its action caption.
            if (id != "jingl_mltj") {
                EXPECT_EQ(hub->button(id)->text(), action->caption);
            }
        }
        // Only the chosen hub's selector is highlighted.
        for (Hub other :
             {Hub::Sales, Hub::Statistics, Hub::BaseData, Hub::Purchasing, Hub::Finance})
            EXPECT_EQ(w.leftColumn()->selector(other)->isChecked(), other == c.hub);
        // The test switches away and back. Getting the same pointer shows the hub is built once
        // and then reused.
        w.selectHub(Hub::Sales);
        w.selectHub(c.hub);
        EXPECT_EQ(w.currentHub(), hub);  // created once and kept
    }
    // "费用管理" in the top bar is the finance hub as well.
    w.selectHub(Hub::Sales);
    // The top bar's "费用管理" leads to the same finance hub object.
    w.topBar()->button("费用管理")->click();
    EXPECT_EQ(w.currentHub(), w.hub(Hub::Finance));
}

TEST_F(MainWindowTest, LeftColumnPictureButtons_SelectTheirHubs) {
    addCompany();
    auto& w = makeWindow();
    showWindow(w);
    for (Hub hub : {Hub::BaseData, Hub::Purchasing, Hub::Sales, Hub::Finance, Hub::Statistics}) {
        // The picture button must both open the hub and check that hub's selector in the left
        // column.
        w.leftColumn()->pictureButton(hub)->click();
        EXPECT_EQ(w.currentHub(), w.hub(hub));
        EXPECT_TRUE(w.leftColumn()->selector(hub)->isChecked());
    }
}

// The window is resized each time before the hub is selected, so the centring is recomputed at
// each size. The short wait lets layout events arrive.
TEST_F(MainWindowTest, ShowingOrResizingAHub_CentresItsButtonBlock) {
    addCompany();
    auto& w = makeWindow();
    showWindow(w);
    for (QSize size : {QSize(1280, 800), QSize(1920, 1080), QSize(1400, 900)}) {
        w.resize(size);
        w.selectHub(Hub::Purchasing);
        QTest::qWait(20);
        app::ui::HubForm* hub = w.currentHub();
        const QWidget* block = hub->buttonBlock();
        // The block is centred by integer division and then moved 50 pixels left. For example, a
        // 1000-wide hub with a 600-wide block gives (1000-600)/2-50 = 150.
        EXPECT_EQ(block->x(), (hub->width() - block->width()) / 2 - 50) << size.width();
        EXPECT_EQ(block->y(), (hub->height() - block->height()) / 2) << size.width();
    }
    // The sales hub puts the focus on its first button.
    w.activateWindow();
    // The window is activated first, because focusWidget only reports focus inside the active
    // window.
    w.selectHub(Hub::Sales);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), w.hub(Hub::Sales)->button("xiaos_khthdj"));
}

// The window is never shown, so no show-handler login runs. The test logs in as staff with a
// single item granted, and a stub screen records any opening.
TEST_F(MainWindowTest, RefusedHubButton_ShowsTheRefusalOpensNothingAndStaysOnTheHub) {
    auto& w = makeWindow();
    QStringList opened;
    w.screens().add("xiaos_khthdj",
                    [&](const app::ActionDef& a, app::ActionContext&) { opened << a.id; });
    logInAsStaff({"客户退货单据"});
    w.selectHub(Hub::Sales);
    ModalAnswers answers;
    w.hub(Hub::Sales)->button("xiaos_khthdj")->click();
    // The check happens before the screen opens: the stub records nothing and the current hub
    // stays the same.
    EXPECT_EQ(answers.boxes, QStringList{"权限检查|您没有权限执行 \"客户销售单据\" 功能!"});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(w.currentHub(), w.hub(Hub::Sales));
}

// The stub reads the session's DocumentMode at the moment the screen opens, so this checks the
// mode set for this button.
TEST_F(MainWindowTest, GrantedButton_OpensItsScreenWithTheDocumentMode) {
    auto& w = makeWindow();
    QStringList opened;
    w.screens().add("xiaos_wxdj", [&](const app::ActionDef& a, app::ActionContext& ctx) {
        opened << a.id + ":" + ctx.session.DocumentMode;
    });
    logInAsStaff({"维修单据"});
    w.selectHub(Hub::Sales);
    ModalAnswers answers;
    w.hub(Hub::Sales)->button("xiaos_wxdj")->click();
    EXPECT_EQ(opened, QStringList{"xiaos_wxdj:维修"});
    EXPECT_TRUE(answers.boxes.isEmpty());
}

TEST_F(MainWindowTest, ScreenOfALaterVersion_SaysItIsNotAvailable) {
    auto& w = makeWindow();
    // Two actions stand for screens that are not part of this version.
    w.screens().remove("xiaos_khzjwl");
    w.screens().remove("xiaos_khthjj");
    logInAsAdministrator();
    w.selectHub(Hub::Sales);
    ModalAnswers answers;
    w.hub(Hub::Sales)->button("xiaos_khzjwl")->click();
    w.hub(Hub::Sales)->button("xiaos_khthjj")->click();
    EXPECT_EQ(answers.boxes, (QStringList{"提示|" + app::NotAvailableText("客户资金往来"),
                                          "提示|" + app::NotAvailableText("客户退货单据")}));
    // "开票" opens the sales document, which its "取消" leaves.
    QString opened;
    // The sales document opens as a modal window; its title is recorded and its "cancel" button is
    // pressed if there is one.
    answers.then([&](QWidget* screen) {
        opened = screen->windowTitle();
        if (auto* cancel = screen->findChild<QPushButton*>("cancel")) cancel->click();
    });
    w.topBar()->button("开票")->click();
    EXPECT_EQ(opened, "销售单据");
}

TEST_F(MainWindowTest, F2_RefusesTheAdministratorAndOpensTheTillForStaff) {
    addCompany();
    // The show handler's login returns Returned, which keeps the session the test sets later
    // instead of logging in as administrator.
    loginAs.clear();  // the show handler's login keeps who the test logs in
    auto& w = makeWindow();
    QStringList opened;
    w.screens().add("qit_pos",
                    [&](const app::ActionDef& a, app::ActionContext&) { opened << a.id; });
    showWindow(w);
    // Key clicks go to the active window, so F2 needs the window active.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    logInAsAdministrator();
    ModalAnswers answers;
    // F2 is refused for the administrator with a box, and no till screen opens.
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(answers.boxes, QStringList{"提示|只有职员登陆才能进行POS销售。"});
    EXPECT_TRUE(opened.isEmpty());

    logInAsStaff({"pos销售"});
    // Closing the message box can leave no window active, so activation is restored before the
    // second F2.
    QApplication::setActiveWindow(&w);  // back from the message box
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(opened, QStringList{"qit_pos"});
}

// Both the top-bar "退出" and close() ask the same question: No keeps the window, Yes lets it close.
TEST_F(MainWindowTest, ExitQuestion_NoKeepsTheProgramYesCloses) {
    addCompany();
    auto& w = makeWindow();
    showWindow(w);
    ModalAnswers answers;
    answers.thenPress(QMessageBox::No);
    w.topBar()->button("退出")->click();
    EXPECT_TRUE(w.isVisible());
    answers.thenPress(QMessageBox::Yes);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(answers.boxes,
              (QStringList{"「询问」|您真的要退出系统吗？", "「询问」|您真的要退出系统吗？"}));
}

TEST_F(MainWindowTest, Menu_HoldsEveryItemWithTheFileChoiceHidden) {
    auto& w = makeWindow();
    QStringList shown;
    QStringList hidden;
    // The walk goes into submenus recursively. A submenu's title always goes into `shown`, plain
    // actions go by their visibility, and separators are skipped.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                shown << a->text();
                walk(a->menu());
            } else if (!a->isSeparator()) {
                (a->isVisible() ? shown : hidden) << a->text();
            }
        }
    };
    for (QAction* top : w.menuBar()->actions()) {
        shown << top->text();
        walk(top->menu());
    }
    EXPECT_EQ(shown,
              (QStringList{"文件", "修改公司名称", "分配职员密码", "修改本人密码", "导入旧数据库…",
                           "   备份恢复", "清空全部数据", "保留基本数据", "升级数据库",
                           "[演示数据]", "使用演示数据库", "使用用户数据库", "    换班", "退出系统",
                           "开钱箱测试", "开钱箱", "帮助", "使用说明", "关于"}));
    // The file choice is the only hidden action.
    EXPECT_EQ(hidden, QStringList{"选择数据库文件"});
    auto* user = w.findChild<QAction*>("wenj_syyhsjk");
    ASSERT_NE(user, nullptr);
    // The user-database item starts checked, since the window opens on the shop database.
    EXPECT_TRUE(user->isChecked());
}

// The shift-change button calls the login with `shiftChange` true. A staff login then moves the
// window from the base-data hub to sales.
TEST_F(MainWindowTest, ShiftChange_ShowsTheLoginInShiftModeAndAStaffLoginReturnsToSales) {
    auto& w = makeWindow();
    logInAsAdministrator();
    w.selectHub(Hub::BaseData);
    loginAs = QStringLiteral("王强");
    loginCategory = QStringLiteral("普通职员");
    w.leftColumn()->bottomButton("qit_huanban")->click();
    EXPECT_EQ(logins, QList<bool>{true});
    EXPECT_EQ(session.CurrentUserName, "王强");
    EXPECT_EQ(w.currentHub(), w.hub(Hub::Sales));
}

// A screen that throws something other than a database error: the user reads which screen failed
// and why, and the next action opens as usual.
TEST_F(MainWindowTest, AScreenThatThrowsShowsTheErrorAndTheProgramCarriesOn) {
    // No window is built here: the actions run through RunActionWithMessages with a bare registry
    // and a context whose last member is null.
    session.CurrentUserName = users::AdministratorName;
    session.CurrentUserCategory = users::AdministratorCategory;
    const QString failing = "wenj_qkqbsj", next = "wenj_bljbsj";
    app::ScreenRegistry registry;
    QStringList opened;
    registry.add(failing, [&](const app::ActionDef& a, app::ActionContext&) {
        opened << a.id;
        throw std::runtime_error("磁盘空间不足");
    });
    registry.add(next, [&](const app::ActionDef& a, app::ActionContext&) { opened << a.id; });
    app::ActionContext context{db, session, home, nullptr};
    ModalAnswers answers;
    // The thrown exception is caught and shown as an error box. The second call still opens its
    // screen, so the failure leaves nothing behind.
    app::ui::RunActionWithMessages(registry, failing, context);
    app::ui::RunActionWithMessages(registry, next, context);
    EXPECT_EQ(opened, (QStringList{failing, next}));
    // The box names the failing action by its caption and ends with the exception's message.
    EXPECT_EQ(answers.boxes, QStringList{"※※错误 :-)|打开“" + app::FindAction(failing)->caption +
                                         "”失败：\n磁盘空间不足"});
}

}  // namespace
