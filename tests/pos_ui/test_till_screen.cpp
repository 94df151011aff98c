// The till window and its checkout driven as a cashier drives them: scans, letter commands, the
// value dialogs, the checkout keys, and scans typed as fast as a scanner types.
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "app/actions.h"
#include "pos/gbk.h"
#include "pos/till_groups.h"
#include "pos/ui/checkout_dialog.h"
#include "pos/ui/pos_screens.h"
#include "pos_ui/till_screen_fixture.h"

using data::Money;

namespace {

using postest::m;
using postest::TillScreenTest;

TEST_F(TillScreenTest, CashierSellsWithLetterCommandsAndChecksOut) {
    const QString firstNo = till->findChild<QLineEdit*>("docNo")->text();
    EXPECT_FALSE(firstNo.isEmpty());
    auto* noData = till->findChild<QLabel*>("noData");
    EXPECT_TRUE(noData->isVisible());
    scan("6901234567890");
    EXPECT_FALSE(noData->isVisible());
    scan("6901234567891");
    scan("6901234567890");
    ASSERT_EQ(lines().count(), 2);
    EXPECT_EQ(lines().line(0).quantity, 2);
    EXPECT_EQ(lines().current(), 0) << "the repeated scan's line is current";

    answerValue("3");
    type("n");
    EXPECT_EQ(lines().line(0).quantity, 3);
    EXPECT_TRUE(box_->text().isEmpty()) << "a letter never reaches the box";

    QTest::keyClick(box_, Qt::Key_Down);
    EXPECT_EQ(lines().current(), 1);
    answerValue("6");
    type("P");
    EXPECT_EQ(lines().line(1).price, m("6"));
    answerValue("80");
    type("w");
    EXPECT_EQ(lines().line(1).discountedPrice, m("4.8"));
    answerValue("1");  // Enter refuses 1 percent: nothing changes
    type("E");
    EXPECT_EQ(lines().line(1).discountedPrice, m("4.8"));
    answerValue("90");
    type("E");
    EXPECT_EQ(lines().line(0).amount, m("33.318"));
    EXPECT_EQ(lines().line(1).amount, m("5.4"));

    scan("6901234567892");
    ASSERT_EQ(lines().count(), 3);
    type("d");
    ASSERT_EQ(lines().count(), 2);

    scan("12345");
    EXPECT_EQ(box_->text(), "12345") << "an unknown code stays in the box";
    EXPECT_EQ(till->findChild<QLabel*>("refusal")->text(), QStringLiteral("没有找到相应的货品!"));
    QTest::keyClick(box_, Qt::Key_F6);
    EXPECT_TRUE(box_->text().isEmpty());
    shot(till.get(), "till_lines.png");

    // Checkout: due 38.718 shows 38.72, F5 rounds to 39, 50 tendered gives 11 change.
    QString due, charged, change;
    answers.then([&](QWidget* w) {
        auto* dialog = qobject_cast<pos::ui::Tpos_hj_frm*>(w);
        ASSERT_NE(dialog, nullptr);
        auto* tendered = w->findChild<QLineEdit*>("tendered");
        EXPECT_EQ(w->focusWidget(), tendered);
        QTest::keyClick(tendered, Qt::Key_F5);
        tendered->selectAll();
        QTest::keyClicks(tendered, "50");
        QTest::keyClick(tendered, Qt::Key_Return);
        due = w->findChild<QLineEdit*>("due")->text();
        charged = w->findChild<QLineEdit*>("charged")->text();
        change = w->findChild<QLineEdit*>("change")->text();
        shot(w, "till_checkout.png");
        QWidget* ok = w->focusWidget();
        ASSERT_TRUE(qobject_cast<QPushButton*>(ok));
        QTest::keyClick(ok, Qt::Key_Return);
    });
    type("a");
    EXPECT_EQ(due, "38.72");
    EXPECT_EQ(charged, "39");
    EXPECT_EQ(change, "11");

    EXPECT_EQ(xfRows(), 2);
    EXPECT_EQ(db.scalar("select count(distinct luishuihao) from xf").toString(), "1");
    EXPECT_EQ(db.scalar("select luishuihao from xf").toString(), firstNo);
    EXPECT_EQ(db.scalar("select min(bdss) from xf").value<Money>(), m("39"));
    EXPECT_EQ(db.scalar("select max(bdss) from xf").value<Money>(), m("39"));
    EXPECT_EQ(
        db.scalar("select xiaoshoudanjia from xf where chanpinbianhao = 'CP000001'").value<Money>(),
        m("11.11"));
    EXPECT_EQ(stockOf("CP000001"), 97);
    EXPECT_EQ(stockOf("CP000002"), 99);
    EXPECT_EQ(stockOf("CP000003"), 100);
    EXPECT_TRUE(
        readFile(pathIn("printer.bin")).contains(pos::ToGbk(QStringLiteral("流水：") + firstNo)));
    EXPECT_TRUE(readFile(pathIn("printer.bin")).contains(pos::ToGbk(QStringLiteral("实收:39"))));
    EXPECT_FALSE(readFile(pathIn("drawer.bin")).isEmpty());
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_NE(till->findChild<QLineEdit*>("docNo")->text(), firstNo);
    EXPECT_TRUE(till->till().group().used);
    EXPECT_EQ(till->focusWidget(), box_);

    // Esc asks first; No keeps the till open, Yes closes it.
    answers.thenPress(QMessageBox::No);
    QTest::keyClick(box_, Qt::Key_Escape);
    EXPECT_TRUE(till->isVisible());
    answers.thenPress(QMessageBox::Yes);
    QTest::keyClick(box_, Qt::Key_Escape);
    EXPECT_FALSE(till->isVisible());
    EXPECT_TRUE(answers.boxes.contains(QStringLiteral("Message Hint:|确认要退出POS销售吗?")));
}

TEST_F(TillScreenTest, EscInTheCheckoutKeepsTheLinesAndBooksNothing) {
    scan("6901234567890");
    answers.then([](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_Escape); });
    QTest::keyClick(box_, Qt::Key_Return);  // Enter in the blank box checks out
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(lines().count(), 1);
    EXPECT_EQ(xfRows(), 0);
}

// Each letter switches or clears, with lines on screen; the mode pane follows.
TEST_F(TillScreenTest, ModeAndClearLetters) {
    struct Case {
        const char* letters;
        const char* mode;
        qint64 quantityAfterScan;
    };
    const Case cases[] = {{"c", "模式：正常", 1},
                          {"s", "模式：正常 +  退货", -1},
                          {"St", "模式：练习 +  退货", -1},
                          {"tZ", "模式：正常", 1},
                          {"T", "模式：练习", 1}};
    auto* mode = till->findChild<QLabel*>("mode");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        type("z");
        scan("6901234567890");
        type(QString::fromLatin1(c.letters));
        EXPECT_TRUE(lines().isEmpty());
        EXPECT_EQ(mode->text(), QString::fromUtf8(c.mode));
        scan("6901234567890");
        ASSERT_EQ(lines().count(), 1);
        EXPECT_EQ(lines().line(0).quantity, c.quantityAfterScan);
        if (QByteArray(c.letters) == "s") shot(till.get(), "till_return_mode.png");
    }
    // Practice mode: the checkout goes through and writes nothing.
    answers.then([](QWidget* w) {
        QTest::keyClick(w->findChild<QLineEdit*>("tendered"), Qt::Key_Return);
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    });
    type("A");
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(xfRows(), 0);
    EXPECT_EQ(stockOf("CP000001"), 100);
}

// A scanner types the next code while the till is still adding the previous line: every key
// waits in the queue and lands in order, and an input method cannot hold the digits back.
TEST_F(TillScreenTest, FastScansLoseNoKey) {
    box_->setFocus();
    postScan("6901234567890");
    postScan("6901234567891");
    postScan("6901234567890");
    postScan("6901234567892");
    QCoreApplication::processEvents();
    ASSERT_EQ(lines().count(), 3);
    EXPECT_EQ(lines().line(0).quantity, 2);
    EXPECT_EQ(lines().line(1).barcode, "6901234567891");
    EXPECT_EQ(lines().line(2).barcode, "6901234567892");
    EXPECT_TRUE(box_->text().isEmpty());

    EXPECT_FALSE(box_->testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodEvent composing(QStringLiteral("中"), {});
    composing.setCommitString(QStringLiteral("中"));
    QCoreApplication::sendEvent(box_, &composing);
    EXPECT_TRUE(box_->text().isEmpty());
}

// The main window's "pos销售" opens the till for the logged-in clerk: the sale is booked to the
// walk-in customer under the clerk's code, in the shop folder's devices.
TEST_F(TillScreenTest, ThePosActionOpensTheTillForTheClerk) {
    till.reset();
    app::ScreenRegistry registry;
    pos::ui::registerPosScreens(registry);
    app::Session session;
    session.CompanyName = QStringLiteral("文华文具");
    session.CurrentUserCode = "ZY000002";
    session.CurrentUserName = QStringLiteral("张三");
    session.CurrentUserCategory = QStringLiteral("营业员");
    session.DefaultCustomerCode = "KH000001";
    session.OemCompany = QStringLiteral("砚台软件工作室");
    app::ActionContext ctx{db, session, shopFolder(), nullptr};
    const app::ScreenOpener* open = registry.find("qit_pos");
    ASSERT_NE(open, nullptr);
    QString title, oem;
    answers.then([&](QWidget* w) {
        title = w->windowTitle();
        oem = w->findChild<QLabel*>("oem")->text();
        auto* box = w->findChild<QLineEdit*>("barcode");
        QTest::keyClicks(box, "6901234567891");
        QTest::keyClick(box, Qt::Key_Return);
        answers.then([](QWidget* checkout) {
            QTest::keyClick(checkout->findChild<QLineEdit*>("tendered"), Qt::Key_Return);
            QTest::keyClick(checkout->focusWidget(), Qt::Key_Return);
        });
        answers.thenPress(QMessageBox::Yes);
        QTimer::singleShot(0, box, [box] {
            QTest::keyClick(box, Qt::Key_Return);  // the blank box checks out
            QTest::keyClick(box, Qt::Key_Escape);
        });
    });
    (*open)(app::ActionTable().front(), ctx);
    EXPECT_EQ(title, QStringLiteral("文华文具ＰＯＳ销售终端"));
    EXPECT_EQ(oem, QStringLiteral("砚台软件工作室"));
    EXPECT_EQ(db.scalar("select zhiyuanbianhao || '|' || kehubianhao || '|' || beizhu from xf")
                  .toString(),
              QStringLiteral("ZY000002|KH000001|pos结算"));
}

}  // namespace

namespace {

// The fuzzy search: F4 from the barcode box, the panel floats while there is text, Up and Down
// walk its rows, Enter takes the row as a scan would and clears both boxes.
TEST_F(TillScreenTest, FuzzySearchPanelAddsTheChosenGoods) {
    auto* search = till->findChild<QLineEdit*>("search");
    auto* panel = till->findChild<QWidget*>("goodsPanel");
    auto* goods = till->findChild<QTableView*>("goods");
    QTest::keyClick(box_, Qt::Key_F4);
    EXPECT_EQ(till->focusWidget(), search);
    EXPECT_FALSE(panel->isVisible());
    QTest::keyClicks(search, QStringLiteral("6901234"));
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(goods->model()->rowCount(), 3);
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(lines().count(), 1);
    EXPECT_EQ(lines().line(0).name, QStringLiteral("A4 复印纸"));
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_FALSE(panel->isVisible());

    search->insert(QStringLiteral("订书"));  // Chinese comes through the input method
    EXPECT_EQ(goods->model()->rowCount(), 1);
    shot(till.get(), "till_goods_panel.png");
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(lines().count(), 2);
    EXPECT_EQ(lines().line(1).code, "CP000003");
    search->insert(QStringLiteral("没有这种货"));
    EXPECT_EQ(goods->model()->rowCount(), 3) << "nothing matches: every product shows";
}

}  // namespace

namespace {

// Document-style printing that fails (here: the shop has no template) is told after the sale
// was booked; the till is ready for the next customer.
TEST_F(TillScreenTest, AFailedDocumentStylePrintKeepsTheSale) {
    pos::PrintSettings print = pos::LoadPrintSettings(shopFolder());
    print.PrintPos = true;
    print.PrintAsInvoice = true;
    pos::SavePrintSettings(shopFolder(), print);
    scan("6901234567890");
    answers.then([](QWidget* w) {
        QTest::keyClick(w->findChild<QLineEdit*>("tendered"), Qt::Key_Return);
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    });
    type("a");
    EXPECT_EQ(xfRows(), 1);
    EXPECT_TRUE(lines().isEmpty());
    ASSERT_EQ(answers.boxes.size(), 1);
    EXPECT_TRUE(answers.boxes[0].startsWith(QStringLiteral("※※错误 :-)|打印错误")))
        << answers.boxes[0].toStdString();
}

}  // namespace
