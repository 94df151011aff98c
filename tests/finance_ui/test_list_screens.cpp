// The finance lists: item list with its kind tree, balances, the movement list in its modes,
// the funds status, and the actions that open them.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QTreeWidget>

#include "app/actions.h"
#include "basedata/ui/record_form.h"
#include "finance/ui/account_screens.h"
#include "finance/ui/balances_window.h"
#include "finance/ui/finance_screens.h"
#include "finance/ui/funds_window.h"
#include "finance/ui/item_screens.h"
#include "finance/ui/movement_list_window.h"
#include "finance/ui/transfer_form.h"
#include "finance_ui_fixture.h"
#include "reports/engine/report_faces.h"

using finance::MoneyKind;
using financeuitest::child;
using financeuitest::doubleClickRow;
using financeuitest::shownColumn;
using testsupport::ModalAnswers;

namespace {

// itemCode returns an empty string when no item has the name. node finds a tree entry by exact
// text at any depth and returns null when there is none.
class ListScreenTest : public financeuitest::FinanceUiTest {
  protected:
    QString itemCode(const QString& name) {
        return db.scalar("select bianhao from item where itemname=:n", {{"n", name}}).toString();
    }
    QTreeWidgetItem* node(QTreeWidget* tree, const QString& text) {
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
};

}  // namespace

// The model tester checks the grid's model for consistency for as long as it lives. The root has
// one child per item kind. Its grid shows all 4 items; the 支出 node narrows them to 房租 and 运费, and
// going back to the root shows all 4 again.
TEST_F(ListScreenTest, ItemList_KindTreeNarrowsTheList) {
    finance::ui::Tgongshi_inout_set_frm list(db);
    QAbstractItemModelTester tester(list.grid()->view()->model());
    QTreeWidget* tree = list.kindTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "全部收支项目");
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);  // the transfer item has no kind
    EXPECT_EQ(list.grid()->shownRowCount(), 4);
    tree->setCurrentItem(node(tree, "支出"));
    EXPECT_EQ(shownColumn(list.grid(), "收支项目名称"), (QStringList{"房租", "运费"}));
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(list.grid()->shownRowCount(), 4);
}

// After the income items are removed, only the 支出 node is left. Adding an income item through the
// 新增 form, where the kind is selectable and the pinyin fills in from the name, brings back a
// second node. Deleting the transfer item is then refused, and the item stays.
TEST_F(ListScreenTest, ItemList_NewItemOfANewKindAppearsInTheTree_TransferItemStays) {
    db.exec("delete from item where leibie='收入'");
    finance::ui::Tgongshi_inout_set_frm list(db);
    EXPECT_EQ(list.kindTree()->topLevelItem(0)->childCount(), 1);
    ModalAnswers answers;
    answers.then([](QWidget* w) {
        auto* form = qobject_cast<finance::ui::Tnew_item_frm*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), "新增收入支出项目");
        auto* kind = qobject_cast<QComboBox*>(form->field("类别"));
        EXPECT_TRUE(kind->isEnabled());
        kind->setCurrentIndex(kind->findText("收入"));
        form->setText("收支项目名称", "废品回收");
        EXPECT_EQ(form->text("名称拼音简码"), "fphs");
        form->saveButton()->click();
    });
    answers.thenPress();
    // Tool actions are found by their exact text, spaces included.
    list.toolAction("  新增  ")->trigger();
    EXPECT_TRUE(answers.boxes.last().endsWith("|新增成功！"));
    EXPECT_EQ(list.kindTree()->topLevelItem(0)->childCount(), 2);

    list.grid()->setCurrentRow(
        shownColumn(list.grid(), "收支项目名称").indexOf("公司帐号之间划转"));
    answers.thenPress();
    list.toolAction("  删除  ")->trigger();
    EXPECT_TRUE(answers.boxes.last().endsWith("|公司帐号之间划转不能删除！"));
    EXPECT_FALSE(itemCode("公司帐号之间划转").isEmpty());
}

// Once the list is narrowed to 支出, 新增 must open a form with that kind preset and disabled.
// Cancelling it writes nothing.
TEST_F(ListScreenTest, ItemChooser_NewItemTakesTheScreensKindLocked) {
    finance::ui::Tgongshi_inout_set_frm list(db);
    list.chooseItemOfKind("支出", {});
    EXPECT_EQ(shownColumn(list.grid(), "类别"), (QStringList{"支出", "支出"}));
    ModalAnswers answers;
    QString kind;
    bool locked = false;
    answers.then([&](QWidget* w) {
        auto* form = qobject_cast<basedata::ui::RecordForm*>(w);
        ASSERT_NE(form, nullptr);
        kind = form->text("类别");
        locked = !form->field("类别")->isEnabled();
        form->cancelButton()->click();
    });
    list.toolAction("  新增  ")->trigger();
    EXPECT_EQ(kind, "支出");
    EXPECT_TRUE(locked);
}

// Only 现金 has rows, so it is the only account listed. Moving 40 from the balances screen leaves 60
// and 40, while the footer total stays ￥100.00 because money only moved between the company's own
// accounts. Double-clicking 现金 opens its movement list without add actions, showing the 100 income
// and the 40 going out.
TEST_F(ListScreenTest, Balances_TransferFromTheScreenAndAnAccountsMovements) {
    book(MoneyKind::Income, "ZH000001", itemCode("打印复印服务"), "100");
    finance::ui::Tzhanghao_now_frm balances(db, session, home);
    EXPECT_EQ(balances.windowTitle(), "本公司帐号管理");
    EXPECT_EQ(balances.statusText(), "提示：双击查看明细。");
    EXPECT_EQ(shownColumn(balances.grid(), "收支帐号名称"), QStringList{"现金"});

    ModalAnswers answers;
    answers.then([](QWidget* w) {
        auto* form = qobject_cast<finance::ui::Thuazhuan_frm*>(w);
        ASSERT_NE(form, nullptr);
        child<QLineEdit>(form, "fromCode")->setText("ZH000001");
        child<QLineEdit>(form, "fromName")->setText("现金");
        child<QLineEdit>(form, "toCode")->setText("ZH000002");
        child<QLineEdit>(form, "toName")->setText("银行存款");
        child<QLineEdit>(form, "amount")->setText("40");
        child<QPushButton>(form, "ok")->click();
    });
    answers.thenPress();
    balances.transferAction()->trigger();
    // The footer's last text is the total of the balances.
    EXPECT_EQ(balances.grid()->footerTexts().last(), "￥100.00");
    EXPECT_EQ(shownColumn(balances.grid(), "剩余金额"), (QStringList{"60", "40"}));

    QString title;
    bool hasAdd = true;
    int rows = 0;
    answers.then([&](QWidget* w) {
        auto* list = qobject_cast<finance::ui::Tgongshi_sz_m_frm*>(w);
        ASSERT_NE(list, nullptr);
        title = list->windowTitle();
        hasAdd = list->toolAction("新增收入") || list->toolAction("新增支出");
        rows = list->grid()->shownRowCount();
        list->reject();
    });
    doubleClickRow(balances.grid(), "收支帐号名称", "现金");
    EXPECT_EQ(title, "本公司收入支出明细");
    EXPECT_FALSE(hasAdd);
    EXPECT_EQ(rows, 2);
}

// The expense list shows the 30 rent and the 50 going out, so footer column 3 reads -30 + -50 =
// -80. Deleting the transfer row removes both of its rows from the table, leaves one shown row,
// and marks the list as changed.
TEST_F(ListScreenTest, MovementList_DeletingATransferRowRemovesBothRows) {
    book(MoneyKind::Expense, "ZH000001", itemCode("房租"), "30");
    const QString number = transfer("50");
    finance::ui::Tgongshi_sz_m_frm list(db, session, home,
                                        {finance::MovementScope::Mode::Kind, "支出"});
    QAbstractItemModelTester tester(list.grid()->view()->model());
    EXPECT_EQ(list.windowTitle(), "本公司支出明细");
    EXPECT_NE(list.toolAction("新增支出"), nullptr);
    EXPECT_EQ(list.grid()->shownRowCount(), 2);
    EXPECT_EQ(list.grid()->footerTexts().at(3), "￥-80.00");

    list.grid()->setCurrentRow(shownColumn(list.grid(), "收支编号").indexOf(number));
    ModalAnswers answers;
    // Ok confirms the question, and the next answer dismisses the success box; exactly these two
    // boxes may appear.
    answers.thenPress(QMessageBox::Ok);
    answers.thenPress();
    list.toolAction("删除")->trigger();
    ASSERT_EQ(answers.boxes.size(), 2);
    EXPECT_EQ(answers.boxes[0], "询问：要删除此条收支明细吗？|真的要删除这条条收支明细吗？");
    EXPECT_TRUE(answers.boxes[1].endsWith("|删除成功！"));
    EXPECT_EQ(count("select count(*) from gongshizijin where bianhao='" + number + "'"), 0);
    EXPECT_EQ(list.grid()->shownRowCount(), 1);
    EXPECT_TRUE(list.changed());
}

// fillReport must load gongshi_sz_s_m.rmf from the templates installed in SetUp and name the
// report after the list. The range text comes from the two date pickers, not from the movements;
// the company comes from the session.
TEST_F(ListScreenTest, MovementListPrint_NamesThePickersRangeAndTheCompany) {
    finance::ui::Tgongshi_sz_m_frm list(db, session, home,
                                        {finance::MovementScope::Mode::Kind, "收入"});
    list.fromEdit()->setDate(QDate(2024, 3, 1));
    list.toEdit()->setDate(QDate(2024, 3, 31));
    reports::RReport report;
    list.fillReport(report);
    EXPECT_TRUE(report.report().isLoaded()) << report.errorText().toStdString();
    EXPECT_TRUE(report.report().fileName().endsWith("rm/gongshi_sz_s_m.rmf"));
    EXPECT_EQ(report.report().name(), "本公司收入明细");
    EXPECT_EQ(report.FindObject("Memo14")->text, "(从2024-03-01到2024-03-31)");
    EXPECT_EQ(report.FindObject("Memo16")->text, "翰墨文具店");
    EXPECT_TRUE(report.FindObject("Memo17")->text.startsWith("打印日期："));
}

// Rent is 30 out, service 80 in, and 20 is moved between accounts. At the root the transfer item
// is not shown, so only 2 items appear. Rent's total shows as ￥30.00 without a sign, in red on the
// fixed background color.
TEST_F(ListScreenTest, FundsStatus_NegativeTotalsRedWithoutSignOnSkyBlue) {
    book(MoneyKind::Expense, "ZH000001", itemCode("房租"), "30");
    book(MoneyKind::Income, "ZH000001", itemCode("打印复印服务"), "80");
    transfer("20");
    finance::ui::Tgongshi_zijin_frm funds(db, session, home);
    QAbstractItemModelTester tester(funds.grid()->view()->model());
    EXPECT_EQ(funds.windowTitle(), "本公司资金状况");
    EXPECT_EQ(shownColumn(funds.grid(), "收支项目名称").size(), 2);  // no transfer item on show

    const QAbstractItemModel* model = funds.grid()->view()->model();
    const int rent = shownColumn(funds.grid(), "收支项目名称").indexOf("房租");
    ASSERT_GE(rent, 0);
    const int total = 1;  // 收支项目名称, 发生总金额 (bianhao hidden)
    const QModelIndex cell = model->index(rent, model->columnCount() - total);
    EXPECT_EQ(cell.data().toString(), "￥30.00");
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xA6, 0xCA, 0xF0));

    // The kind nodes count the transfer rows.
    QTreeWidget* tree = funds.kindTree();
    // Under 收入, the service item and the transfer item, which has an incoming row, make the 2
    // rows.
    tree->setCurrentItem(node(tree, "收入"));
    EXPECT_EQ(shownColumn(funds.grid(), "收支项目名称").size(), 2)
        << shownColumn(funds.grid(), "收支项目名称").join(",").toStdString();
    EXPECT_TRUE(shownColumn(funds.grid(), "收支项目名称").contains("公司帐号之间划转"));

    ModalAnswers answers;
    int listed = 0;
    answers.then([&](QWidget* w) {
        auto* list = qobject_cast<finance::ui::Tgongshi_sz_m_frm*>(w);
        ASSERT_NE(list, nullptr);
        listed = list->grid()->shownRowCount();
        list->reject();
    });
    // Double-clicking the transfer item opens the movement list for that item, which holds both
    // halves of the 20 transfer.
    doubleClickRow(funds.grid(), "收支项目名称", "公司帐号之间划转");
    EXPECT_EQ(listed, 2);  // item mode: both rows of the transfer
}

// As administrator, runs each finance action id. Each one must report Opened, and the dialog it
// opens has its title recorded and is then rejected. ric_gsszgl and jingl_gsrcsz both open
// 本公司资金状况, so that title appears twice.
TEST_F(ListScreenTest, EveryFinanceAction_OpensItsScreen) {
    logInAs("", "系统管理员");
    app::ScreenRegistry registry;
    finance::ui::registerFinanceScreens(registry);
    QWidget parent;
    app::ActionContext ctx{db, session, home, &parent};
    const QStringList ids{"jib_gsszxmsz", "jib_gsszzhsz", "ric_gssr",   "ric_gszc",    "ric_srmx",
                          "ric_zcmx",     "ric_gsszgl",   "ric_gszhgl", "jingl_gsrcsz"};
    QStringList opened;
    // A fresh ModalAnswers for each id, so a missing window for one action cannot consume the
    // answer meant for the next.
    for (const QString& id : ids) {
        ModalAnswers answers;
        answers.then([&](QWidget* w) {
            opened << w->windowTitle();
            static_cast<QDialog*>(w)->reject();
        });
        EXPECT_EQ(app::RunAction(registry, id, ctx).status, app::ActionStatus::Opened)
            << id.toStdString();
    }
    EXPECT_EQ(opened, (QStringList{"本公司收支项目设置", "本公司收支帐号管理", "公司收入",
                                   "公司支出", "本公司收入明细", "本公司支出明细", "本公司资金状况",
                                   "本公司帐号管理", "本公司资金状况"}));
}
