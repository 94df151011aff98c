// The purchase summaries, histories, document lists with their deletes, and net purchases.
#include "purchase/purchase_lists.h"
#include "purchase_fixture.h"

namespace purchasetest {

namespace {

using purchase::InoutKind;
using purchase::Period;

// The value of a column in the row of a product code; -1 when the product is not listed.
qint64 quantityOf(const data::ResultSet& rows, const QString& codeColumn, const QString& code,
                  const QString& column) {
    // The first row with the code wins; the tests expect at most one row per product.
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.text(r, codeColumn) == code) return rows.integer(r, column);
    return -1;
}

// The Pen is bought 2 on 3/1, 3 on 3/5 and 7 on 3/6: 12 in all, and 5 from 3/1 to 3/5 since both
// ends count. The return of 4 shows only in the return summary, which lists the Pen alone.
TEST_F(PurchaseTest, Summary_SumsPerProductWithinRangeIncludingBothEnds) {
    buy({{Pen, 2, "5"}}, QDate(2024, 3, 1));
    buy({{Pen, 3, "5"}, {Notebook, 1, "1"}}, QDate(2024, 3, 5));
    buy({{Pen, 7, "5"}}, QDate(2024, 3, 6));
    sendBack(Pen, 4, QDate(2024, 3, 5));
    const data::ResultSet all = purchase::LoadSummary(db, InoutKind::Purchase, std::nullopt);
    EXPECT_EQ(quantityOf(all, "编号", Pen, "进货数量"), 12);
    const data::ResultSet range =
        purchase::LoadSummary(db, InoutKind::Purchase, Period{QDate(2024, 3, 1), Day});
    EXPECT_EQ(quantityOf(range, "编号", Pen, "进货数量"), 5);
    EXPECT_EQ(quantityOf(range, "编号", Notebook, "进货数量"), 1);
    const data::ResultSet returns = purchase::LoadSummary(db, InoutKind::Return, std::nullopt);
    ASSERT_EQ(returns.rowCount(), 1);
    EXPECT_EQ(quantityOf(returns, "编号", Pen, "退货数量"), 4);
}

// Twelve products bought 12, 11, …, 1 times; the ninth and tenth places tie with the eleventh.
class TopTen : public PurchaseTest {
  protected:
    // Products CPT000 to CPT011 under T000001, all bought on Day at 1; the first two also have 1
    // sent back. The fixture's own three products are never bought here.
    void SetUp() override {
        PurchaseTest::SetUp();
        const int quantities[] = {12, 11, 10, 9, 8, 7, 6, 5, 4, 4, 4, 1};
        for (int i = 0; i < 12; ++i) {
            const QString code = QStringLiteral("CPT%1").arg(i, 3, 10, QChar('0'));
            addProduct(code, QStringLiteral("商品%1").arg(i), {}, 0, nullptr, "T000001");
            buy({{code, quantities[i], "1"}});
            if (i < 2) sendBack(code, 1);
        }
    }
};

// Places 9, 10 and 11 all bought 4, so the top ten holds 11 rows, from 12 down to 4; a range with
// no purchases gives no rows.
TEST_F(TopTen, SummaryTop10_KeepsEveryProductTiedAtTenthPlace) {
    const data::ResultSet top = purchase::LoadSummary(db, InoutKind::Purchase, std::nullopt, true);
    ASSERT_EQ(top.rowCount(), 11);
    EXPECT_EQ(top.integer(0, u"进货数量"), 12);
    EXPECT_EQ(top.integer(10, u"进货数量"), 4);
    const data::ResultSet ranged =
        purchase::LoadSummary(db, InoutKind::Purchase, Period{Day, Day}, true);
    EXPECT_EQ(ranged.rowCount(), 11);
    EXPECT_EQ(
        purchase::LoadSummary(db, InoutKind::Purchase, Period{Day.addDays(1), Day.addDays(9)}, true)
            .rowCount(),
        0);
}

// The net top ten ranks by purchased minus returned and keeps the ties too, again giving 11 rows;
// the result also carries the pBianhao column.
TEST_F(TopTen, NetTop10_OrdersByNetQuantityWithTies) {
    const data::ResultSet top = purchase::LoadNetPurchases(db, std::nullopt, true);
    ASSERT_EQ(top.rowCount(), 11);
    // 12−1 and 11−1 give 11 and 10, then the third product's 10.
    EXPECT_EQ(top.integer(0, u"实际进货数量"), 11);
    EXPECT_EQ(top.integer(1, u"实际进货数量"), 10);
    EXPECT_EQ(top.integer(2, u"实际进货数量"), 10);
    EXPECT_GE(top.columnIndex(u"pBianhao"), 0);
}

// In the range Day to Day the Pen nets 10 − 3 = 7 and the Notebook 0 − 3 = −3, its 50 of February
// lying outside; with no range the Notebook nets 50 − 3 = 47. That all-time query leaves the four
// inout rows of the Pen and Notebook in the work table.
TEST_F(PurchaseTest, NetPurchases_PurchasedMinusReturnedThroughWorkTable) {
    buy({{Pen, 10, "5"}});
    sendBack(Pen, 3);
    sendBack(Notebook, 3);
    buy({{Notebook, 50, "1"}}, QDate(2024, 2, 1));  // outside the range below
    db.exec("insert into temp_inout (cpbh, inout_shuliang) values (:c, 99)", {{"c", Pen}});
    // A row whose product was removed is counted nowhere.
    db.exec(
        "insert into inout (liushuihao, cpbh, riqi, shuliang, leibei) values "
        "('GSJH240305000099', 'CP999999', '2024-03-05', 8, '进货')");
    const data::ResultSet range = purchase::LoadNetPurchases(db, Period{Day, Day});
    ASSERT_EQ(range.rowCount(), 2);
    EXPECT_EQ(quantityOf(range, "编号", Pen, "实际进货数量"), 7);
    EXPECT_EQ(quantityOf(range, "编号", Pen, "进货数量"), 10);
    EXPECT_EQ(quantityOf(range, "编号", Pen, "退货数量"), 3);
    EXPECT_EQ(quantityOf(range, "编号", Notebook, "实际进货数量"), -3);
    EXPECT_EQ(quantityOf(range, "编号", Notebook, "进货数量"), 0);
    EXPECT_EQ(quantityOf(range, "编号", Notebook, "退货数量"), 3);
    EXPECT_EQ(
        quantityOf(purchase::LoadNetPurchases(db, std::nullopt), "编号", Notebook, "实际进货数量"),
        47);
    // The work table holds the last query's figures, nothing older.
    EXPECT_EQ(db.scalar("select count(*) from temp_inout where cpbh <> 'CP999999'").toInt(), 4);
    // The 99 put in before the queries is gone.
    EXPECT_EQ(db.scalar("select count(*) from temp_inout where inout_shuliang=99").toInt(), 0);
}

// The return of 1 on Day is not in the purchase history; the range Day to Day keeps only the 3
// bought on Day.
TEST_F(PurchaseTest, ProductHistory_FollowsRange) {
    buy({{Pen, 2, "5"}}, QDate(2024, 3, 1));
    buy({{Pen, 3, "5"}}, Day);
    sendBack(Pen, 1);
    const data::ResultSet all = purchase::LoadProductHistory(db, InoutKind::Purchase, Pen);
    EXPECT_EQ(all.rowCount(), 2);
    const data::ResultSet range =
        purchase::LoadProductHistory(db, InoutKind::Purchase, Pen, Period{Day, Day});
    ASSERT_EQ(range.rowCount(), 1);
    EXPECT_EQ(range.integer(0, u"进货数量"), 3);
    EXPECT_EQ(range.date(0, u"进货日期"), Day);
    // The dates variant lists only the date and the quantity columns.
    const data::ResultSet returns = purchase::LoadProductHistoryDates(db, InoutKind::Return, Pen);
    ASSERT_EQ(returns.rowCount(), 1);
    EXPECT_EQ(returns.columnNames(), (QStringList{"退货日期", "退货数量"}));
}

// The first row's total is quantity times price, 2 × 5.50 = 11.00; the return list has its
// return-price column at index 6; a range of a day with no purchase gives no rows.
TEST_F(PurchaseTest, DocumentList_RowsAndTotals) {
    buy({{Pen, 2, "5.50"}, {Notebook, 4, "1.25"}});
    sendBack(Pen, 1);
    const data::ResultSet rows = purchase::LoadDocumentList(db, InoutKind::Purchase);
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.money(0, u"总金额"), yuan("11.00"));
    EXPECT_EQ(purchase::LoadDocumentList(db, InoutKind::Return).columnIndex(u"退货价"), 6);
    EXPECT_EQ(
        purchase::LoadDocumentList(db, InoutKind::Purchase, Period{Day.addDays(1), Day.addDays(1)})
            .rowCount(),
        0);
}

// Only the ordinary-staff role loses the price and total columns; the other roles get an empty
// list.
TEST(PriceColumns, HiddenOnlyFromOrdinaryStaff) {
    using purchase::HiddenColumnsFor;
    EXPECT_EQ(HiddenColumnsFor(InoutKind::Purchase, "普通职员"), (QStringList{"进价", "总金额"}));
    EXPECT_EQ(HiddenColumnsFor(InoutKind::Return, "普通职员"), (QStringList{"退货价", "总金额"}));
    EXPECT_TRUE(HiddenColumnsFor(InoutKind::Purchase, "系统管理员").isEmpty());
    EXPECT_TRUE(HiddenColumnsFor(InoutKind::Return, "经理").isEmpty());
}

// Removing the Pen line of a purchase of 5 takes 5 off the 15; the Notebook line and its stock
// stay, and the cost stays 5.00.
TEST_F(PurchaseTest, DeletePurchaseRow_TakesItsQuantityOutOfStock) {
    const QString number = buy({{Pen, 5, "5"}, {Notebook, 2, "1"}});
    ASSERT_EQ(stock(Pen), 15);
    const auto r = purchase::DeleteListRow(db, InoutKind::Purchase, number, Pen);
    EXPECT_EQ(r.message, "本次删除成功！");
    EXPECT_EQ(stock(Pen), 10);
    EXPECT_EQ(stock(Notebook), 2);
    EXPECT_EQ(inoutRows(), 1);  // the other line of the document stays
    EXPECT_EQ(cost(Pen), yuan("5.00"));
}

// The return of 2 lowered stock from 10 to 8; deleting it adds the 2 back and leaves inout empty.
TEST_F(PurchaseTest, DeleteReturn_GivesQuantityBackAndRemovesEveryRowOfNumber) {
    const QString number = sendBack(Pen, 2);
    ASSERT_EQ(stock(Pen), 8);
    purchase::DeleteListRow(db, InoutKind::Return, number, Pen);
    EXPECT_EQ(stock(Pen), 10);
    EXPECT_EQ(inoutRows(), 0);
}

// The delete error escapes as SqlError, and the stock change it would have made is not kept.
TEST_F(PurchaseTest, DeleteFailing_ChangesNoStock) {
    const QString number = buy({{Pen, 5, "5"}});
    db.execNative(
        "CREATE TRIGGER fail BEFORE DELETE ON inout "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(purchase::DeleteListRow(db, InoutKind::Purchase, number, Pen), data::SqlError);
    EXPECT_EQ(stock(Pen), 15);
    EXPECT_EQ(inoutRows(), 1);
}

// The text joins code, name, three empty fields and barcode after a fixed prefix; an unknown code
// gives an empty string.
TEST_F(PurchaseTest, ProductStatusText_NamesTheProduct) {
    EXPECT_EQ(purchase::ProductStatusText(db, Pen), "本产品为CP000001,中性笔,,,,6901");
    EXPECT_EQ(purchase::ProductStatusText(db, "CP999999"), "");
}

}  // namespace

}  // namespace purchasetest
