// The purchase return, the shelf-life report and the warnings as a clerk uses them.
#include <QDateEdit>
#include <QPushButton>

#include "app/actions.h"
#include "purchase/ui/document_list_window.h"
#include "purchase/ui/purchase_screens.h"
#include "purchase/ui/return_form.h"
#include "purchase/ui/shelf_life_window.h"
#include "purchase/ui/stock_list_window.h"
#include "purchase/ui/stock_warning_window.h"
#include "purchase_ui_fixture.h"
#include "session/session.h"

namespace purchaseuitest {

namespace {

using purchase::ui::Ttuihuo_frm;

// Searches every descendant push button of w and returns the first whose caption equals text
// exactly. When none matches, it adds a non-fatal failure carrying the caption and returns null.
QPushButton* button(const QWidget* w, const QString& text) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
}

// The form opened on Pen shows stock 10, but the database is set to 20 before saving. A return of
// 3 leaving 17 shows that the save subtracts from the stock as it is then (20 − 3), not from the
// figure the form displayed (10 − 3 = 7).
TEST_F(PurchaseUiTest, ReturnFromStockRow_TypedQuantityLowersStockAsItIsNow) {
    auto form = std::make_unique<Ttuihuo_frm>(env(), Pen);
    form->show();
    EXPECT_EQ(form->windowTitle(), "产品退货：");
    EXPECT_EQ(form->productCode(), Pen);
    EXPECT_EQ(form->stockEdit()->text(), "10");
    EXPECT_EQ(form->barcodeEdit()->text(), "6901");
    EXPECT_TRUE(form->blockText().startsWith("中性笔\n"));
    EXPECT_EQ(form->focusWidget(), form->quantityEdit());
    // The document number is read before saving so that the inout row written under it can be
    // counted afterwards.
    const QString number = form->number();
    EXPECT_TRUE(number.startsWith("GSTH"));
    db.exec("update spinfo set kucun = 20 where bianhao = :b", {{"b", Pen}});  // sold meanwhile

    form->quantityEdit()->clear();
    QTest::keyClicks(form->quantityEdit(), "-3");  // the sign cannot be typed
    EXPECT_EQ(form->quantityEdit()->text(), "3");
    // Selecting first makes the typed price replace whatever the edit already holds instead of
    // being appended to it.
    form->priceEdit()->selectAll();
    QTest::keyClicks(form->priceEdit(), "1.80");
    // Created before the click so that the box raised by saving is captured in answers.boxes.
    // Exactly one is expected, and its text ends with the success message after a "|".
    testsupport::ModalAnswers answers;
    button(form.get(), "确定")->click();
    ASSERT_EQ(answers.boxes.size(), 1);
    EXPECT_TRUE(answers.boxes[0].endsWith("|本次退货成功！"));
    EXPECT_TRUE(form->saved());
    // A successful save both reports saved() and hides the form.
    EXPECT_FALSE(form->isVisible());
    form.reset();
    EXPECT_EQ(stock(Pen), 17);
    EXPECT_EQ(
        count("select count(*) from inout where leibei='退货' and liushuihao='" + number + "'"), 1);
}

TEST_F(PurchaseUiTest, ReturnRefusals_KeepTheFormOpenAndCancelLeavesNoRow) {
    {
        // Scoped so the form is destroyed before the counts below run.
        Ttuihuo_frm form(env());
        form.show();
        EXPECT_EQ(count("select count(*) from inout"), 1);  // the number is held
        testsupport::ModalAnswers answers;
        // Clicked with no product chosen, which gives the first refusal.
        button(&form, "确定")->click();
        form.barcodeEdit()->setText("6903");  // the service keeps no stock
        testsupport::pressKey(form.barcodeEdit(), Qt::Key_Return);
        // The padded barcode still finds Notebook, so the lookup ignores surrounding spaces.
        form.barcodeEdit()->setText(" 6902 ");
        testsupport::pressKey(form.barcodeEdit(), Qt::Key_Return);
        EXPECT_EQ(form.productCode(), Notebook);
        EXPECT_EQ(form.stockEdit()->text(), "5");
        button(&form, "确定")->click();  // quantity still 0
        ASSERT_EQ(answers.boxes.size(), 3);
        EXPECT_TRUE(answers.boxes[0].endsWith("|请选择要进货的产品！"));
        EXPECT_TRUE(answers.boxes[1].endsWith(
            "|对不起，没有该条形码的产品或者该产品是“不计库存产品”，请重新输入。"));
        EXPECT_TRUE(answers.boxes[2].endsWith("|请输入退货的数量！"));
        // None of the three refusals closes the form.
        EXPECT_TRUE(form.isVisible());
        button(&form, "取消")->click();
    }
    // Cancelling removes the row that held the number, and the notebook's stock stays at 5.
    EXPECT_EQ(count("select count(*) from inout"), 0);
    EXPECT_EQ(stock(Notebook), 5);
}

// Purchases expiring up to today + 7 are listed, so the notebook purchase stays out until the end
// date moves to today + 8. A row's detail sums that product's movements from the purchase's day
// on: row 0 sees 5 + 2 − 1, and row 1 (day −23) sees only 2 − 1 = 1.
TEST_F(PurchaseUiTest, ShelfLife_OpensOnTheComingWeekWithDetailOfTheFirstRow) {
    const QDate today = QDate::currentDate();
    buy(Pen, 5, today.addDays(-30));       // expires today
    buy(Pen, 2, today.addDays(-23));       // expires in a week
    buy(Notebook, 1, today.addDays(-22));  // a day too late
    sendBack(Pen, 1, today.addDays(-20));
    purchase::ui::TfrmGoodsOverDueRpt report(env());
    EXPECT_EQ(report.windowTitle(), "保质期管理");
    EXPECT_EQ(report.toEdit()->date(), today.addDays(7));
    EXPECT_EQ(shownColumn(report.results(), "进货数量"), (QStringList{"5", "2"}));
    // The first purchase's product from its day on: 5 + 2 − 1.
    EXPECT_EQ(report.detail()->footerTexts().at(1), "6");
    // Changing the current row alone refreshes the detail footer, with no new run.
    report.results()->setCurrentRow(1);
    EXPECT_EQ(report.detail()->footerTexts().at(1), "1");
    report.toEdit()->setDate(today.addDays(8));
    report.runButton()->click();
    EXPECT_EQ(report.results()->shownRowCount(), 3);
}

// A notebook stock of −3 shows as a shortage of 3. Pen, whose stock is 10 in the first test,
// appears on the upper list once its limit is set to 10, with an excess of 0, so reaching the
// limit is enough.
TEST_F(PurchaseUiTest, Warnings_ListProductsBeyondTheirLimits) {
    db.exec("update spinfo set kucun = -3 where bianhao = :b", {{"b", Notebook}});
    db.exec("update spinfo set top2 = 10 where bianhao = :b", {{"b", Pen}});
    purchase::ui::Tbottom_kucun_frm lower(env());
    EXPECT_EQ(lower.windowTitle(), "查看：  下限库存预警     ");
    EXPECT_EQ(shownColumn(lower.grid(), "不足数量"), (QStringList{"3"}));
    purchase::ui::Ttop_kucun_frm upper(env());
    EXPECT_EQ(shownColumn(upper.grid(), "产品名称"), (QStringList{"中性笔"}));
    EXPECT_EQ(shownColumn(upper.grid(), "超出数量"), (QStringList{"0"}));
}

// Only actions whose screen is one of these class names are checked. Each must find a handler that
// registerPurchaseScreens put into the registry under the action's id. The static list is built
// once, on the first pass of the loop.
TEST(PurchaseScreens, EveryPurchaseActionOpensItsScreen) {
    app::ScreenRegistry registry;
    purchase::ui::registerPurchaseScreens(registry);
    for (const app::ActionDef& def : app::ActionTable()) {
        static const QStringList screens = {
            "Ttuihuo_frm",       "Tjinhuo_m_all_frm", "Ttuihuo_m_all_frm",   "Tjinhuo_all_frm",
            "Ttuihuo_all_frm",   "Tjinhuo_shiji_frm", "TfrmGoodsOverDueRpt", "Ttop_kucun_frm",
            "Tbottom_kucun_frm", "Tjinhuo_frm",       "Tkucun_frm"};
        if (screens.contains(def.screen))
            EXPECT_NE(registry.find(def.id), nullptr) << def.id.toStdString();
    }
}

// Each action opens its window through its registered handler. The callback queued on answers
// inspects the window it receives, records the visibility of the writing actions as 1 or 0, and
// closes it. A window of an unexpected type adds nothing to seen, which makes the final comparison
// fail.
TEST_F(PurchaseUiTest, ViewOnlyActions_OpenTheirScreensWithoutTheWritingButtons) {
    app::ScreenRegistry registry;
    purchase::ui::registerPurchaseScreens(registry);
    app::Session session;
    app::ActionContext ctx{db, session, home, nullptr};
    QStringList seen;
    testsupport::ModalAnswers answers;
    const auto open = [&](const char* id, std::function<void(QWidget*)> look) {
        // Queued before the handler runs so that it is waiting when the window appears.
        answers.then([look](QWidget* w) {
            look(w);
            w->close();
        });
        const app::ActionDef* def = app::FindAction(QString::fromLatin1(id));
        // Inside a lambda, a failing ASSERT_NE returns from the lambda only, so the test goes on
        // to the next call.
        ASSERT_NE(def, nullptr);
        (*registry.find(def->id))(*def, ctx);
    };
    open("tongj_sjkc", [&](QWidget* w) {
        auto* list = qobject_cast<purchase::ui::Tkucun_frm*>(w);
        if (list)
            seen << QString::number(list->toolAction("  进货  ")->isVisible()) +
                        QString::number(list->toolAction("退货")->isVisible());
    });
    open("caig_kcgl", [&](QWidget* w) {
        if (auto* list = qobject_cast<purchase::ui::Tkucun_frm*>(w))
            seen << QString::number(list->toolAction("退货")->isVisible());
    });
    open("caig_thmx", [&](QWidget* w) {
        if (auto* list = qobject_cast<purchase::ui::InoutListWindow*>(w))
            seen << list->windowTitle() + QString::number(list->deleteAction()->isVisible());
    });
    // Stock statistics hide both 进货 and 退货, stock management keeps 退货, and the return list hides
    // deletion.
    EXPECT_EQ(seen, (QStringList{"00", "1", "退货列表0"}));
}

}  // namespace

}  // namespace purchaseuitest
