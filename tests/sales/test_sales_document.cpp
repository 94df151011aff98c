// The sales document: opening, lines and their stock, deleting a line, cancelling, the price
// dialog's data, and failures that leave nothing half-written.
#include <QDate>

#include "sales/sales_document.h"
#include "sales_fixture.h"

using namespace salestest;

// Each test here works on the fixture's data, in which the pen starts with 100 in stock, the
// notebook with 50 and the service with 0 (see the stock figures the tests expect).
TEST_F(SalesTest, Open_ReservesTheNextNumberOfTheDayAndFillsTheClerk) {
    const QString day = QDate::currentDate().toString("yyMMdd");
    const sales::DocumentHeader first = open(false, {});
    EXPECT_EQ(first.number, "SF" + day + "000001");
    EXPECT_EQ(first.customerCode, session.DefaultCustomerCode);
    EXPECT_EQ(first.customerName, "普通客户");
    EXPECT_EQ(first.staffCode, "ZY000001");
    EXPECT_EQ(first.staffName, "王强");
    EXPECT_EQ(first.date, QDate::currentDate());
    // The holding row is an xf row that has the document's number and a null product. Exactly one
    // must exist straight after opening, before any line is added.
    EXPECT_EQ(count("select count(*) from xf where luishuihao=:n and chanpinbianhao is null",
                    {{"n", first.number}}),
              1);
    // The holding row reserves the number: the next document takes the one after it.
    session.CurrentUserName = "系统管理员";
    // The user name changes before the second open. The test then expects empty staff fields for
    // this user, and the true argument opens a repair record.
    const sales::DocumentHeader second = open(true, {});
    EXPECT_EQ(second.number, "SF" + day + "000002");
    EXPECT_TRUE(second.staffCode.isEmpty() && second.staffName.isEmpty());
    EXPECT_TRUE(second.repair);
    // DocumentCaption and DocumentTitle both take the repair flag: the repair record's caption and
    // the plain sale's title are checked, one each.
    EXPECT_EQ(sales::DocumentCaption(second.repair), "维修记录");
    EXPECT_EQ(sales::DocumentTitle(first.repair), "销售单");
}

TEST_F(SalesTest, AddLine_TakesStockAndStoresPriceQuantityAmountAndCost) {
    const sales::DocumentHeader h = open();
    add(h, Pen, "1.35", "3");
    // The service starts at 0, so taking 10 leaves −10. Taking stock does not refuse a quantity
    // larger than what is held.
    add(h, Service, "0.20", "10");  // not stock-counted: stock is taken all the same
    // A zero quantity still writes a line, but LoadDocumentLines leaves it out (two grid rows for
    // three adds), and it takes no stock.
    add(h, Notebook, "2.50", "0");  // stored, never shown
    EXPECT_EQ(stock(Pen), 97);
    EXPECT_EQ(stock(Service), -10);
    EXPECT_EQ(stock(Notebook), 50);
    const auto line = db.query(
        "select xiaoshoudanjia, xiaoshoushuliang, xiaojijine, AvgPrice from xf "
        "where luishuihao=:n and chanpinbianhao=:p",
        {{"n", h.number}, {"p", Pen}});
    ASSERT_EQ(line.rowCount(), 1);
    EXPECT_EQ(line.money(0, 0), yuan("1.35"));
    EXPECT_EQ(line.integer(0, 1), 3);
    // The line's amount is price times quantity: 1.35 × 3 = 4.05.
    EXPECT_EQ(line.money(0, 2), yuan("4.05"));
    EXPECT_EQ(line.money(0, 3), yuan("0.85"));

    const auto grid = sales::LoadDocumentLines(db, h.number);
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.columnNames(), (QStringList{"编号", "条形码", "商品名称", "型号", "规格", "描述",
                                               "计量单位", "单价", "数量", "小计金额"}));
    EXPECT_EQ(grid.text(0, u"商品名称"), "中性笔 0.5mm 黑色");
    // The total is the sum of the stored line amounts: 4.05 + 0.20 × 10 + 2.50 × 0 = 6.05.
    EXPECT_EQ(sales::DocumentTotal(db, h.number), yuan("6.05"));
}

TEST_F(SalesTest, AddLine_RefusalsTakeNoStockAndWriteNoLine) {
    const sales::DocumentHeader h = open();
    // This first pen line is the one the duplicate case below collides with. Its 2 pens are the
    // only stock taken in this test.
    add(h, Pen, "1.50", "2");
    struct Case {
        QString product, price, quantity, message;
    };
    // The cases cover, in turn: a product already on the document, a non-numeric price, a
    // fractional or empty quantity, an amount too large, and an unknown product code.
    const Case cases[] = {
        {Pen, "1.50", "1", "此消费名目本次已经存在，请检查！"},
        {Notebook, "两元", "1", "'两元' 不是有效的数字"},
        {Notebook, "2.50", "1.5", "'1.5' 不是有效的数字"},
        {Notebook, "2.50", "", "'' 不是有效的数字"},
        {Notebook, "900000000000", "900000000", sales::AmountTooLargeText},
        {"CP999999", "1", "1", "没有编号为“CP999999”的产品，请重新选择！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const auto r = sales::AddLine(db, h.number, c.product, c.price, c.quantity);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
    }
    // 98 is 100 minus the 2 pens of the accepted line, so none of the refused calls touched stock.
    EXPECT_EQ(stock(Pen), 98);
    EXPECT_EQ(stock(Notebook), 50);
    // Two rows are the holding row and the one pen line.
    EXPECT_EQ(rowsOf(h.number), 2);
}

TEST_F(SalesTest, DeleteLine_GivesTheQuantityBack) {
    const sales::DocumentHeader h = open();
    add(h, Pen, "1.50", "4");
    add(h, Notebook, "2.50", "1");
    EXPECT_EQ(sales::DeleteLineQuestion(Pen).caption, "询问：要删除此条销售明细吗？");
    EXPECT_EQ(sales::DeleteLineQuestion(Pen).text, "商品编号:CP000001");
    const auto r = sales::DeleteLine(db, h.number, Pen);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.message, "删除成功！");
    EXPECT_EQ(stock(Pen), 100);
    EXPECT_EQ(stock(Notebook), 49);
    // The holding row and the notebook line remain after the pen line goes.
    EXPECT_EQ(rowsOf(h.number), 2);
    // An empty product code and a line that is already deleted give the same message. The stock
    // check after the second call shows the quantity is not given back twice.
    EXPECT_EQ(sales::DeleteLine(db, h.number, "").message, "没有商品可供删除！");
    EXPECT_EQ(sales::DeleteLine(db, h.number, Pen).message, "没有商品可供删除！");
    EXPECT_EQ(stock(Pen), 100);
}

TEST_F(SalesTest, Cancel_GivesEveryLineBackAndLeavesNoRow) {
    const sales::DocumentHeader empty = open();
    // A document with no lines gets no confirmation question. Cancelling it still removes its
    // holding row and reports an empty message.
    EXPECT_FALSE(sales::CancelQuestion(db, empty.number));
    EXPECT_EQ(sales::CancelDocument(db, empty.number).message, "");
    EXPECT_EQ(rowsOf(empty.number), 0);

    const sales::DocumentHeader h = open();
    add(h, Pen, "1.50", "4");
    add(h, Notebook, "2.50", "2");
    const auto question = sales::CancelQuestion(db, h.number);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->caption, "询问：要删除吗？");
    EXPECT_EQ(question->text, "真的要取消这条张消费单据吗？");
    const sales::CancelledDocument c = sales::CancelDocument(db, h.number);
    EXPECT_EQ(c.message, "删除成功！");
    // The returned list has one entry per line, in the order the lines were added.
    ASSERT_EQ(c.returned.size(), 2u);
    EXPECT_EQ(c.returned[0].productCode, Pen);
    EXPECT_EQ(c.returned[0].productName, "中性笔 0.5mm 黑色");
    EXPECT_EQ(c.returned[0].quantity, 4);
    EXPECT_EQ(stock(Pen), 100);
    EXPECT_EQ(stock(Notebook), 50);
    EXPECT_EQ(rowsOf(h.number), 0);
}

TEST_F(SalesTest, Confirm_NeedsCustomerAndStaff) {
    sales::DocumentHeader h = open();
    EXPECT_TRUE(sales::CheckConfirm(h).ok);
    h.staffCode.clear();
    // Either the staff code or the staff name is enough to pass.
    EXPECT_TRUE(sales::CheckConfirm(h).ok);  // a name alone will do
    h.staffName.clear();
    EXPECT_EQ(sales::CheckConfirm(h).message, "经办职员不能为空！");
    h.customerCode.clear();
    h.customerName.clear();
    // With both customer and staff missing, the customer message is the one reported, so the
    // customer is checked first.
    EXPECT_EQ(sales::CheckConfirm(h).message, "客户名称不能为空！");
}

TEST_F(SalesTest, PriceDialog_StockLabelAlternativePricesAndThisCustomersEarlierPrices) {
    EXPECT_EQ(sales::StockLabel(db, Pen), "库存数量：100");
    EXPECT_EQ(sales::StockLabel(db, Service), "库存为0");
    // Zero stock and an unknown product give the same label.
    EXPECT_EQ(sales::StockLabel(db, "CP999999"), "库存为0");

    db.exec(
        "insert into SpJianGe (GoodsID, price, Notes) values ('CP000001', 1.2, '批发价'), "
        "('CP000001', 1.05, '学校'), ('CP000002', 2, '')");
    // Only the two rows for the pen come back. The row for the other product is filtered out by
    // GoodsID.
    const auto prices = sales::AlternativePrices(db, Pen);
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices[0].price, yuan("1.2"));
    EXPECT_EQ(prices[0].notes, "批发价");
    EXPECT_EQ(prices[1].priceText, "1.05");

    EXPECT_EQ(sales::CustomerPriceHistory(db, School, Pen).rowCount(), 0);
    // The helper sells to the school at 1.50 a pen. That sale's price is the one the history shows
    // afterwards.
    sell(sales::SettlementWay::Full, "55");
    const auto history = sales::CustomerPriceHistory(db, School, Pen);
    ASSERT_EQ(history.rowCount(), 1);
    EXPECT_EQ(history.columnNames(), (QStringList{"日期", "成交价格"}));
    EXPECT_EQ(history.date(0, 0), QDate::currentDate());
    EXPECT_EQ(history.money(0, 1), yuan("1.50"));
    // The history is per customer: the default customer bought nothing.
    EXPECT_EQ(sales::CustomerPriceHistory(db, session.DefaultCustomerCode, Pen).rowCount(), 0);
}

// A statement that fails half-way through an operation: the trigger stands in for a full disk
// or a broken file at that statement.
class FailingSalesTest : public SalesTest {
  protected:
    // Adds a SQLite trigger that aborts the given event on the table. The trigger is named fail_
    // plus the table, which is the name that is dropped further down.
    void failOn(const char* table, const char* event) {
        db.execNative(QString("CREATE TRIGGER fail_%1 BEFORE %2 ON %1 BEGIN "
                              "SELECT RAISE(ABORT, 'disk full'); END")
                          .arg(table, event));
    }
};

// The failing xf insert must leave the pen stock at 100 and no transaction open. Whatever stock
// update AddLine made is undone along with the line.
TEST_F(FailingSalesTest, AddLine_FailingLineWriteTakesNoStock) {
    const sales::DocumentHeader h = open();
    failOn("xf", "INSERT");
    EXPECT_THROW(sales::AddLine(db, h.number, Pen, "1.50", "3"), data::SqlError);
    EXPECT_EQ(stock(Pen), 100);
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(FailingSalesTest, Cancel_FailingDeleteGivesNoStockBack) {
    const sales::DocumentHeader h = open();
    add(h, Pen, "1.50", "3");
    add(h, Notebook, "2.50", "1");
    failOn("xf", "DELETE");
    EXPECT_THROW(sales::CancelDocument(db, h.number), data::SqlError);
    EXPECT_EQ(stock(Pen), 97);
    EXPECT_EQ(stock(Notebook), 49);
    // Three rows remain: the holding row and both lines. Cancelling is all or nothing.
    EXPECT_EQ(rowsOf(h.number), 3);
}

TEST_F(FailingSalesTest, Settle_FailingAccountWriteLeavesTheDocumentOpenAndUnpaid) {
    const sales::DocumentHeader h = open();
    add(h, Pen, "1.50", "3");
    failOn("zhuangwu", "INSERT");
    sales::SettlementAmounts a;
    a.way = sales::SettlementWay::OnCredit;
    EXPECT_THROW(sales::Settle(db, h, a), data::SqlError);
    EXPECT_EQ(count("select count(*) from khjiaofei_m"), 0);
    EXPECT_EQ(count("select count(*) from xf where riqi is not null"), 0);
    // The document stays open: the holding row and the pen line are still there, and no line got a
    // date.
    EXPECT_EQ(rowsOf(h.number), 2);
    // Once the fault is gone the same document settles.
    db.execNative("DROP TRIGGER fail_zhuangwu");
    EXPECT_TRUE(sales::Settle(db, h, a).settled);
    // With no amount typed for the credit way, the whole 3 × 1.50 = 4.50 becomes the school's
    // debt.
    EXPECT_EQ(account(), (Account{{}, yuan("4.5")}));
}
