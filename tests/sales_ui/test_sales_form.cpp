// The sales document as a clerk uses it: customer and staff from their lists, products through
// the product list and the price-and-quantity dialog, a line deleted, settlement, printing.
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include "data/pinyin/amount_in_words.h"
#include "reports/engine/report_designer.h"
#include "sales/ui/document_view.h"
#include "sales/ui/line_dialog.h"
#include "sales/ui/sales_form.h"
#include "sales/ui/settlement_dialogs.h"
#include "sales_ui_fixture.h"
#include "support/screen_driver.h"
#include "widgets/line_model.h"

using namespace salesuitest;
using sales::ui::Tdj_sl_frm;
using sales::ui::Thjje_frm;
using sales::ui::Tjisuanfangshi_frm;
using sales::ui::Tsf_frm;
using sales::ui::Txf_mx_frm;

namespace {

// Answers the price-and-quantity dialog with a price and quantity and one of its buttons.
testsupport::ModalAnswers::Handler priceAndQuantity(const char* price, const char* quantity,
                                                    const char* buttonText,
                                                    QString* stockShown = nullptr) {
    // Runs when the price-and-quantity dialog opens modally. It records the stock label before
    // overwriting both fields, then presses the named button.
    return [=](QWidget* w) {
        auto* d = qobject_cast<Tdj_sl_frm*>(w);
        // An ASSERT inside this void lambda only leaves the lambda. A wrong window therefore skips
        // the rest of the handler, and the later checks of the test fail instead.
        ASSERT_NE(d, nullptr);
        if (stockShown) *stockShown = d->stockLabel()->text();
        d->priceEdit()->setText(QString::fromUtf8(price));
        d->quantityEdit()->setText(QString::fromUtf8(quantity));
        button(d, QString::fromUtf8(buttonText))->click();
    };
}

}  // namespace

TEST_F(SalesUiTest, Clerk_ChoosesCustomerStaffAndProducts_DeletesOne_SettlesOnCredit_Prints) {
    // Logs in as an administrator with an empty user code. With that login the staff field starts
    // empty, as checked below.
    session.CurrentUserCategory = "系统管理员";
    session.CurrentUserName = "系统管理员";
    session.CurrentUserCode = "";
    session.CompanyName = "翰墨文具店";
    Tsf_frm form(env());
    form.show();
    EXPECT_EQ(form.windowTitle(), "销售单据");
    // A sales document hides its tab bar; the repair test below expects the bar to be shown.
    EXPECT_FALSE(form.tabs()->tabBar()->isVisible());
    EXPECT_TRUE(form.number().startsWith("SF"));
    EXPECT_EQ(form.customerEdit()->text(), "普通客户");
    EXPECT_EQ(form.staffEdit()->text(), "");  // the administrator sells for a staff member
    EXPECT_EQ(rowsOf(form.number()), 1);      // the row that holds the number

    // Answers are queued in order, and each then() handles the next modal window to open. Handlers
    // must therefore be queued before the click that opens their window.
    testsupport::ModalAnswers answers;
    // pick selects the list row whose named column holds the given value.
    answers.then([](QWidget* list) { pick(list, "客户名称", "明德中学"); });
    child<QPushButton>(&form, "findCustomer")->click();
    answers.then([](QWidget* list) { pick(list, "姓名", "王强"); });
    child<QPushButton>(&form, "findStaff")->click();
    EXPECT_EQ(form.customerEdit()->text(), "明德中学");
    EXPECT_EQ(form.header().customerCode, School);
    EXPECT_EQ(form.header().staffCode, "ZY000001");

    // Three products from one opening of the list: "确定并新增" keeps it open, "确定" closes it.
    bool listOpenAfterAnother = false;
    QString penStock;
    // Three products are picked in one opening of the list. Each pick opens the price dialog,
    // which the three handlers queued next answer in the same order.
    answers.then([&](QWidget* list) {
        pick(list, "编号", Pen);
        // Read after the first pick, whose dialog was answered with "确定并新增", so the list must
        // still be open.
        listOpenAfterAnother = list->isVisible();
        pick(list, "编号", Notebook);
        pick(list, "编号", Service);
    });
    // 20 pens at 1.20 = 24.00, 10 notebooks at 2.50 = 25.00 and 30 services at 0.20 = 6.00 give
    // the 55.00 footer. Stock goes from 100 to 80 and from 50 to 40.
    answers.then(priceAndQuantity("1.20", "20", "确定并新增", &penStock));
    answers.then(priceAndQuantity("2.50", "10", "确定并新增"));
    answers.then(priceAndQuantity("0.20", "30", "确定"));
    form.addLineAction()->trigger();
    EXPECT_TRUE(listOpenAfterAnother);
    EXPECT_EQ(penStock, "库存数量：100");
    ASSERT_EQ(form.lines()->rowCount(), 3);
    EXPECT_EQ(stock(Pen), 80);
    EXPECT_EQ(stock(Notebook), 40);
    EXPECT_TRUE(form.footerText().contains("￥55.00")) << form.footerText().toStdString();

    // The notebooks go again, and back into stock.
    form.table()->selectRow(1);
    form.table()->setCurrentIndex(form.lines()->index(1, 2));
    answers.thenPress(QMessageBox::Ok);  // "询问：要删除此条销售明细吗？"
    answers.thenPress(QMessageBox::Ok);  // "删除成功！"
    form.deleteLineAction()->trigger();
    ASSERT_EQ(form.lines()->rowCount(), 2);
    // Deleting the line gives the 10 notebooks back: 40 becomes 50 again.
    EXPECT_EQ(stock(Notebook), 50);
    EXPECT_TRUE(answers.boxes.contains("询问：要删除此条销售明细吗？|商品编号:" + Notebook))
        << answers.boxes.join("\n").toStdString();

    // On credit: 10 paid now, 20 owed; then the delivery note printed from the view.
    QString due, owed;
    bool creditShown = false;
    answers.then([&](QWidget* w) {
        auto* s = qobject_cast<Thjje_frm*>(w);
        ASSERT_NE(s, nullptr);
        // The amount due is shown without decimals, as "30".
        due = s->amountDueText();
        creditShown = s->wayButton(sales::SettlementWay::OnCredit)->isVisible();
        s->wayButton(sales::SettlementWay::OnCredit)->click();
        s->paidNowEdit()->setText("10");
        owed = s->owedEdit()->text();
        button(s, "确定")->click();
    });
    // Confirming the settlement asks whether to print. OK opens the document view, which the next
    // handler prints to PDF and closes.
    answers.thenPress(QMessageBox::Ok);  // "询问：现在就打印吗？"
    const QString pdf = pathIn("note.pdf");
    bool printed = false;
    answers.then([&](QWidget* w) {
        auto* view = qobject_cast<Txf_mx_frm*>(w);
        ASSERT_NE(view, nullptr);
        printed = view->printToPdf(pdf);
        view->accept();
    });
    // This click drives the whole queued chain: settlement dialog, print question, then document
    // view, in that order.
    child<QPushButton>(&form, "ok")->click();

    EXPECT_TRUE(form.settled());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(due, "30");
    EXPECT_TRUE(creditShown);
    EXPECT_EQ(owed, "20");
    EXPECT_EQ(rowsOf(form.number()), 2);  // the lines; the number-holding row is gone
    // Both remaining lines must carry the credit-settlement note prefix together with the chosen
    // customer and staff codes.
    EXPECT_EQ(count("select count(*) from xf where luishuihao=:n and beizhu like '欠款结算::%' "
                    "and kehubianhao=:k and zhiyuanbianhao='ZY000001' and bdss=10",
                    {{"n", form.number()}, {"k", School}}),
              2);
    // The account ends with no balance and 20 owed, the unpaid part.
    EXPECT_EQ(account(), (Account{Money(), yuan("20")}));
    EXPECT_EQ(session.ReceivedAmountText, "10");
    EXPECT_TRUE(answers.boxes.contains("询问：现在就打印吗？|打印单据"));

    ASSERT_TRUE(printed);
    // The amount in words comes from the same function the note uses, so the check does not
    // hard-code that text. ￥24.00 is the pen line and ￥30.00 the total.
    const QString text = pdfText(pdf);
    for (const QString& expected :
         {QString("翰墨文具店"), QString("明德中学"), QString("明德路26号"), form.number(),
          QString("中性笔0.5mm黑色"), QString("复印服务"), QString("￥24.00"), QString("￥30.00"),
          data::AmountInWords(yuan("30")), QString("实收：10")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
}

TEST_F(SalesUiTest, Document_IsLeftOnlyThroughItsButtons_CancelGivesTheStockBack) {
    sales::ui::SalesEnv e = env();
    // Replaces the product list with a chooser that hands over the pen and the notebook at once,
    // each at a reference price of 1, without showing a list.
    e.chooseProduct = [](QWidget*, const basedata::ChooserCall&,
                         basedata::ui::HandoverReceiver receiver) {
        for (const QString& code : {Pen, Notebook}) {
            basedata::Handover h;
            h.accepted = true;
            h.values = {{"编号", code}, {"参考销售价格", "1"}};
            receiver(h);
        }
    };
    Tsf_frm form(e);
    form.show();
    testsupport::ModalAnswers answers;
    // 3 pens at 1.50 and 4 notebooks at 2.50 take stock from 100 to 97 and from 50 to 46.
    answers.then(priceAndQuantity("1.50", "3", "确定并新增"));
    answers.then(priceAndQuantity("2.50", "4", "确定"));
    form.addLineAction()->trigger();
    ASSERT_EQ(stock(Pen), 97);
    ASSERT_EQ(stock(Notebook), 46);

    // Alt+F4 (a close request) and Esc leave the document where it is.
    QCloseEvent close;
    // The close event is sent straight to the form, and Esc arrives as a key press; neither one
    // may close the document.
    QApplication::sendEvent(&form, &close);
    testsupport::pressKey(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    // Three rows: the number-holding row plus the two lines.
    EXPECT_EQ(rowsOf(form.number()), 3);

    // "取消" asks; Cancel keeps everything, OK undoes it all.
    answers.thenPress(QMessageBox::Cancel);
    child<QPushButton>(&form, "cancel")->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(rowsOf(form.number()), 3);
    // OK on the question, then OK on the success message: every row goes and both stocks return to
    // their starting levels.
    answers.thenPress(QMessageBox::Ok);
    answers.thenPress(QMessageBox::Ok);  // "删除成功！"
    child<QPushButton>(&form, "cancel")->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.cancelled());
    EXPECT_EQ(rowsOf(form.number()), 0);
    EXPECT_EQ(stock(Pen), 100);
    EXPECT_EQ(stock(Notebook), 50);
    EXPECT_TRUE(answers.boxes.contains("询问：要删除吗？|真的要取消这条张消费单据吗？"))
        << answers.boxes.join("\n").toStdString();
}

// A customer with a prepaid balance of 50: no credit, and the method dialog decides between
// cash and the balance; more than the balance is refused and nothing is written.
TEST_F(SalesUiTest, PrepaidCustomer_PaysFromTheBalanceThroughTheMethodDialog) {
    // Balance 50 and nothing owed.
    setAccount(School, "50", "0");
    struct Case {
        const char* full;
        bool fromBalance;
        bool settles;
        Account after;
    };
    // 30 from the balance leaves 20. 60 from the balance exceeds 50, so it is refused and the
    // account is unchanged. 30 in cash leaves the balance at 50.
    for (const Case& c : {Case{"30", true, true, {yuan("20"), Money()}},
                          Case{"60", true, false, {yuan("50"), Money()}},
                          Case{"30", false, true, {yuan("50"), Money()}}}) {
        SCOPED_TRACE(std::string(c.full) + (c.fromBalance ? " from balance" : " cash"));
        // Reset on each pass because a settled case spends from the balance.
        setAccount(School, "50", "0");
        sales::DocumentHeader h = open();
        // 20 pens at 1.50 make 30. The full field is overwritten below with the case's own amount.
        add(h, Pen, "1.50", "20");
        const auto opening = sales::OpenSettlement(db, h);
        // A customer holding a prepaid balance is offered no credit, and the on-credit button
        // stays hidden.
        EXPECT_FALSE(opening.creditOffered);
        Thjje_frm settlement(env(), h, opening, nullptr);
        settlement.show();
        EXPECT_FALSE(settlement.wayButton(sales::SettlementWay::OnCredit)->isVisible());
        settlement.fullEdit()->setText(c.full);
        testsupport::ModalAnswers answers;
        QString balanceShown;
        answers.then([&](QWidget* w) {
            auto* m = qobject_cast<Tjisuanfangshi_frm*>(w);
            ASSERT_NE(m, nullptr);
            balanceShown = m->balanceEdit()->text();
            (c.fromBalance ? m->balanceButton() : m->cashButton())->click();
            button(m, "确定")->click();
            // A refused method dialog stays open after "确定". Rejecting it returns to the
            // settlement, which then ends without being accepted.
            if (m->isVisible()) m->reject();  // refused: the clerk goes back
        });
        settlement.confirm();
        EXPECT_EQ(balanceShown, "50");
        EXPECT_EQ(settlement.result() == QDialog::Accepted, c.settles);
        EXPECT_EQ(account(), c.after);
        // The receipt record is matched to this document by its summary prefix and exists only
        // when the case settled.
        EXPECT_EQ(count("select count(*) from khjiaofei_m where zhaiyao like :s",
                        {{"s", "单据号" + h.number + "%"}}),
                  c.settles ? 1 : 0);
        if (!c.settles) {
            // Only the refused case leaves its document unsettled, so only that document is
            // cancelled here.
            sales::CancelDocument(db, h.number);
        }
    }
}

// A repair without parts: the labour fee is the amount due, and the record keeps the repair data.
TEST_F(SalesUiTest, RepairRecord_LabourOnly_SettlesTheFeeAndKeepsTheRepairData) {
    // Seeds an earlier record with a repair item, so the item box has an entry to offer.
    db.exec(
        "insert into xf (luishuihao, weixiuxiangmu, xiaoshoushuliang) values ('SF0', '换笔芯', 0)");
    session.DocumentMode = sales::RepairMode;
    Tsf_frm form(env());
    form.show();
    EXPECT_EQ(form.windowTitle(), "维修记录");
    EXPECT_TRUE(form.tabs()->tabBar()->isVisible());
    form.repairItemBox()->showPopup();
    EXPECT_GE(form.repairItemBox()->findText("换笔芯"), 0);
    form.repairItemBox()->hidePopup();
    // Types an item that is not in the list; the saved record must carry this typed text.
    form.repairItemBox()->setEditText("修订书机");
    form.labourFeeEdit()->setText("40");

    testsupport::ModalAnswers answers;
    QString due;
    answers.then([&](QWidget* w) {
        auto* s = qobject_cast<Thjje_frm*>(w);
        ASSERT_NE(s, nullptr);
        due = s->amountDueText();
        button(s, "确定")->click();
    });
    child<QPushButton>(&form, "ok")->click();
    EXPECT_TRUE(form.settled());
    // With no product lines, the labour fee of 40 alone is the amount due.
    EXPECT_EQ(due, "40");
    // The single record has no product code and carries the fee, the typed item and the repair
    // note prefix.
    EXPECT_EQ(count("select count(*) from xf where luishuihao=:n and chanpinbianhao is null and "
                    "weixiufei=40 and weixiuxiangmu='修订书机' and beizhu like '维修::%'",
                    {{"n", form.number()}}),
              1);
    EXPECT_FALSE(answers.boxes.contains("询问：现在就打印吗？|打印单据"));  // no lines to print
}

TEST_F(SalesUiTest, DocumentView_DesignerOpensTheDeliveryNoteWithThisDocumentAndSavesNothing) {
    const sales::DocumentHeader h = sell(sales::SettlementWay::OnCredit, "0");
    const QString path = home + "/rm/提货单.fr3";
    const auto bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Raw bytes of the report file, taken before the designer opens; comparing them at the end
    // shows that nothing was saved.
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());

    Txf_mx_frm view(env(), sales::ViewFromDocument(db, h, "0"));
    view.show();
    QString opened = "nothing", file, customer;
    int lines = -1;
    // Any dialog is closed, so that a message in place of the designer cannot hang the test.
    testsupport::answerNext<QDialog>([&](QDialog* d) {
        opened = d->metaObject()->className();
        if (auto* designer = qobject_cast<reports::ReportDesigner*>(d)) {
            file = designer->workingReport().fileName();
            customer = designer->workingReport().variable("客户名称");
            const data::ResultSet* rows = designer->workingReport().data();
            // Missing data counts as 0 lines, so the check for 2 fails instead of dereferencing
            // null.
            lines = rows ? rows->rowCount() : 0;
        }
        d->reject();
    });
    button(&view, "设计单据样式")->click();

    EXPECT_EQ(opened, "reports::ReportDesigner");
    // Compared as file infos rather than strings, so the same file spelled differently still
    // matches.
    EXPECT_EQ(QFileInfo(file), QFileInfo(path));
    // The preview shows the document in view: its customer and its two lines.
    EXPECT_EQ(customer, "明德中学");
    EXPECT_EQ(lines, 2);
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(bytes(), before);
}
