// The purchase return: the number's placeholder, the save from the stock as it is, refusals.
#include "purchase_fixture.h"

namespace purchasetest {

namespace {

// Reserving writes a placeholder row into inout at once, so a second return opened meanwhile gets
// the next counter, 000002; releasing a number removes its placeholder.
TEST_F(PurchaseTest, OpenedAndCancelled_LeavesNoRow) {
    const QString number = purchase::ReserveReturnNumber(db, Day);
    EXPECT_EQ(number, "GSTH240305000001");
    EXPECT_EQ(inoutRows(), 1);
    // A second return opened meanwhile gets the next number.
    EXPECT_EQ(purchase::ReserveReturnNumber(db, Day), "GSTH240305000002");
    purchase::ReleaseReturnNumber(db, number);
    purchase::ReleaseReturnNumber(db, "GSTH240305000002");
    EXPECT_EQ(inoutRows(), 0);
}

// The earlier day's unsaved placeholder is gone once today's number is reserved, while the return
// saved that day and today's placeholder remain.
TEST_F(PurchaseTest, PlaceholderOfAnEarlierDay_IsRemovedWhenTheNextReturnOpens) {
    const QString yesterday = purchase::ReserveReturnNumber(db, Day.addDays(-1));
    sendBack(Pen, 1, Day.addDays(-1));
    const QString today = purchase::ReserveReturnNumber(db, Day);
    EXPECT_EQ(
        db.scalar("select count(*) from inout where liushuihao=:l", {{"l", yesterday}}).toInt(), 0);
    EXPECT_EQ(db.scalar("select count(*) from inout where leibei='退货'").toInt(), 1);
    EXPECT_EQ(db.scalar("select count(*) from inout where liushuihao=:l", {{"l", today}}).toInt(),
              1);
}

// The Pen is shown with 10 in stock, then a purchase of 4 raises it to 14; the return of 3 is
// taken from the stock at save time, 14 − 3 = 11, not from the 10 shown, and the cost stays 5.00.
TEST_F(PurchaseTest, Return_LowersStockAsItIsNowAndKeepsCost) {
    const QString number = purchase::ReserveReturnNumber(db, Day);
    const auto shown = purchase::ProductByCode(db, Pen);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->stock, 10);
    buy({{Pen, 4, "5.00"}});  // stock changed after the product was chosen
    const auto r = purchase::SaveReturn(db, {number, Day, Pen, "3", "4.50"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.message, "本次退货成功！");
    EXPECT_EQ(stock(Pen), 11);
    EXPECT_EQ(cost(Pen), yuan("5.00"));
    const data::ResultSet row =
        db.query("select cpbh, leibei, shuliang, jtjg, riqi from inout where liushuihao=:l",
                 {{"l", number}});
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.text(0, u"cpbh"), Pen);
    EXPECT_EQ(row.text(0, u"leibei"), "退货");
    EXPECT_EQ(row.integer(0, u"shuliang"), 3);
    EXPECT_EQ(row.money(0, u"jtjg"), yuan("4.50"));
    EXPECT_EQ(row.date(0, u"riqi"), Day);
    // Closing after the save leaves the return alone.
    purchase::ReleaseReturnNumber(db, number);
    // The purchase row and the return row, so releasing after the save leaves the saved return in
    // place.
    EXPECT_EQ(inoutRows(), 2);
}

// Nothing checks the return against stock: 3 − 5 leaves −2.
TEST_F(PurchaseTest, ReturnAboveStock_LeavesNegativeStock) {
    db.exec("update spinfo set kucun=3 where bianhao=:b", {{"b", Pen}});
    sendBack(Pen, 5);
    EXPECT_EQ(stock(Pen), -2);
}

// Saving writes the return row even when its placeholder was released first.
TEST_F(PurchaseTest, ReturnWhosePlaceholderWentAway_IsStillWritten) {
    const QString number = purchase::ReserveReturnNumber(db, Day);
    purchase::ReleaseReturnNumber(db, number);
    ASSERT_TRUE(purchase::SaveReturn(db, {number, Day, Pen, "2", "1"}).ok);
    EXPECT_EQ(db.scalar("select shuliang from inout where liushuihao=:l", {{"l", number}}).toInt(),
              2);
    EXPECT_EQ(stock(Pen), 8);
}

// A refused return: the code and typed texts, with the expected message and focus; an empty
// message stands for the money-out-of-range text of the price.
struct RefusedReturn {
    const char* name;
    const char* code;
    const char* quantity;
    const char* price;
    const char* message;
    const char* focus;
};

class ReturnRefused : public PurchaseTest, public ::testing::WithParamInterface<RefusedReturn> {};

TEST_P(ReturnRefused, WritesNothing) {
    const RefusedReturn c = GetParam();
    const QString number = purchase::ReserveReturnNumber(db, Day);
    const auto r =
        purchase::SaveReturn(db, {number, Day, QString::fromUtf8(c.code),
                                  QString::fromUtf8(c.quantity), QString::fromUtf8(c.price)});
    EXPECT_FALSE(r.ok);
    // The blank price " " is refused as '', so the typed text is trimmed before it is read.
    EXPECT_EQ(r.message, *c.message ? QString::fromUtf8(c.message)
                                    : data::MoneyOutOfRangeText(QString::fromUtf8(c.price)));
    EXPECT_EQ(r.focus, QString::fromUtf8(c.focus));
    EXPECT_EQ(stock(Pen), 10);
    // The placeholder row keeps its initial cpbh text, the same text the NoProduct case passes as
    // the code.
    EXPECT_EQ(db.scalar("select cpbh from inout where liushuihao=:l", {{"l", number}}).toString(),
              "产品编号");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnRefused,
    ::testing::Values(
        RefusedReturn{"NoProduct", "产品编号", "2", "1", "请选择要进货的产品！", ""},
        RefusedReturn{"QuantityZero", "CP000001", "0", "1", "请输入退货的数量！", "shuliang"},
        RefusedReturn{"QuantityBlank", "CP000001", "", "1", "'' 不是有效的数字", "shuliang"},
        RefusedReturn{"QuantityNotWhole", "CP000001", "1.5", "1", "数量必须是整数！", "shuliang"},
        RefusedReturn{"PriceBlank", "CP000001", "2", " ", "'' 不是有效的数字", "jtjg"},
        RefusedReturn{"PriceBeyondMoney", "CP000001", "2", "99999999999999999", "", "jtjg"}),
    [](const auto& info) { return std::string(info.param.name); });

// A database error in the stock update throws SqlError instead of returning a refusal, and neither
// the placeholder nor the stock changes.
TEST_F(PurchaseTest, ErrorInStockUpdate_LeavesPlaceholderAndStock) {
    db.execNative(
        "CREATE TRIGGER fail BEFORE UPDATE OF kucun ON spinfo "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QString number = purchase::ReserveReturnNumber(db, Day);
    EXPECT_THROW(purchase::SaveReturn(db, {number, Day, Pen, "2", "1"}), data::SqlError);
    EXPECT_EQ(db.scalar("select cpbh from inout where liushuihao=:l", {{"l", number}}).toString(),
              "产品编号");
    EXPECT_EQ(stock(Pen), 10);
}

// Spaces around the barcode are ignored; the service that is not stock-counted and an unknown
// barcode both give nothing.
TEST_F(PurchaseTest, BarcodeLookup_FindsOnlyStockCountedProducts) {
    const auto pen = purchase::StockProductByBarcode(db, " 6901 ");
    ASSERT_TRUE(pen);
    EXPECT_EQ(pen->code, Pen);
    EXPECT_EQ(pen->stock, 10);
    EXPECT_FALSE(purchase::StockProductByBarcode(db, "6903"));  // the service
    EXPECT_FALSE(purchase::StockProductByBarcode(db, "0000"));
}

}  // namespace

}  // namespace purchasetest
