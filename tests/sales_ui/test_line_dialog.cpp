// The price-and-quantity dialog: the product's other prices, the stock label, and the lines it
// refuses while staying open.
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "sales/ui/line_dialog.h"
#include "sales_ui_fixture.h"

using namespace salesuitest;
using sales::ui::Tdj_sl_frm;

namespace {

basedata::Handover chosen(const QString& code, const QString& price) {
    basedata::Handover h;
    h.accepted = true;
    h.values = {{"编号", code}, {"产品名称", "品名"}, {"参考销售价格", price}};
    return h;
}

}  // namespace

TEST_F(SalesUiTest, LineDialog_OffersOtherPricesAndShowsTheStock) {
    db.exec("insert into SpJianGe (GoodsID, price, Notes) values (:g, :p, '批发价')",
            {{"g", Pen}, {"p", yuan("1.2")}});
    const sales::DocumentHeader h = open();
    Tdj_sl_frm pen(db, h.number, School, chosen(Pen, "1.5"));
    EXPECT_EQ(pen.priceEdit()->text(), "1.5");
    EXPECT_EQ(pen.quantityEdit()->text(), "1");
    EXPECT_EQ(pen.stockLabel()->text(), "库存数量：100");
    const QList<QAction*> prices = pen.otherPricesButton()->menu()->actions();
    ASSERT_EQ(prices.size(), 1);
    EXPECT_EQ(prices[0]->text(), "￥1.20   批发价");
    prices[0]->trigger();
    EXPECT_EQ(pen.priceEdit()->text(), "1.2");

    Tdj_sl_frm service(db, h.number, School, chosen(Service, "0.2"));
    EXPECT_EQ(service.stockLabel()->text(), "库存为0");
}

TEST_F(SalesUiTest, LineDialog_RefusedLinesWriteNothingAndKeepTheDialogOpen) {
    const sales::DocumentHeader h = open();
    add(h, Pen, "1.50", "2");
    struct Case {
        QString code, price, quantity, message;
    };
    for (const Case& c : {Case{Pen, "1.5", "1", "此消费名目本次已经存在，请检查！"},
                          Case{Notebook, "", "1", basedata::NotANumberText("")},
                          Case{Notebook, "2.5", "x", basedata::NotANumberText("x")}}) {
        SCOPED_TRACE(c.message.toStdString());
        Tdj_sl_frm d(db, h.number, School, chosen(c.code, c.price));
        d.show();
        d.priceEdit()->setText(c.price);
        d.quantityEdit()->setText(c.quantity);
        testsupport::ModalAnswers answers;
        d.addLine(false);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(answers.boxes, QStringList{"提示|" + c.message});
        EXPECT_EQ(stock(Pen), 98);
        EXPECT_EQ(stock(Notebook), 50);
        EXPECT_EQ(rowsOf(h.number), 2);
    }
}
