// Saving a till sale: one transaction with the amount charged and the discounted prices, the
// groups, and the checkout's confirmation in normal, return and practice mode.
#include "data/sql_error.h"
#include "pos/gbk.h"
#include "pos/receipt.h"
#include "pos/till.h"
#include "pos/till_groups.h"
#include "pos/till_sale.h"
#include "pos/till_settings.h"
#include "pos_fixture.h"

using data::Money;

namespace {

// Dereferences the parse result directly, so every literal given here must parse as Money.
Money m(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

// groupId is the till group that PrepareTillGroups hands out after seeding.
class TillSaleTest : public postest::TillTest {
  protected:
    void SetUp() override {
        TillTest::SetUp();
        addShopProducts();
        groupId = pos::PrepareTillGroups(db);
    }
    qint64 groupId = 0;
};

// A unit price of 12.34 at 85% gives 10.489, stored as 10.49. The subtotal 3 × 12.34 × 0.85 =
// 31.467 keeps all its decimals, and bdss holds the charged 41 on every row.
TEST_F(TillSaleTest, SaveWritesRowsStockGroupChargedAndDiscountedPrices) {
    pos::PosLineSet lines;
    ASSERT_TRUE(lines.addByBarcode(db, "6901234567890").ok);
    ASSERT_TRUE(lines.changeQuantity("3").ok);
    ASSERT_TRUE(lines.setLineDiscount("85").ok);
    ASSERT_TRUE(lines.addByBarcode(db, "6901234567892").ok);
    const QDate today = QDate::currentDate();
    const QString no = pos::SaveSale(db, lines, {groupId, "KH000001", "ZY000002", m("41"), today});
    // On a fresh database the number is SF, the sale date as yyMMdd, and a six-digit counter
    // starting at 000001.
    EXPECT_EQ(no, QStringLiteral("SF") + today.toString("yyMMdd") + "000001");

    const data::ResultSet rs = db.query(
        "select chanpinbianhao, xiaoshoudanjia, xiaoshoushuliang, xiaojijine, bdss, AvgPrice, "
        "posDiscount, posGroupID, riqi, kehubianhao, zhiyuanbianhao, beizhu from xf "
        "where luishuihao = :no order by chanpinbianhao",
        {{"no", no}});
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.money(0, u"xiaoshoudanjia"), m("10.49"));
    EXPECT_EQ(rs.integer(0, u"xiaoshoushuliang"), 3);
    EXPECT_EQ(rs.money(0, u"xiaojijine"), m("31.467"));
    EXPECT_EQ(rs.money(0, u"bdss"), m("41"));
    EXPECT_EQ(rs.money(0, u"AvgPrice"), m("11.34"));
    EXPECT_EQ(rs.money(1, u"posDiscount"), m("0.05"));
    EXPECT_EQ(rs.money(1, u"bdss"), m("41"));
    EXPECT_EQ(rs.integer(1, u"posGroupID"), groupId);
    EXPECT_EQ(rs.date(1, u"riqi"), today);
    EXPECT_EQ(rs.text(1, u"kehubianhao"), QStringLiteral("KH000001"));
    EXPECT_EQ(rs.text(1, u"zhiyuanbianhao"), QStringLiteral("ZY000002"));
    EXPECT_EQ(rs.text(1, u"beizhu"), QStringLiteral("pos结算"));
    // Stock starts at 100, so it drops by each line's quantity: 97 and 99.
    EXPECT_EQ(stockOf("CP000001"), 97);
    EXPECT_EQ(stockOf("CP000003"), 99);
    EXPECT_TRUE(pos::ShowGroup(db, groupId).used);
    EXPECT_EQ(lines.line(0).docNo, no) << "the receipt prints the save-time fields";
}

// The trigger aborts after the xf rows are inserted. SaveSale throws and rolls everything back: no
// rows are left, stock and the group are unchanged, and no transaction stays open.
TEST_F(TillSaleTest, AFailureMidwayWritesNothing) {
    // The second product's stock update fails after the rows were inserted.
    db.execNative(
        "CREATE TRIGGER fail_stock BEFORE UPDATE ON spinfo WHEN new.bianhao = 'CP000002' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    pos::PosLineSet lines;
    ASSERT_TRUE(lines.addByBarcode(db, "6901234567890").ok);
    ASSERT_TRUE(lines.addByBarcode(db, "6901234567891").ok);
    EXPECT_THROW(pos::SaveSale(db, lines, {groupId, "KH000001", "", m("17.34")}), data::SqlError);
    EXPECT_EQ(xfRows(), 0);
    pos::PosLineSet none;
    // An empty line set is refused with the same SqlError.
    EXPECT_THROW(pos::SaveSale(db, none, {groupId, "KH000001", "", m("0")}), data::SqlError);
    EXPECT_EQ(stockOf("CP000001"), 100);
    EXPECT_FALSE(pos::ShowGroup(db, groupId).used);
    EXPECT_FALSE(db.inTransaction());
    ASSERT_EQ(lines.count(), 2) << "the lines stay for another try";
    EXPECT_TRUE(lines.line(0).docNo.isEmpty());

    db.execNative("DROP TRIGGER fail_stock");
    const QString no = pos::SaveSale(db, lines, {groupId, "KH000001", "", m("17.34")});
    // The rolled-back try uses up no number, so the retry still gets 000001.
    EXPECT_TRUE(no.endsWith("000001")) << "the failed try used up no number";
    EXPECT_EQ(xfRows(), 2);
}

// Seeding creates 101 groups named 第N组. PrepareTillGroups returns the first group not used today
// and frees groups last used on an earlier day.
TEST_F(TillSaleTest, GroupsAreSeededAndFreedTheNextDay) {
    EXPECT_EQ(db.scalar("select count(*) from posCustomer").toLongLong(), 101);
    EXPECT_EQ(groupId, 1);
    EXPECT_EQ(pos::ShowGroup(db, 101).name, QStringLiteral("第101组"));
    db.exec("update posCustomer set IsUsed = True, InsDate = :d where ID <= 2",
            {{"d", QDate::currentDate()}});
    db.exec("update posCustomer set IsUsed = True, InsDate = :d where ID = 3",
            {{"d", QDate::currentDate().addDays(-1)}});
    EXPECT_EQ(pos::PrepareTillGroups(db), 3) << "yesterday's group is free again";
    EXPECT_FALSE(pos::ShowGroup(db, 3).used);
    EXPECT_TRUE(pos::ShowGroup(db, 2).used);
    db.exec("update posCustomer set IsUsed = True, InsDate = :d", {{"d", QDate::currentDate()}});
    // When every group is in use today, the first group is handed out again, and no more groups
    // are seeded.
    EXPECT_EQ(pos::PrepareTillGroups(db), 1) << "all in use today: the first";
    EXPECT_EQ(db.scalar("select count(*) from posCustomer").toLongLong(), 101);
}

// After useFileDevices, the drawer and printer bytes land in drawer.bin and printer.bin. The due
// 24.68 is 2 × 12.34, and the charged 24 is what bdss stores.
TEST_F(TillSaleTest, CheckoutBooksKicksTheDrawerAndPrints) {
    useFileDevices();
    pos::Till till(db, shopFolder(), {"ZY000002", "ZY000002", "KH000001"});
    till.open();
    const QString first = till.docNo();
    ASSERT_TRUE(till.addCode("6901234567890").ok);
    ASSERT_TRUE(till.addCode("6901234567890").ok);
    const pos::CheckoutResult r = till.confirmCheckout({"24.68", "24", "50", "26"});
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.notices.isEmpty()) << r.notices.join('\n').toStdString();
    EXPECT_EQ(r.docNo, first);
    EXPECT_EQ(db.scalar("select bdss from xf").value<Money>(), m("24"));
    EXPECT_EQ(readFile(pathIn("drawer.bin")), QByteArray("\x1bp\x00\x3c\xff", 5));
    EXPECT_TRUE(readFile(pathIn("printer.bin")).contains("\r\n\n")) << "the receipt printed";
    // A successful checkout clears the lines, moves on to the next number and marks the group as
    // used.
    EXPECT_TRUE(till.lines().isEmpty());
    EXPECT_NE(till.docNo(), first);
    EXPECT_TRUE(till.group().used);
}

// Two returned units at 5 each raise stock from 100 to 102. The subtotal is stored negative, while
// bdss holds the refund as a positive 10.
TEST_F(TillSaleTest, ReturnModeRaisesStockAndStoresThePositiveRefund) {
    useFileDevices();
    pos::Till till(db, shopFolder(), {"", "", "KH000001"});
    till.open();
    till.lines().setReturnMode();
    ASSERT_TRUE(till.addCode("6901234567891").ok);
    ASSERT_TRUE(till.addCode("6901234567891").ok);
    const pos::CheckoutFigures figures(till.lines());
    EXPECT_EQ(figures.dueCaption(), QStringLiteral("应退："));
    EXPECT_EQ(figures.dueText(), QStringLiteral("10.00"));
    // change() gives no change amount on a refund.
    EXPECT_FALSE(figures.change("20", "10.00").change) << "no change on a refund";
    const pos::CheckoutResult r = till.confirmCheckout({"10.00", "10.00", "10.00", "0"});
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(stockOf("CP000002"), 102);
    EXPECT_EQ(db.scalar("select bdss from xf").value<Money>(), m("10"));
    EXPECT_EQ(db.scalar("select xiaojijine from xf").value<Money>(), m("-10"));
}

// Practice mode writes no rows and leaves stock, the group and the number as they were, yet the
// five drawer bytes and a receipt carrying the shown number are still produced.
TEST_F(TillSaleTest, PracticeModeWritesNothingButStillOpensTheDrawerAndPrints) {
    useFileDevices();
    pos::Till till(db, shopFolder(), {"", "", "KH000001"});
    till.open();
    const QString shown = till.docNo();
    till.lines().setPracticeMode();
    ASSERT_TRUE(till.addCode("6901234567890").ok);
    const pos::CheckoutResult r = till.confirmCheckout({"12.34", "12.34", "20", "7.66"});
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(xfRows(), 0);
    EXPECT_EQ(stockOf("CP000001"), 100);
    EXPECT_FALSE(till.group().used);
    EXPECT_EQ(till.docNo(), shown) << "the number does not advance";
    EXPECT_EQ(readFile(pathIn("drawer.bin")).size(), 5);
    EXPECT_TRUE(readFile(pathIn("printer.bin")).contains(shown.toLatin1()));
}

TEST_F(TillSaleTest, BadChargedTextOrDatabaseErrorBooksNothing) {
    useFileDevices();
    pos::Till till(db, shopFolder(), {"", "", "KH000001"});
    till.open();
    ASSERT_TRUE(till.addCode("6901234567890").ok);
    // "12,3x" cannot be parsed, so the checkout stops with an error before saving and the drawer
    // is never kicked.
    pos::CheckoutResult r = till.confirmCheckout({"12.34", "12,3x", "20", "0"});
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(xfRows(), 0);
    EXPECT_TRUE(readFile(pathIn("drawer.bin")).isEmpty()) << "nothing after a refused save";

    db.execNative(
        "CREATE TRIGGER fail_group BEFORE UPDATE ON posCustomer "
        "BEGIN SELECT RAISE(ABORT, 'database is locked'); END");
    // The group update fails inside the save, so the database message is returned as it is, no xf
    // row survives and the lines stay for another try.
    r = till.confirmCheckout({"12.34", "12.34", "20", "7.66"});
    EXPECT_EQ(r.error, QStringLiteral("database is locked"));
    EXPECT_EQ(xfRows(), 0);
    EXPECT_EQ(till.lines().count(), 1) << "Esc goes back to the lines";
}

// Device failures only become notices and the sale stays booked. Here there are two drawer notices
// followed by one print notice, and opening the missing port must not create a file under /dev.
TEST_F(TillSaleTest, MissingDrawerAndPrinterAreReportedAndTheSaleStays) {
    pos::CashBoxSettings box;
    box.Port = "/dev/inkstone-no-such-port";
    box.Avaiable = true;
    pos::SaveCashBoxSettings(shopFolder(), box);
    pos::PrintSettings print;
    print.xpdyjset = "/dev/usb/inkstone-unplugged";
    pos::SavePrintSettings(shopFolder(), print);
    pos::Till till(db, shopFolder(), {"", "", "KH000001"});
    till.open();
    ASSERT_TRUE(till.addCode("6901234567890").ok);
    const pos::CheckoutResult r = till.confirmCheckout({"12.34", "12.34", "20", "7.66"});
    EXPECT_TRUE(r.error.isEmpty());
    ASSERT_EQ(r.notices.size(), 3) << r.notices.join('\n').toStdString();
    EXPECT_TRUE(r.notices[0].startsWith(QStringLiteral("开钱箱时出错：")));
    EXPECT_TRUE(r.notices[1].startsWith(QStringLiteral("开钱箱时出错：")));
    EXPECT_TRUE(r.notices[2].startsWith(QStringLiteral(
        "打印错误: 无法连接打印机\"/dev/usb/inkstone-unplugged\", 请检查打印机是否正常工作!")));
    EXPECT_EQ(xfRows(), 1);
    EXPECT_FALSE(QFile::exists("/dev/inkstone-no-such-port")) << "no file is made in /dev";
}

// With no printer chosen, the only notice is the request to pick one.
TEST_F(TillSaleTest, NoPrinterChosenIsANoticeAndInvoiceStyleIsLeftToTheScreen) {
    pos::CashBoxSettings box;
    box.Port = pathIn("drawer.bin");
    pos::SaveCashBoxSettings(shopFolder(), box);
    pos::Till till(db, shopFolder(), {"", "", "KH000001"});
    till.open();
    ASSERT_TRUE(till.addCode("6901234567890").ok);
    pos::CheckoutResult r = till.confirmCheckout({"12.34", "12.34", "20", "7.66"});
    EXPECT_EQ(r.notices, QStringList{QStringLiteral("请选择小票打印机!")});

    pos::PrintSettings print;
    print.PrintAsInvoice = true;
    pos::SavePrintSettings(shopFolder(), print);
    ASSERT_TRUE(till.addCode("6901234567890").ok);
    // With PrintAsInvoice set, the receipt printer is not tried at all. Instead printInvoice is
    // set and the sale's lines are handed back in r.sale.
    r = till.confirmCheckout({"12.34", "12.34", "20", "7.66"});
    EXPECT_TRUE(r.notices.isEmpty());
    EXPECT_TRUE(r.printInvoice);
    EXPECT_EQ(r.sale.count(), 1);
}

}  // namespace

namespace {

TEST_F(TillSaleTest, CheckoutFiguresFromTheLines) {
    pos::PosLineSet lines;
    ASSERT_TRUE(lines.addByBarcode(db, "6901234567890").ok);
    ASSERT_TRUE(lines.changeQuantity("3").ok);
    ASSERT_TRUE(lines.setLineDiscount("85").ok);              // 31.467
    ASSERT_TRUE(lines.addByBarcode(db, "6901234567892").ok);  // 10
    // The due amount is 31.467 + 10 = 41.467, shown as 41.47, so 50 tendered leaves 8.53. Rounding
    // off charges 41, which changes the change to 9.
    const pos::CheckoutFigures f(lines);
    EXPECT_EQ(f.dueCaption(), QStringLiteral("应付："));
    EXPECT_EQ(f.chargedCaption(), QStringLiteral("实付："));
    EXPECT_EQ(f.dueText(), QStringLiteral("41.47"));
    EXPECT_EQ(*f.change("50", "41.47").change, QStringLiteral("8.53"));
    const auto round = pos::CheckoutFigures::roundOff(f.dueText(), "50");
    ASSERT_TRUE(round);
    EXPECT_EQ(round->charged, QStringLiteral("41"));
    EXPECT_EQ(*round->change, QStringLiteral("9"));
    // "5O" ends with the letter O, so the change is reported as not ok with a message.
    const pos::CheckoutFigures::Change bad = f.change("5O", "41");
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.message.isEmpty());
}

// Each case gives the charged and tendered text and the results that roundOff is expected to
// produce from them.
struct RoundOffCase {
    const char* charged;
    const char* tendered;
    const char* newCharged;  // nullptr: not a number, nothing happens
    const char* change;      // nullptr: the change is left as it was
};

class RoundOffTable : public ::testing::TestWithParam<RoundOffCase> {};

// Half-yuan amounts round to the even yuan: 12.50 gives 12, 13.50 gives 14 and 0.50 gives 0. A
// tendered value of zero, empty or not a number leaves the change unset, and a negative change
// such as 1.2-2 = -0.8 is kept.
TEST_P(RoundOffTable, WholeYuanTiesToEven) {
    const RoundOffCase c = GetParam();
    const auto r = pos::CheckoutFigures::roundOff(c.charged, c.tendered);
    ASSERT_EQ(bool(r), c.newCharged != nullptr);
    if (!r) return;
    EXPECT_EQ(r->charged, QString::fromLatin1(c.newCharged));
    ASSERT_EQ(bool(r->change), c.change != nullptr);
    if (c.change) {
        EXPECT_EQ(*r->change, QString::fromLatin1(c.change));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundOffTable,
                         ::testing::Values(RoundOffCase{"41.47", "50", "41", "9"},
                                           RoundOffCase{"12.60", "0", "13", nullptr},
                                           RoundOffCase{"12.50", "", "12", nullptr},
                                           RoundOffCase{"13.50", "20", "14", "6"},
                                           RoundOffCase{"13.50", "abc", "14", nullptr},
                                           RoundOffCase{"0.50", "1", "0", "1"},
                                           RoundOffCase{"1.5", "1.2", "2", "-0.8"},
                                           RoundOffCase{"4l.47", "50", nullptr, nullptr}));

// The drawer stays disabled by default, so the only notice is the print failure. ReprintReceipt
// rebuilds the receipt from the saved sale and prints it with the current settings, including the
// charged 13.
TEST_F(TillSaleTest, AFailedReceiptCanBeReprinted) {
    pos::CashBoxSettings box;
    box.Port = pathIn("drawer.bin");
    pos::SaveCashBoxSettings(shopFolder(), box);
    pos::PrintSettings print;
    print.xpdyjset = "/dev/usb/inkstone-unplugged";
    pos::SavePrintSettings(shopFolder(), print);
    pos::Till till(db, shopFolder(), {"ZY000002", "ZY000002", "KH000001"});
    till.open();
    ASSERT_TRUE(till.addCode("6901234567890").ok);
    const pos::CheckoutResult r = till.confirmCheckout({"12.34", "13", "20", "7"});
    ASSERT_EQ(r.notices.size(), 1);

    print.xpdyjset = pathIn("lp0");  // plugged in again
    pos::SavePrintSettings(shopFolder(), print);
    pos::ReprintReceipt(db, shopFolder(), r.docNo);
    const QByteArray job = readFile(pathIn("lp0"));
    EXPECT_TRUE(job.contains(pos::ToGbk(QStringLiteral("流水：") + r.docNo)));
    EXPECT_TRUE(job.contains(pos::ToGbk(QStringLiteral("应收:12.34  实收:13\r\n"))));
}

TEST_F(TillSaleTest, InvoiceVariablesNameTheCompany) {
    db.exec(
        "insert into userunit (userunitname, Address, Phone, Contact) values "
        "(:n, 'A', 'P', 'C')",
        {{"n", QStringLiteral("砚台文具")}});
    // Six name/value pairs come back in order. The first is SeriesNumber with the document number,
    // the second the name passed in, the third the userunit name and the sixth its Contact.
    const auto vars = pos::InvoiceVariables(db, "SF1", QStringLiteral("张三"));
    ASSERT_EQ(vars.size(), 6);
    EXPECT_EQ(vars[0], std::make_pair(QStringLiteral("SeriesNumber"), QStringLiteral("SF1")));
    EXPECT_EQ(vars[1].second, QStringLiteral("张三"));
    EXPECT_EQ(vars[2].second, QStringLiteral("砚台文具"));
    EXPECT_EQ(vars[5].second, QStringLiteral("C"));
}

}  // namespace

namespace {

// Letters map to commands regardless of case. With no lines, checkout only beeps and the quantity
// command finishes without a dialog, while the order discount still asks.
TEST_F(TillSaleTest, BarcodeBoxLettersAsACashierTypesThem) {
    pos::Till till(db, shopFolder(), {"", "", "KH000001"});
    till.open();
    const auto press = [&](char letter) {
        return till.beginCommand(pos::CommandForLetter(QChar(letter)));
    };
    EXPECT_EQ(press('a').kind, pos::CommandStep::Beep) << "no lines: checkout beeps";
    EXPECT_EQ(press('n').kind, pos::CommandStep::Done) << "no lines: no quantity dialog";
    EXPECT_EQ(press('E').kind, pos::CommandStep::AskValue) << "the order discount always asks";

    ASSERT_TRUE(till.addCode("6901234567890").ok);
    ASSERT_TRUE(till.addCode("6901234567890").ok);
    ASSERT_TRUE(till.addCode("6901234567891").ok);
    pos::CommandStep step = press('N');
    ASSERT_EQ(step.kind, pos::CommandStep::AskValue);
    EXPECT_EQ(step.request->prompt, QStringLiteral("输入数量: "));
    // The quantity prompt starts at 1 and returns focus to the barcode box afterwards. The line
    // discount step does not return focus.
    EXPECT_EQ(step.request->value, QStringLiteral("1"));
    EXPECT_TRUE(step.focusBarcode);
    ASSERT_TRUE(till.finishCommand(pos::TillCommand::ChangeQuantity, "4").ok);
    step = press('w');
    EXPECT_FALSE(step.focusBarcode);
    ASSERT_TRUE(till.finishCommand(pos::TillCommand::LineDiscount, "50").ok);
    // Quantity and discount apply to the last scanned line: its unit price 5 at 50% is 2.5, times
    // 4.
    EXPECT_EQ(till.lines().totalAmount(), m("34.68"));  // 24.68 + 4 × 2.5
    EXPECT_EQ(press('d').kind, pos::CommandStep::Done);
    EXPECT_EQ(till.lines().count(), 1);
    EXPECT_EQ(press('A').kind, pos::CommandStep::OpenCheckout);
    EXPECT_EQ(press('k').kind, pos::CommandStep::Done);
    EXPECT_EQ(till.lines().count(), 1) << "K does nothing";
    // Switching to return mode clears the current lines. 't' then adds practice on top of it, and
    // 'z' goes back to normal.
    EXPECT_TRUE(press('S').focusBarcode);
    EXPECT_TRUE(till.lines().returnMode());
    EXPECT_TRUE(till.lines().isEmpty());
    press('t');
    EXPECT_EQ(till.lines().modeText(), QStringLiteral("练习 +  退货"));
    press('z');
    EXPECT_EQ(till.lines().modeText(), QStringLiteral("正常"));
}

}  // namespace
