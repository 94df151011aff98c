// The income/expense screen and the transfer screen as a clerk uses them: choosers, checks,
// the amount in words, saving and the voucher.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "basedata/ui/record_list_window.h"
#include "finance/ui/account_screens.h"
#include "finance/ui/item_screens.h"
#include "finance/ui/money_entry_form.h"
#include "finance/ui/transfer_form.h"
#include "finance_ui_fixture.h"
#include "reports/engine/report_preview.h"

using finance::MoneyKind;
using financeuitest::child;
using financeuitest::doubleClickRow;
using financeuitest::fieldText;
using financeuitest::shownColumn;
using testsupport::ModalAnswers;

namespace {

// Drives the entry screens as a clerk would. Choosers are answered through ModalAnswers queued
// before the click that opens them, and the amount is typed key by key so the screen's own
// handling of the field runs.
class EntryScreenTest : public financeuitest::FinanceUiTest {
  protected:
    // Shows the screen as the active window, so that the focus moves as it does for a clerk.
    void showActive(QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Picks a row of the list the next "查找" opens.
    void pickFrom(ModalAnswers& answers, const QString& field, const QString& value) {
        // Only queues the answer; it runs when the next modal window opens, so it must be queued
        // before the click that opens the list.
        answers.then([field, value](QWidget* w) {
            auto* list = qobject_cast<basedata::ui::RecordListWindow*>(w);
            ASSERT_NE(list, nullptr);
            doubleClickRow(list->grid(), field, value);
        });
    }
    void typeAmount(QWidget& form, const QString& amount) {
        // A chooser that just closed may leave the screen inactive.
        QApplication::setActiveWindow(&form);
        auto* edit = child<QLineEdit>(&form, "amount");
        edit->setFocus();
        // Selecting everything first makes the typed text replace the field's "0" instead of being
        // appended to it. Return ends the entry; the tests read amountInWords right after.
        edit->selectAll();
        testsupport::typeText(edit, amount);
        testsupport::pressKey(edit, Qt::Key_Return);
    }
    void click(QWidget& form, const QString& button) { child<QPushButton>(&form, button)->click(); }
    // Picks the account and the item through their "查找".
    void chooseAccountAndItem(ModalAnswers& answers, QWidget& form, const QString& account,
                              const QString& item) {
        // Each pick is queued just before the click that opens its chooser, so the answers are
        // used in that order.
        pickFrom(answers, "收支帐号名称", account);
        click(form, "accountFind");
        pickFrom(answers, "收支项目名称", item);
        click(form, "itemFind");
    }
};

// Expected state of the screen for one MoneyKind. items lists, in order, the item names its
// chooser must show.
struct KindCase {
    MoneyKind kind;
    QString caption;
    QString itemLabel;
    QString accountLabel;
    QStringList items;
};

class EntryKindTest : public EntryScreenTest, public ::testing::WithParamInterface<KindCase> {};

}  // namespace

// The form must open with the logged-in clerk as handler, the company, a number of "sz" plus
// today's yyMMdd, and a hidden itemCode. The chooser is inspected inside the answer, because it is
// open only while the answer runs.
TEST_P(EntryKindTest, ScreenShowsItsKindAndItsItemChooserOnlyThatKind) {
    const KindCase& c = GetParam();
    finance::ui::Tgongshi_in_frm form(db, session, home, c.kind);
    EXPECT_EQ(form.windowTitle(), c.caption);
    EXPECT_EQ(form.itemLabel()->text(), c.itemLabel);
    EXPECT_TRUE(financeuitest::hasLabel(&form, c.accountLabel));
    EXPECT_EQ(fieldText(&form, "handlerName"), "王强");
    EXPECT_EQ(fieldText(&form, "company"), "翰墨文具店");
    EXPECT_TRUE(
        fieldText(&form, "number").startsWith("sz" + QDate::currentDate().toString("yyMMdd")));
    EXPECT_FALSE(child<QLineEdit>(&form, "itemCode")->isVisibleTo(&form));
    form.show();

    ModalAnswers answers;
    QString title, status;
    QStringList listed;
    // Starts true, so the EXPECT_FALSE below also fails if the answer never ran.
    bool treeShown = true;
    answers.then([&](QWidget* w) {
        auto* list = qobject_cast<finance::ui::Tgongshi_inout_set_frm*>(w);
        ASSERT_NE(list, nullptr);
        title = list->windowTitle();
        status = list->statusText();
        treeShown = list->kindTree()->isVisible();
        listed = shownColumn(list->grid(), "收支项目名称");
        doubleClickRow(list->grid(), "收支项目名称", c.items.first());
    });
    click(form, "itemFind");
    EXPECT_EQ(title, "选择收入支出项目");
    EXPECT_EQ(status, "双击鼠标左键进行选择");
    EXPECT_FALSE(treeShown);
    EXPECT_EQ(listed, c.items);
    EXPECT_EQ(fieldText(&form, "itemName"), c.items.first());
    // Item codes use upper-case "SZ", unlike the lower-case "sz" of movement numbers.
    EXPECT_TRUE(fieldText(&form, "itemCode").startsWith("SZ"));
}

// The income chooser shows its one item; the expense chooser shows 房租 and 运费 in that order. The
// transfer item appears in neither.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EntryKindTest,
    ::testing::Values(
        KindCase{MoneyKind::Income, "公司收入", "收入项目", "公司收入帐号：", {"打印复印服务"}},
        KindCase{MoneyKind::Expense, "公司支出", "支出项目", "公司支出帐号：", {"房租", "运费"}}));

// The administrator starts with an empty handler, and saving is refused without writing. After
// picking 李娜, typing 120.5 shows "壹佰贰拾零元伍角零分". Saving then asks whether to print; answering No
// leads to the success box and one row with handler ZY000002 on ZH000001.
TEST_F(EntryScreenTest, Administrator_MustChooseAHandler_ThenSavesWithTheAmountInWords) {
    logInAs("", "系统管理员");
    finance::ui::Tgongshi_in_frm form(db, session, home, MoneyKind::Income);
    showActive(form);
    EXPECT_TRUE(fieldText(&form, "handlerName").isEmpty());

    ModalAnswers answers;
    chooseAccountAndItem(answers, form, "现金", "打印复印服务");
    // Queues dismissing the refusal box. Each shown box is recorded in boxes as its title and text
    // joined by "|".
    answers.thenPress();
    click(form, "ok");
    EXPECT_TRUE(answers.boxes.last().endsWith("|请选择经办职员！"));
    EXPECT_EQ(count("select count(*) from gongshizijin"), 0);

    pickFrom(answers, "姓名", "李娜");
    click(form, "handlerFind");
    EXPECT_EQ(fieldText(&form, "handlerName"), "李娜");

    typeAmount(form, "120.5");
    EXPECT_EQ(fieldText(&form, "amountInWords"), "壹佰贰拾零元伍角零分");
    testsupport::typeText(child<QPlainTextEdit>(&form, "memo"), "三月复印费");

    // Answers are used in order: No to the print question, then dismissing the success box. So
    // boxes holds the earlier refusal at 0, the question at 1 and the success at 2.
    answers.thenPress(QMessageBox::No);
    answers.thenPress();
    click(form, "ok");
    ASSERT_GE(answers.boxes.size(), 3);
    EXPECT_EQ(answers.boxes[1], "「询问」|单据成功保存，现在就打印 ？");
    EXPECT_TRUE(answers.boxes[2].endsWith("|保存成功！"));
    EXPECT_EQ(form.result(), QDialog::Accepted);

    const data::ResultSet rows = db.query(
        "select bianhao, jine, leibie, jingbanrenbianhao, zhanghaobianhao, zhaiyao from "
        "gongshizijin");
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.text(0, u"bianhao"), form.savedNumber());
    EXPECT_EQ(rows.money(0, u"jine"), *data::Money::parse(u"120.5"));
    EXPECT_EQ(rows.text(0, u"leibie"), "收入");
    EXPECT_EQ(rows.text(0, u"jingbanrenbianhao"), "ZY000002");
    EXPECT_EQ(rows.text(0, u"zhanghaobianhao"), "ZH000001");
    EXPECT_EQ(rows.text(0, u"zhaiyao"), "三月复印费");
}

// The amount field is never typed into. The refusal must move the focus to the amount field and
// leave the form open with nothing written.
TEST_F(EntryScreenTest, ZeroAmount_IsRefusedAndNothingIsWritten) {
    finance::ui::Tgongshi_in_frm form(db, session, home, MoneyKind::Expense);
    showActive(form);
    ModalAnswers answers;
    chooseAccountAndItem(answers, form, "现金", "房租");
    answers.thenPress();
    click(form, "ok");  // the amount still reads "0"
    EXPECT_TRUE(answers.boxes.last().endsWith("|金额必须是大于0的数字！"));
    EXPECT_EQ(form.focusWidget(), child<QWidget>(&form, "amount"));
    EXPECT_EQ(count("select count(*) from gongshizijin"), 0);
    EXPECT_TRUE(form.isVisible());
}

// Answering Yes to the print question opens a ReportPreviewDialog, which the next answer records
// and closes; the success box follows. The 3000 expense on 银行存款 is stored as -3000.
TEST_F(EntryScreenTest, SavingAndPrinting_ShowsTheVoucherPreview) {
    finance::ui::Tgongshi_in_frm form(db, session, home, MoneyKind::Expense);
    showActive(form);
    ModalAnswers answers;
    chooseAccountAndItem(answers, form, "银行存款", "房租");
    typeAmount(form, "3000");
    bool previewed = false;
    answers.thenPress(QMessageBox::Yes);
    answers.then([&](QWidget* w) {
        previewed = qobject_cast<reports::ReportPreviewDialog*>(w) != nullptr;
        w->close();
    });
    answers.thenPress();
    click(form, "ok");
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(answers.boxes.last().endsWith("|保存成功！"));
    EXPECT_EQ(sum("select sum(jine) from gongshizijin where zhanghaobianhao='ZH000002'"),
              data::Money::fromYuan(-3000));
}

// The transfer screen shows the handler's code as well. With 现金 on both sides, the refusal writes
// nothing; after the receiving account is changed to 银行存款, saving writes two rows under
// savedNumber, -50 on ZH000001 and +50 on ZH000002.
TEST_F(EntryScreenTest, Transfer_RefusesOneAccountOnBothSidesThenMovesTheMoney) {
    finance::ui::Thuazhuan_frm form(db, session, home);
    showActive(form);
    EXPECT_EQ(form.windowTitle(), "公司帐号之间划转");
    EXPECT_EQ(fieldText(&form, "handlerCode"), "ZY000001");  // shown on this screen
    ModalAnswers answers;
    pickFrom(answers, "收支帐号名称", "现金");
    click(form, "fromFind");
    pickFrom(answers, "收支帐号名称", "现金");
    click(form, "toFind");
    EXPECT_EQ(fieldText(&form, "fromCode"), "ZH000001");
    typeAmount(form, "50");
    EXPECT_EQ(fieldText(&form, "amountInWords"), "伍拾零元零角零分");
    answers.thenPress();
    click(form, "ok");
    EXPECT_TRUE(answers.boxes.last().endsWith("|转出帐号和转入帐号不能是同一个帐号！"));
    EXPECT_EQ(count("select count(*) from gongshizijin"), 0);

    pickFrom(answers, "收支帐号名称", "银行存款");
    click(form, "toFind");
    answers.thenPress();
    click(form, "ok");
    EXPECT_TRUE(answers.boxes.last().endsWith("|保存成功！"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(count("select count(*) from gongshizijin where bianhao='" + form.savedNumber() + "'"),
              2);
    EXPECT_EQ(sum("select sum(jine) from gongshizijin where zhanghaobianhao='ZH000001'"),
              data::Money::fromYuan(-50));
    EXPECT_EQ(sum("select sum(jine) from gongshizijin where zhanghaobianhao='ZH000002'"),
              data::Money::fromYuan(50));
}
