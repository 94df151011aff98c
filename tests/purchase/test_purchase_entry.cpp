// The purchase save: rows, stock, the moving-average cost, the number, and all or nothing.
#include "data/codes.h"
#include "purchase_fixture.h"

namespace purchasetest {

namespace {

// One moving-average case: the Pen's stock and cost are set to the before values, one line is
// bought, and the after values are checked.
struct AverageCase {
    const char* name;
    qint64 stockBefore;
    const char* costBefore;  // nullptr: no cost yet
    qint64 quantity;
    const char* price;
    const char* costAfter;
    qint64 stockAfter;
};

class MovingAverage : public PurchaseTest, public ::testing::WithParamInterface<AverageCase> {};

TEST_P(MovingAverage, PurchaseFoldsPriceIntoCostBeforeRaisingStock) {
    const AverageCase c = GetParam();
    // Overwrites the fixture's 10 at 5.00 so each case starts from its own stock and cost.
    db.exec("update spinfo set kucun=:k, AvgPrice=:a where bianhao=:b",
            {{"k", c.stockBefore},
             {"a", c.costBefore ? QVariant::fromValue(yuan(c.costBefore)) : QVariant()},
             {"b", Pen}});
    buy({{Pen, c.quantity, c.price}});
    EXPECT_EQ(cost(Pen), yuan(c.costAfter));
    EXPECT_EQ(stock(Pen), c.stockAfter);
}

// WeighsOldAgainstNew: (10×5.00 + 10×6.00) / 20 = 5.50. Oversold: the −2 in stock weighs as 2, so
// (2×4.00 + 2×6.00) / 4 = 5.00 while stock goes to 0. NegativeQuantity: (5×2.00 − 3×1.00) / 2 =
// 3.50. A cost of 0 counts like no cost, so the price is taken as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovingAverage,
    ::testing::Values(AverageCase{"WeighsOldAgainstNew", 10, "5.00", 10, "6.00", "5.50", 20},
                      AverageCase{"OversoldStockWeighsByAbsoluteStock", -2, "4.00", 2, "6.00",
                                  "5.00", 0},
                      AverageCase{"NoCostYetTakesPrice", 0, nullptr, 4, "3.25", "3.25", 4},
                      AverageCase{"CostZeroTakesPrice", 7, "0", 3, "2.10", "2.10", 10},
                      AverageCase{"NegativeQuantityLowersStock", 5, "2.00", -3, "1.00", "3.50", 2},
                      // Stock and quantity cancel out: the cost stays and the purchase is saved.
                      AverageCase{"ZeroWeightKeepsCost", 3, "2.00", -3, "1.00", "2.00", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected number is GSJH, then the yymmdd of Day, then a six-digit counter starting at
// 000001; both lines share the number and the expiry.
TEST_F(PurchaseTest, TwoLines_OneNumberTwoRowsBothStocksRaised) {
    const QString number = buy({{Pen, 3, "5.00"}, {Notebook, 2, "1.25"}}, Day, QDate(2025, 1, 31));
    EXPECT_EQ(number, "GSJH240305000001");
    const data::ResultSet rows = db.query(
        "select liushuihao, cpbh, leibei, riqi, shuliang, jtjg, overduedate from inout order by "
        "ID");
    // Rows come back in ID order, so row 1 is the Notebook line, written second.
    ASSERT_EQ(rows.rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(rows.text(r, u"liushuihao"), number);
        EXPECT_EQ(rows.text(r, u"leibei"), "进货");
        EXPECT_EQ(rows.date(r, u"riqi"), Day);
        EXPECT_EQ(rows.date(r, u"overduedate"), QDate(2025, 1, 31));
    }
    EXPECT_EQ(rows.text(1, u"cpbh"), Notebook);
    EXPECT_EQ(rows.integer(1, u"shuliang"), 2);
    EXPECT_EQ(rows.money(1, u"jtjg"), yuan("1.25"));
    // The Pen's 10 plus 3, and the Notebook's 0 plus 2.
    EXPECT_EQ(stock(Pen), 13);
    EXPECT_EQ(stock(Notebook), 2);
}

TEST_F(PurchaseTest, WithoutExpiry_OverdueDateStaysEmpty) {
    buy({{Pen, 1, "5.00"}});
    EXPECT_TRUE(db.scalar("select overduedate from inout").isNull());
}

// The number shown before saving is only a preview: SavePurchase takes the next free number
// itself, so a purchase saved in between pushes this one to 000002.
TEST_F(PurchaseTest, NumberIsTakenAgainAtSave) {
    purchase::PurchaseBatch batch;
    batch.addProduct(db, Pen);
    const QString preview = purchase::NextPurchaseNumber(db, Day);
    buy({{Notebook, 1, "1.00"}});  // another purchase takes the previewed number meanwhile
    const purchase::PurchaseSaved saved = purchase::SavePurchase(db, batch, Day, Day);
    ASSERT_TRUE(saved.ok);
    EXPECT_NE(saved.number, preview);
    EXPECT_EQ(saved.number, "GSJH240305000002");
}

// Adding a product already in the batch returns its existing row; a new line starts at quantity 1
// with an empty price and the name read from spinfo, and an unknown code gives −1 and adds
// nothing.
TEST_F(PurchaseTest, SameProductAddedTwice_OneLineQuantityOne) {
    purchase::PurchaseBatch batch;
    EXPECT_EQ(batch.addProduct(db, Pen), 0);
    EXPECT_EQ(batch.addProduct(db, Notebook), 1);
    EXPECT_EQ(batch.addProduct(db, Pen), 0);
    EXPECT_EQ(batch.size(), 2);
    EXPECT_EQ(batch.line(0).quantity, 1);
    EXPECT_EQ(batch.line(0).price, Money());
    EXPECT_EQ(batch.line(0).name, "中性笔");
    EXPECT_EQ(batch.addProduct(db, "CP999999"), -1);
}

// Lines are checked before anything is written; badRow is the zero-based row of the refused line,
// here the Notebook at 1.
TEST_F(PurchaseTest, ZeroQuantity_RefusedBeforeAnythingIsWritten) {
    purchase::PurchaseBatch batch;
    batch.addProduct(db, Pen);
    batch.line(batch.addProduct(db, Notebook)).quantity = 0;
    const purchase::PurchaseSaved saved = purchase::SavePurchase(db, batch, Day, Day);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.message, "数量 必须大于或小于 0 !");
    EXPECT_EQ(saved.badRow, 1);
    EXPECT_EQ(inoutRows(), 0);
    EXPECT_EQ(stock(Pen), 10);
}

// The trigger lets the Pen row in and aborts the Notebook row, so the Pen's row, stock and cost,
// which the 7.00 price would move, must all be undone; the database's abort text follows the
// message prefix.
TEST_F(PurchaseTest, ErrorAfterFirstRow_RollsBackEveryStatement) {
    db.execNative(
        "CREATE TRIGGER fail BEFORE INSERT ON inout WHEN new.cpbh = 'CP000002' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    purchase::PurchaseBatch batch;
    batch.line(batch.addProduct(db, Pen)).price = yuan("7.00");
    batch.addProduct(db, Notebook);
    const purchase::PurchaseSaved saved = purchase::SavePurchase(db, batch, Day, Day);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.message.startsWith("发生错误: ")) << saved.message.toStdString();
    EXPECT_TRUE(saved.message.contains("disk full"));
    EXPECT_EQ(inoutRows(), 0);
    EXPECT_EQ(stock(Pen), 10);
    EXPECT_EQ(cost(Pen), yuan("5.00"));
}

// Here the rows go in and it is the Notebook's stock update, later in the save, that fails.
TEST_F(PurchaseTest, ErrorInStockUpdate_RollsBackRowsAndCost) {
    db.execNative(
        "CREATE TRIGGER fail BEFORE UPDATE OF kucun ON spinfo WHEN new.bianhao = "
        "'CP000002' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    purchase::PurchaseBatch batch;
    batch.line(batch.addProduct(db, Pen)).price = yuan("7.00");
    batch.addProduct(db, Notebook);
    EXPECT_FALSE(purchase::SavePurchase(db, batch, Day, Day).ok);
    EXPECT_EQ(inoutRows(), 0);
    EXPECT_EQ(stock(Pen), 10);
    EXPECT_EQ(cost(Pen), yuan("5.00"));
}

}  // namespace

}  // namespace purchasetest

namespace purchasetest {

namespace {

// Text typed into the three fields of one line, with the message and the name of the field to
// focus that ReadPurchaseLine should give.
struct TypedLine {
    const char* name;
    const char* quantity;
    const char* price;
    const char* expiry;
    const char* message;  // empty: taken
    const char* focus;
};

// No database is needed: ReadPurchaseLine works on a line alone.
class ReadLine : public ::testing::TestWithParam<TypedLine> {};

TEST_P(ReadLine, TakesOrRefusesWhatWasTyped) {
    const TypedLine c = GetParam();
    purchase::PurchaseLine line;
    // A quantity that no case types, so a refusal can be seen to leave the line untouched.
    line.quantity = 7;
    const auto r = purchase::ReadPurchaseLine(line, c.quantity, c.price, c.expiry);
    EXPECT_EQ(r.message, QString::fromUtf8(c.message));
    EXPECT_EQ(r.focus, QString::fromUtf8(c.focus));
    EXPECT_EQ(r.ok, r.message.isEmpty());
    if (!r.ok) {
        EXPECT_EQ(line.quantity, 7);  // left as it was
    }
}

// SubtotalBeyondMoney: each value fits on its own, but 999999999 × 99999999999 is about 10^20, far
// past the money maximum, and the message names the price field. NoSuchDay: February has no 30th.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLine,
    ::testing::Values(TypedLine{"Plain", "3", "2.50", "", "", ""},
                      TypedLine{"NegativeWithExpiry", "-3", "2.5", "2025-6-30", "", ""},
                      TypedLine{"Zero", "0", "2", "", "数量 必须大于或小于 0 !", "shuliang"},
                      TypedLine{"NotWhole", "1.5", "2", "", "数量必须是整数！", "shuliang"},
                      TypedLine{"Blank", "", "2", "", "'' 不是有效的数字", "shuliang"},
                      TypedLine{"PriceNotANumber", "1", "abc", "", "'abc' 不是有效的数字", "jtjg"},
                      TypedLine{"SubtotalBeyondMoney", "999999999", "99999999999", "",
                                "'99999999999' 超出金额范围 (最大 922337203685477.5807)", "jtjg"},
                      TypedLine{"NoSuchDay", "1", "2", "2025-02-30",
                                "有效期请按“年-月-日”输入，例如 2025-06-30。", "overduedate"}),
    [](const auto& info) { return std::string(info.param.name); });

// 2.5 becomes 25000 money units, so one yuan is 10000 units, matching the four decimals of the
// maximum. Spaces around the expiry are trimmed, and a blank expiry resets one read earlier to an
// invalid date.
TEST(ReadLineValues, KeepsTypedValues) {
    purchase::PurchaseLine line;
    ASSERT_TRUE(purchase::ReadPurchaseLine(line, "-3", "2.5", " 2025-6-30 ").ok);
    EXPECT_EQ(line.quantity, -3);
    EXPECT_EQ(line.price, data::Money::fromUnits(25000));
    EXPECT_EQ(line.expiry, QDate(2025, 6, 30));
    ASSERT_TRUE(purchase::ReadPurchaseLine(line, "4", "2", "").ok);
    EXPECT_FALSE(line.expiry.isValid());
}

}  // namespace

}  // namespace purchasetest
