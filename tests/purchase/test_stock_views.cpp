// The stock list, the two warnings and the shelf-life report.
#include "purchase/stock_views.h"
#include "purchase_fixture.h"

namespace purchasetest {

namespace {

// Returns the first row whose text in column equals code, scanning from the top, or -1 when no row
// matches; the tests read -1 as not listed.
int rowOf(const data::ResultSet& rows, const QString& column, const QString& code) {
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.text(r, column) == code) return r;
    return -1;
}

// Pen's expected 50.00 at a cost of 5.00 means its units are valued at average cost; Notebook, set
// to -3 units at 4, is valued at zero rather than -12.
TEST_F(PurchaseTest, StockList_ValuesAtAverageCostAndNegativeStockAtZero) {
    db.exec("update spinfo set kucun=-3, AvgPrice=4 where bianhao=:b", {{"b", Notebook}});
    const data::ResultSet rows = purchase::LoadStockList(db);
    ASSERT_EQ(rows.rowCount(), 2);  // the service is not counted in stock
    EXPECT_EQ(rows.money(rowOf(rows, "编号", Pen), u"库存金额"), yuan("50.00"));
    EXPECT_EQ(rows.money(rowOf(rows, "编号", Notebook), u"库存金额"), Money());
    EXPECT_EQ(rows.money(rowOf(rows, "编号", Pen), u"进价"), yuan("5.00"));
}

// With the flag true, zero-stock rows drop out but negative stock stays: the eraser at -1 is
// listed, Notebook is expected to be absent, and Pen stays.
TEST_F(PurchaseTest, StockListWithoutZeroStock_KeepsNegativeStock) {
    addProduct("CP000004", "橡皮", "6904", -1, nullptr, "T000001");
    const data::ResultSet rows = purchase::LoadStockList(db, true);
    EXPECT_GE(rowOf(rows, "编号", Pen), 0);
    EXPECT_GE(rowOf(rows, "编号", "CP000004"), 0);
    EXPECT_EQ(rowOf(rows, "编号", Notebook), -1);
}

// One parameter row: the stock and the bottom2 and top2 limits written onto Pen, whether Pen
// should appear in the lower and the upper list, and the amount it is short or over.
struct WarningCase {
    const char* name;
    qint64 stock;
    qint64 bottom;
    qint64 top;
    bool lower;
    bool upper;
    qint64 shortOrOver;  // 不足数量 when listed below, 超出数量 when listed above
};

class Warnings : public PurchaseTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(Warnings, ListProductsAtOrBeyondTheirLimits) {
    const WarningCase c = GetParam();
    // Only Pen's row is changed, so the other products keep their fixture values in both lists.
    db.exec("update spinfo set kucun=:k, bottom2=:b, top2=:t where bianhao=:c",
            {{"k", c.stock}, {"b", c.bottom}, {"t", c.top}, {"c", Pen}});
    const data::ResultSet lower = purchase::LoadLowerWarning(db);
    const data::ResultSet upper = purchase::LoadUpperWarning(db);
    const int inLower = rowOf(lower, "编号", Pen);
    const int inUpper = rowOf(upper, "编号", Pen);
    EXPECT_EQ(inLower >= 0, c.lower);
    EXPECT_EQ(inUpper >= 0, c.upper);
    // The amount is checked only for a list Pen is expected in, since inLower or inUpper is -1
    // otherwise.
    if (c.lower) {
        EXPECT_EQ(lower.integer(inLower, u"不足数量"), c.shortOrOver);
    }
    if (c.upper) {
        EXPECT_EQ(upper.integer(inUpper, u"超出数量"), c.shortOrOver);
    }
    EXPECT_EQ(rowOf(lower, "编号", Service), -1);  // never a product outside stock
}

// Worked cases: stock -3 against a bottom of 0 is 3 short; stock equal to a limit is listed with
// 0, so both limits are inclusive; 130 over a top of 100 is 30 over; 6 between 5 and 100 is in
// neither list, and 999999 under 1000000 is not over. The lambda names each case by its name
// field.
INSTANTIATE_TEST_SUITE_P(
    Cases, Warnings,
    ::testing::Values(WarningCase{"NegativeStockBelowDefaultLimit", -3, 0, 1000000, true, false, 3},
                      WarningCase{"StockAtLowerLimit", 5, 5, 1000000, true, false, 0},
                      WarningCase{"BetweenLimits", 6, 5, 100, false, false, 0},
                      WarningCase{"StockAtUpperLimit", 100, 5, 100, false, true, 0},
                      WarningCase{"AboveUpperLimit", 130, 5, 100, false, true, 30},
                      WarningCase{"DefaultUpperLimitNotReached", 999999, 0, 1000000, false, false,
                                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// Expiries on 2024-03-01 and 2024-03-08 both fall in the range, 2024-03-09 lies one day past it,
// and the purchase without an expiry is left out, so only the two Pen lines remain.
TEST_F(PurchaseTest, ShelfLife_RangeIncludesBothEnds) {
    buy({{Pen, 1, "5"}}, QDate(2024, 1, 10), QDate(2024, 3, 1));
    buy({{Pen, 2, "5"}}, QDate(2024, 1, 20), QDate(2024, 3, 8));
    buy({{Notebook, 3, "1"}}, QDate(2024, 1, 20), QDate(2024, 3, 9));
    buy({{Notebook, 4, "1"}}, QDate(2024, 1, 20));  // no expiry
    const data::ResultSet rows = purchase::LoadShelfLife(db, QDate(2024, 3, 1), QDate(2024, 3, 8));
    ASSERT_EQ(rows.rowCount(), 2);
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(rows.text(r, u"bianhao"), Pen);
    // 13 is Pen's stock after the two purchases of 1 and 2.
    EXPECT_EQ(rows.integer(0, u"当前库存"), 13);
}

// The Pen purchase of 2024-01-10 lies before the given date and is left out; the rows left are +6
// bought and -2 returned, summing to 4.
TEST_F(PurchaseTest, ShelfLifeDetail_MovesFromThePurchaseDateOnWithReturnsNegative) {
    buy({{Pen, 1, "5"}}, QDate(2024, 1, 10));
    buy({{Pen, 6, "5"}}, QDate(2024, 1, 20), QDate(2024, 3, 8));
    sendBack(Pen, 2, QDate(2024, 1, 25));
    const data::ResultSet rows = purchase::LoadShelfLifeDetail(db, Pen, QDate(2024, 1, 20));
    ASSERT_EQ(rows.rowCount(), 2);
    qint64 sum = 0;
    for (int r = 0; r < rows.rowCount(); ++r) sum += rows.integer(r, u"Num");
    EXPECT_EQ(sum, 4);
}

}  // namespace

}  // namespace purchasetest
