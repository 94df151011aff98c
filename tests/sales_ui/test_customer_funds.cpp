// The customer funds screens driven as a clerk drives them: a first payment with its amount in
// words, the guards on deleting movements, a refund above the balance refused and then made,
// the refund list's delete, the statement opened from the customer list, and the printouts of a
// movement as a voucher and of the statement.
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "basedata/ui/customer_screens.h"
#include "data/pinyin/amount_in_words.h"
#include "sales/customer_funds.h"
#include "sales/ui/customer_statement_window.h"
#include "sales/ui/funds_overview_window.h"
#include "sales/ui/money_movements_window.h"
#include "sales/ui/payment_dialog.h"
#include "sales/ui/refund_dialog.h"
#include "sales/ui/refund_list_window.h"
#include "sales/ui/sales_screens.h"
#include "sales_ui_fixture.h"
#include "support/screen_driver.h"
#include "widgets/entry_helpers.h"

using namespace salesuitest;
using sales::ui::Tdakuan_frm;
using sales::ui::Tkehu_zijin_frm;
using sales::ui::Tkehu_zijin_wanglai_frm;
using sales::ui::Ttuixianjin_frm;
using sales::ui::Ttuixianjin_m_frm;

namespace {

// Looks only at the children of the first top-level node, so a customer must sit one level below
// that root. Making a node current is how the list picks its customer, as the payment test below
// relies on. A missing name records a failure but leaves the current node as it was.
void pickNode(QTreeWidget* tree, const QString& name) {
    QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == name) {
            tree->setCurrentItem(root->child(i));
            return;
        }
    ADD_FAILURE() << "no node " << name.toStdString();
}

// Despite its name, this also selects by the customer name column in the overview tests. locate
// returns a negative row when nothing matches, and the ASSERT then leaves only this helper. The
// grid's current row is what the window's actions work on.
void selectVoucher(widgets::DataGrid* grid, const QString& column, const QString& voucher) {
    const int row = grid->rows().locate(grid->rows().columnIndex(column), voucher);
    ASSERT_GE(row, 0) << voucher.toStdString();
    grid->setCurrentRow(row);
}

class FundsUiTest : public SalesUiTest {
  protected:
    // Counts every movement row of one customer, the school unless another code is given.
    qint64 movements(const QString& customer = School) {
        return count("select count(*) from khjiaofei_m where kehubianhao=:k", {{"k", customer}});
    }
};

}  // namespace

TEST_F(FundsUiTest, FirstPaymentOfACustomerWithoutMovementsShowsTheAmountInWords) {
    // The school starts owing 30 with no balance, so the payment below first pays off that debt.
    setAccount(School, "0", "30");
    session.CompanyName = "翰墨文具店";
    // Each then or thenPress answers the next modal window in the order queued. Every message box
    // shown is recorded in boxes as "title|text".
    testsupport::ModalAnswers answers;
    Tkehu_zijin_wanglai_frm list(env());
    list.show();
    EXPECT_EQ(list.windowTitle(), "客户资金往来");
    answers.thenPress();
    list.payAction()->trigger();  // nothing loaded, nobody picked
    EXPECT_EQ(answers.boxes, QStringList{"提示|" + sales::NoCustomerForPaymentText});

    // With the school node current, the grid shows its movements. It is empty, which is the
    // "without movements" case.
    pickNode(list.customerTree(), "明德中学");
    EXPECT_EQ(list.grid()->shownRowCount(), 0);
    // These are filled inside the callback because the payment dialog runs modally within the
    // trigger below and is gone once it returns.
    QString payee, wordsWhileTyping, voucher;
    answers.then([&](QWidget* w) {
        auto* pay = qobject_cast<Tdakuan_frm*>(w);
        ASSERT_NE(pay, nullptr);
        payee = pay->payeeText();
        voucher = pay->voucherNo();
        QWidget* amount = pay->focusWidget();
        ASSERT_EQ(amount, pay->amountEdit());
        // Typing "12" and then "0.5" makes 120.5. The words are read in between to show they
        // follow each keystroke.
        QTest::keyClicks(amount, "12");
        wordsWhileTyping = pay->amountInWords();
        QTest::keyClicks(amount, "0.5");
        QTest::keyClick(amount, Qt::Key_Return);  // on to the summary
        ASSERT_EQ(pay->focusWidget(), pay->summaryEdit());
        testsupport::typeText(pay->summaryEdit(), "预付书款");
        EXPECT_EQ(pay->amountInWords(), data::AmountInWords(yuan("120.5")));
        answers.thenPress();  // "本次打款完成。"
        child<QPushButton>(pay, "ok")->click();
    });
    list.payAction()->trigger();
    // The payee text is the company name and an arrow, then a line break and 22 spaces before the
    // customer's account.
    EXPECT_EQ(payee, "翰墨文具店--->所属：\n" + QString(22, u' ') + "明德中学的帐户");
    EXPECT_EQ(wordsWhileTyping, data::AmountInWords(yuan("12")));
    EXPECT_TRUE(answers.boxes.contains("提示|本次打款完成。"))
        << answers.boxes.join("\n").toStdString();
    EXPECT_TRUE(list.changed());
    ASSERT_EQ(list.grid()->shownRowCount(), 1);
    EXPECT_EQ(list.grid()->rows().text(0, u"收款凭证号"), voucher);
    EXPECT_EQ(list.grid()->rows().text(0, u"摘要"), "销售外打款预付书款");
    // 120.50 paid in against a debt of 30.
    EXPECT_EQ(account(), (Account{yuan("90.5"), Money()}));
}

TEST_F(FundsUiTest, DeleteOfAMovement_RefusesSettlementsAndRefundsAndUndoesAPayment) {
    // A full settlement of 55 adds a movement without changing the account. The payment of 100 and
    // the refund of 40 then leave a balance of 60 in three movements.
    const sales::DocumentHeader sale = sell(sales::SettlementWay::Full, "55");
    const sales::FundsResult paid = sales::MakePayment(
        db, {School, QDate::currentDate(), "100", "", "ZY000001", sales::OpenPayment(db, School)});
    ASSERT_TRUE(paid.ok);
    const sales::FundsResult refunded = sales::MakeRefund(
        db, {School, QDate::currentDate(), "40", "", "ZY000001", sales::NextRefundVoucher(db)});
    ASSERT_TRUE(refunded.ok);
    ASSERT_EQ(account(), (Account{yuan("60"), Money()}));

    testsupport::ModalAnswers answers;
    Tkehu_zijin_wanglai_frm list(env(), School);
    list.show();
    ASSERT_EQ(list.grid()->shownRowCount(), 3);
    // Money paid back shows sky blue, its amount red and without sign.
    const int amount = list.grid()->model()->columnOf(u"实际金额");
    // rows indexes the loaded rows. modelRow maps that index to the grid model's row, which can
    // differ when the shown order differs.
    const int row = list.grid()->rows().locate(list.grid()->rows().columnIndex(u"收款凭证号"),
                                               refunded.voucherNo);
    const QModelIndex cell =
        list.grid()->model()->index(list.grid()->model()->modelRow(row), amount);
    EXPECT_EQ(cell.data().toString(), "￥40.00");
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(166, 202, 240));

    // The settlement movement is found by its summary, which starts with "单据号" and the sale
    // number.
    const QString settlementVoucher =
        db.scalar("select pingzhenghao from khjiaofei_m where zhaiyao like :z",
                  {{"z", "单据号" + sale.number + "%"}})
            .toString();
    // Both deletions are refused with one hint each. The movement count stays 3 and the window
    // reports no change.
    for (const QString& voucher : {settlementVoucher, refunded.voucherNo}) {
        selectVoucher(list.grid(), "收款凭证号", voucher);
        answers.thenPress();
        list.deleteAction()->trigger();
    }
    EXPECT_EQ(answers.boxes, (QStringList{"提示|" + sales::MovementNotDeletableHereText,
                                          "提示|" + sales::RefundNotDeletableHereText}));
    EXPECT_EQ(movements(), 3);
    EXPECT_FALSE(list.changed());

    selectVoucher(list.grid(), "收款凭证号", paid.voucherNo);
    answers.thenPress();
    list.deleteAction()->trigger();
    EXPECT_EQ(answers.boxes.last(), "提示|删除完毕。");
    EXPECT_TRUE(list.changed());
    EXPECT_EQ(list.grid()->shownRowCount(), 2);
    // The 100 taken off a balance of 60 leaves -40, which the overview shows as a debt.
    EXPECT_EQ(account(), (Account{yuan("-40"), Money()}));
    // The designated initializer limits the overview to the school. Its 欠款金额 column shows the
    // negative balance as a positive debt.
    EXPECT_EQ(sales::LoadFundsOverview(db, {.customerCode = School}).money(0, u"欠款金额"),
              yuan("40"));
}

TEST_F(FundsUiTest, RefundAboveTheBalanceIsRefusedThenTheWholeBalanceGoesAndComesBack) {
    // The school has a balance of 50 and the walk-in customer owes 20, so the overview starts with
    // two rows.
    setAccount(School, "50", "0");
    setAccount(session.DefaultCustomerCode, "0", "20");
    testsupport::ModalAnswers answers;
    Tkehu_zijin_frm overview(env());
    overview.show();
    EXPECT_EQ(overview.windowTitle(), "客户资金状况");
    ASSERT_EQ(overview.grid()->shownRowCount(), 2);

    // A customer who owes money gets nothing back.
    selectVoucher(overview.grid(), "客户名称", "普通客户");
    answers.thenPress();
    overview.refundAction()->trigger();
    EXPECT_EQ(answers.boxes, QStringList{"提示|" + sales::NoRefundBalanceText});

    selectVoucher(overview.grid(), "客户名称", "明德中学");
    answers.then([&](QWidget* w) {
        auto* refund = qobject_cast<Ttuixianjin_frm*>(w);
        ASSERT_NE(refund, nullptr);
        EXPECT_EQ(child<QLineEdit>(refund, "balance")->text(), "50");
        // The amount field has the cursor when the dialog opens. 80 is above the balance of 50, so
        // no tuixianjin row may be written yet.
        QTest::keyClicks(refund->focusWidget(), "80");
        answers.thenPress();  // above the balance
        child<QPushButton>(refund, "ok")->click();
        EXPECT_EQ(refund->focusWidget(), refund->amountEdit());
        EXPECT_EQ(count("select count(*) from tuixianjin"), 0);
        QTest::keyClicks(refund->focusWidget(), "50");  // replaces the selected 80
        refund->summaryEdit()->setText("退回余款");
        answers.thenPress();  // done
        child<QPushButton>(refund, "ok")->click();
    });
    overview.refundAction()->trigger();
    EXPECT_TRUE(answers.boxes.contains("提示|" + sales::RefundAboveBalanceText));
    EXPECT_TRUE(answers.boxes.contains("提示|本次退现金操作完成。"))
        << answers.boxes.join("\n").toStdString();
    // The whole balance paid out: the account row goes, and the list shows that customer only.
    EXPECT_EQ(account(), std::nullopt);
    EXPECT_EQ(overview.grid()->shownRowCount(), 0);
    EXPECT_EQ(count("select count(*) from tuixianjin where shijijine=50 and zhaiyao='退回余款'"),
              1);

    // The refund list shows the refund; deleting it gives the 50 back.
    overview.load({});
    answers.then([&](QWidget* w) {
        auto* list = qobject_cast<Ttuixianjin_m_frm*>(w);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->grid()->shownRowCount() == 0);  // 普通客户 has no refunds
        list->reject();
    });
    selectVoucher(overview.grid(), "客户名称", "普通客户");
    overview.refundListAction()->trigger();

    // An account row is put back for the school so that the overview has a row to select. Deleting
    // the refund then adds the 50 back onto it.
    setAccount(School, "0", "0");
    overview.load({});
    selectVoucher(overview.grid(), "客户名称", "明德中学");
    answers.then([&](QWidget* w) {
        auto* list = qobject_cast<Ttuixianjin_m_frm*>(w);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->grid()->shownRowCount(), 1);
        const QModelIndex cell =
            list->grid()->model()->index(0, list->grid()->model()->columnOf(u"退现金金额"));
        EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        list->grid()->setCurrentRow(0);
        answers.thenPress();  // "删除完毕。"
        list->deleteAction()->trigger();
        EXPECT_TRUE(list->changed());
        EXPECT_EQ(list->grid()->shownRowCount(), 0);
        list->reject();
    });
    overview.refundListAction()->trigger();
    EXPECT_EQ(account(), (Account{yuan("50"), Money()}));
    // Deleting the refund also removes its movement in khjiaofei_m, whose summary starts with
    // "从该客户帐户退现金".
    EXPECT_EQ(count("select count(*) from khjiaofei_m where zhaiyao like '从该客户帐户退现金%'"),
              0);
    EXPECT_EQ(overview.grid()->shownRowCount(), 1);  // reloaded for that customer
}

TEST_F(FundsUiTest, CustomerListOpensTheStatementOfItsCurrentCustomer) {
    // An on-credit sale with 15 paid leaves the two lines of 30 and 25 due on the school.
    sell(sales::SettlementWay::OnCredit, "15");
    testsupport::ModalAnswers answers;
    QString shownCode;
    int shownRows = -1;
    QStringList footer;
    answers.then([&](QWidget* w) {
        auto* list = qobject_cast<basedata::ui::Tkehu_frm*>(w);
        ASSERT_NE(list, nullptr);
        selectVoucher(list->grid(), "客户名称", "明德中学");
        // This answer is queued from inside the customer list's callback, so it takes the
        // statement opened modally from that list's context menu.
        answers.then([&](QWidget* s) {
            auto* statement = qobject_cast<sales::ui::TForm1*>(s);
            ASSERT_NE(statement, nullptr);
            EXPECT_EQ(statement->windowTitle(), "客户收支情况");
            shownCode = statement->customerCode();
            shownRows = statement->grid()->shownRowCount();
            footer = statement->grid()->footerTexts();
            statement->reject();
        });
        for (QAction* a : list->grid()->contextMenu()->actions())
            if (a->text() == "客户收支情况") a->trigger();
        list->reject();
    });
    app::ActionContext ctx{db, session, home, nullptr};
    // The statement opener is handed in as the list's action, so the menu entry "客户收支情况" reaches
    // openCustomerStatement.
    basedata::ui::openCustomerList(ctx, {}, &sales::ui::openCustomerStatement);
    EXPECT_EQ(shownCode, School);
    // Two lines due (30.00 and 25.00) and the 15.00 paid.
    EXPECT_EQ(shownRows, 3);
    // The footer holds a label, the sum due and the sum paid.
    EXPECT_EQ(footer, (QStringList{"合计：", "55.00", "15.00"}));
}

TEST_F(FundsUiTest, MovementsPrintAsVouchersInWordsAndTheStatementPrintsItsSums) {
    session.CompanyName = "翰墨文具店";
    sell(sales::SettlementWay::OnCredit, "15");
    const sales::FundsResult paid =
        sales::MakePayment(db, {School, QDate::currentDate(), "120.5", "预付书款", "ZY000001",
                                sales::OpenPayment(db, School)});
    ASSERT_TRUE(paid.ok);
    const sales::FundsResult refunded = sales::MakeRefund(
        db, {School, QDate::currentDate(), "40", "", "ZY000001", sales::NextRefundVoucher(db)});
    ASSERT_TRUE(refunded.ok);

    Tkehu_zijin_wanglai_frm list(env(), School);
    list.show();
    // Each case gives a movement's voucher number, the printed title, the amount as shown with ￥,
    // and the amount for the words.
    struct Case {
        QString voucher, title, figures;
        Money amount;
    };
    // A payment prints as 收款凭证 and a refund as 付款凭证.
    for (const Case& c : {Case{paid.voucherNo, "收款凭证", "￥120.50", yuan("120.5")},
                          Case{refunded.voucherNo, "付款凭证", "￥40.00", yuan("40")}}) {
        selectVoucher(list.grid(), "收款凭证号", c.voucher);
        reports::RReport voucher;
        list.fillVoucherReport(voucher);
        // pdfText removes spaces, so every expected string is written without spaces.
        const QString printed = pdfText(voucher, pathIn(c.voucher + ".pdf"));
        for (const QString& expected :
             {QString("翰墨文具店"), c.title, c.voucher, QString("明德中学"), c.figures,
              data::AmountInWords(c.amount)})
            EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n"
                                                    << printed.toStdString();
        // A refund is stored as a negative movement, yet it must print without a minus. mid(1)
        // drops the ￥ before the minus is put in front.
        EXPECT_FALSE(printed.contains("-" + c.figures.mid(1))) << printed.toStdString();
    }

    sales::ui::TForm1 statement(env(), School);
    reports::RReport report;
    statement.fillReport(report);
    const QString printed = pdfText(report, pathIn("statement.pdf"));
    // Two lines due (30.00 and 25.00), the 15.00 settled and the 120.50 paid in.
    for (const QString& expected : {QString("客户收支情况"), QString("明德中学"), QString("55.00"),
                                    QString("135.50"), QString("打印日期：")})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n"
                                                << printed.toStdString();
}
