// The price-and-quantity dialog: the product's other prices, the stock label, and the lines it
// refuses while staying open.
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include "basedata/ui/price_history_window.h"
#include "sales/ui/line_dialog.h"
#include "sales_ui_fixture.h"
#include "support/screen_driver.h"

using namespace salesuitest;
using sales::ui::Tdj_sl_frm;

namespace {

// Builds an accepted chooser handover that carries a product code, a fixed name and a reference
// price. The dialog takes its starting price from that reference price, so each test passes it as
// text exactly as the price field should first show it.
basedata::Handover chosen(const QString& code, const QString& price) {
    basedata::Handover h;
    h.accepted = true;
    h.values = {{"编号", code}, {"产品名称", "品名"}, {"参考销售价格", price}};
    return h;
}

}  // namespace

TEST_F(SalesUiTest, LineDialog_OffersOtherPricesAndShowsTheStock) {
    // Gives the pen exactly one alternative price, so the other-prices menu has a single entry.
    // The note stored with it becomes part of that entry's label.
    db.exec("insert into SpJianGe (GoodsID, price, Notes) values (:g, :p, '批发价')",
            {{"g", Pen}, {"p", yuan("1.2")}});
    const sales::DocumentHeader h = open();
    Tdj_sl_frm pen(db, h.number, School, chosen(Pen, "1.5"));
    EXPECT_EQ(pen.priceEdit()->text(), "1.5");
    EXPECT_EQ(pen.quantityEdit()->text(), "1");
    // Pen stock starts at 100 in the fixture; the next test shows 98 after a line of 2.
    EXPECT_EQ(pen.stockLabel()->text(), "库存数量：100");
    const QList<QAction*> prices = pen.otherPricesButton()->menu()->actions();
    ASSERT_EQ(prices.size(), 1);
    // The menu entry shows the price with a currency sign and two decimals, then the note.
    // Triggering it writes the price back in short form, "1.2" and not "1.20".
    EXPECT_EQ(prices[0]->text(), "￥1.20   批发价");
    prices[0]->trigger();
    EXPECT_EQ(pen.priceEdit()->text(), "1.2");

    Tdj_sl_frm service(db, h.number, School, chosen(Service, "0.2"));
    // A product with no stock gets its own wording instead of a count of 0.
    EXPECT_EQ(service.stockLabel()->text(), "库存为0");
}

TEST_F(SalesUiTest, LineDialog_RefusedLinesWriteNothingAndKeepTheDialogOpen) {
    const sales::DocumentHeader h = open();
    // One pen line of 2 is already on the document. Stock 98 and two rows (the number-holding row
    // plus this line) are the baseline that every refused case must leave unchanged.
    add(h, Pen, "1.50", "2");
    struct Case {
        QString code, price, quantity, message;
    };
    // The three refusals are the pen again (already on this document), an empty price and a
    // non-numeric quantity. The last two expect the text produced by the same message builder for
    // the bad input.
    for (const Case& c : {Case{Pen, "1.5", "1", "此消费名目本次已经存在，请检查！"},
                          Case{Notebook, "", "1", basedata::NotANumberText("")},
                          Case{Notebook, "2.5", "x", basedata::NotANumberText("x")}}) {
        SCOPED_TRACE(c.message.toStdString());
        Tdj_sl_frm d(db, h.number, School, chosen(c.code, c.price));
        // Shown first, so that isVisible afterwards proves the dialog stayed open instead of
        // closing.
        d.show();
        d.priceEdit()->setText(c.price);
        d.quantityEdit()->setText(c.quantity);
        // Created before addLine so the message box that addLine raises is recorded and answered
        // instead of blocking the test.
        testsupport::ModalAnswers answers;
        d.addLine(false);
        EXPECT_TRUE(d.isVisible());
        // Exactly one box is expected, recorded as "title|text", with the case's message.
        EXPECT_EQ(answers.boxes, QStringList{"提示|" + c.message});
        EXPECT_EQ(stock(Pen), 98);
        EXPECT_EQ(stock(Notebook), 50);
        EXPECT_EQ(rowsOf(h.number), 2);
    }
}

TEST_F(SalesUiTest, LineDialog_PriceHistoryListsThisCustomersEarlierPricesOfTheProduct) {
    // Earlier sales: two to the school with pens at different prices, one to the walk-in
    // customer, whose price the school's history must not show.
    const auto earlier = [&](const QString& customer, QDate date, const char* penPrice,
                             const char* total) {
        // Each earlier sale is opened for the given customer, back-dated, and settled in full, so
        // it counts as a finished earlier sale.
        sales::DocumentHeader h = open(false, customer);
        h.date = date;
        add(h, Pen, penPrice, "5");
        // Only the school's documents get notebooks, so the notebook history has two school
        // entries and nothing from the walk-in customer.
        if (customer == School) add(h, Notebook, "2.40", "2");
        const auto r = settle(h, sales::SettlementWay::Full, total);
        ASSERT_TRUE(r.settled) << r.message.toStdString();
    };
    // The totals are what a full settlement must be given: 5 × 1.30 + 2 × 2.40 = 11.30, and 5 ×
    // 1.40 + 4.80 = 11.80 below.
    earlier(School, QDate(2026, 3, 2), "1.30", "11.30");
    // The walk-in sale is 5 × 1.50 = 7.50, and its 1.5 must not appear in the school's pen
    // history.
    earlier(session.DefaultCustomerCode, QDate(2026, 3, 9), "1.50", "7.50");
    earlier(School, QDate(2026, 4, 15), "1.40", "11.80");

    const sales::DocumentHeader h = open();
    const struct {
        QString product;
        QStringList dates, prices;
    } cases[] = {
        {Pen, {"2026-03-02", "2026-04-15"}, {"1.3", "1.4"}},
        {Notebook, {"2026-03-02", "2026-04-15"}, {"2.4", "2.4"}},
        {Service, {}, {}},
    };
    // Expected history: the pen at 1.3 then 1.4 in date order, the notebook at 2.4 twice, and the
    // never-sold service empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product.toStdString());
        Tdj_sl_frm d(db, h.number, School, chosen(c.product, "1"));
        d.show();
        d.findChild<QTabWidget*>()->setCurrentIndex(1);
        QString caption = "not opened";
        QStringList dates, prices;
        // Handles the next history window: it reads the title and each shown row's date and price,
        // then closes the window so the click below returns. Prices are read in plain form, so
        // 1.30 shows as "1.3".
        testsupport::answerNext<basedata::ui::Tlishijiage_frm>(
            [&](basedata::ui::Tlishijiage_frm* w) {
                caption = w->windowTitle();
                const data::ResultSet rows = w->grid()->shownRows();
                for (int r = 0; r < rows.rowCount(); ++r) {
                    dates << rows.text(r, u"日期");
                    prices << rows.money(r, u"成交价格").toPlainString();
                }
                button(w, "关闭")->click();
            });
        button(&d, "查看历史价格")->click();
        EXPECT_EQ(caption, "查看历史价格");
        EXPECT_EQ(dates, c.dates);
        EXPECT_EQ(prices, c.prices);
        // Looking at the history leaves the dialog as it was, still open for the line.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.priceEdit()->text(), "1");
        // Still only the number-holding row: viewing the history adds no line.
        EXPECT_EQ(rowsOf(h.number), 1);
    }
}
