// Pictures of the sales screens for a person to look at. Runs only when INKSTONE_SHOT_DIR names
// a folder to write them into.
#include <QDir>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "sales/customer_funds.h"
#include "sales/customer_return.h"
#include "sales/ui/customer_return_form.h"
#include "sales/ui/customer_return_list_window.h"
#include "sales/ui/customer_statement_window.h"
#include "sales/ui/document_view.h"
#include "sales/ui/funds_overview_window.h"
#include "sales/ui/money_movements_window.h"
#include "sales/ui/payment_dialog.h"
#include "sales/ui/refund_dialog.h"
#include "sales/ui/refund_list_window.h"
#include "sales/ui/sales_form.h"
#include "sales/ui/sales_list_window.h"
#include "sales/ui/settlement_dialogs.h"
#include "sales_ui_fixture.h"
#include "widgets/entry_helpers.h"

using namespace salesuitest;

namespace {

// A fixture that grabs images of real windows into the folder named by the environment variable,
// with fixed company details so every picture shows the same header data.
class SalesScreenshots : public SalesUiTest {
  protected:
    void SetUp() override {
        shots = qEnvironmentVariable("INKSTONE_SHOT_DIR");
        // Skips before the base SetUp runs, so nothing is prepared when no folder is named.
        if (shots.isEmpty()) GTEST_SKIP() << "INKSTONE_SHOT_DIR not set";
        // Creates the folder along with any missing parent folders.
        QDir().mkpath(shots);
        SalesUiTest::SetUp();
        session.CompanyName = "翰墨文具店";
        session.CompanyAddress = "学府路 18 号";
        session.CompanyPhone = "0000-8888666";
        session.CompanyContact = "张丽";
    }
    // Resizes and shows the widget, then waits 50 ms so it can paint before it is grabbed. A
    // failed image write counts as a test failure.
    void save(QWidget* w, const QString& name, QSize size) {
        w->resize(size);
        w->show();
        QTest::qWait(50);
        EXPECT_TRUE(w->grab().save(QDir(shots).filePath(name))) << name.toStdString();
    }
    QString shots;
};

}  // namespace

TEST_F(SalesScreenshots, DocumentSettlementViewAndList) {
    // An earlier credit sale gives the list and the account something to show.
    sell(sales::SettlementWay::OnCredit, "15");
    session.DocumentMode = sales::SalesMode;
    sales::ui::Tsf_frm form(env());
    // Lines are added through the sales module, and reload shows them: 20 pens and 35 services.
    ASSERT_TRUE(sales::AddLine(db, form.number(), Pen, "1.50", "20").ok);
    ASSERT_TRUE(sales::AddLine(db, form.number(), Service, "0.20", "35").ok);
    form.reload();
    save(&form, "sales_document.png", {900, 600});

    // A copy of the form's header pointed at the school customer, so the settlement is shown for
    // that customer instead of the default one.
    sales::DocumentHeader h = form.header();
    h.customerCode = School;
    h.customerName = "明德中学";
    sales::ui::Thjje_frm settlement(env(), h, sales::OpenSettlement(db, h), nullptr);
    settlement.wayButton(sales::SettlementWay::OnCredit)->click();
    settlement.paidNowEdit()->setText("10");
    save(&settlement, "sales_settlement.png", settlement.sizeHint().expandedTo({420, 260}));

    // Gives the school a balance of 100, so the method dialog has a balance to show.
    setAccount(School, "100", "0");
    // The designated initializer sets only the full amount and leaves the other settlement fields
    // at their defaults.
    sales::ui::Tjisuanfangshi_frm method(env(), h, {.fullText = "37"}, nullptr);
    save(&method, "sales_method.png", method.sizeHint().expandedTo({360, 240}));

    sales::ui::Txf_mx_frm view(env(), sales::ViewFromDocument(db, h, "10"), nullptr);
    save(&view, "sales_view.png", {900, 560});
    EXPECT_TRUE(view.printToPdf(QDir(shots).filePath("sales_delivery_note.pdf")));

    sales::ui::Txfgl_frm list(env());
    // Queries every date instead of the default range, so the earlier sale appears.
    list.query(sales::ListRange::All);
    save(&list, "sales_list.png", {1152, 870});

    session.DocumentMode = sales::RepairMode;
    sales::ui::Tsf_frm repair(env());
    repair.tabs()->setCurrentIndex(1);
    repair.labourFeeEdit()->setText("40");
    save(&repair, "sales_repair_tab.png", {900, 600});
}

TEST_F(SalesScreenshots, ReturnsAndCustomerFunds) {
    // Gives the pen a barcode so the return entry can look the product up by it.
    db.exec("update spinfo set tiaoxingma='6901234500011' where bianhao=:b", {{"b", Pen}});
    sell(sales::SettlementWay::OnCredit, "15");
    const QDate today = QDate::currentDate();
    // Two notebook returns, of 3 and of 1, each under a freshly reserved number.
    for (const char* qty : {"3", "1"}) {
        const QString number = sales::ReserveCustomerReturnNumber(db);
        ASSERT_TRUE(sales::SaveCustomerReturn(db, {number, today, School, "明德中学", "ZY000001",
                                                   "王强", Notebook, "2.50", qty})
                        .ok);
    }
    ASSERT_TRUE(sales::MakePayment(db, {School, today, "200", "预付下学期书款", "ZY000001",
                                        sales::OpenPayment(db, School)})
                    .ok);
    ASSERT_TRUE(sales::MakeRefund(
                    db, {School, today, "20", "退回多付", "ZY000001", sales::NextRefundVoucher(db)})
                    .ok);
    // The default customer is set to owe 35.5, so the overview lists a debtor as well.
    setAccount(session.DefaultCustomerCode, "0", "35.5");

    sales::ui::Tkh_tuihuo_frm entry(env());
    entry.findChild<QLineEdit*>("barcode")->setText("6901234500011");
    entry.lookUpBarcode();
    entry.findChild<QLineEdit*>("price")->setText("1.50");
    entry.findChild<QLineEdit*>("quantity")->setText("4");
    save(&entry, "return_entry.png", entry.size());

    sales::ui::Tkh_tuihuo_m_frm returns(env());
    save(&returns, "return_list.png", {1152, 870});

    sales::ui::Tkehu_zijin_frm overview(env());
    save(&overview, "funds_overview.png", {1152, 870});

    sales::ui::Tkehu_zijin_wanglai_frm movements(env());
    save(&movements, "funds_movements.png", {1152, 870});
    // The payment's voucher in the preview, then the statement's printout.
    const data::ResultSet moved = movements.grid()->rows();
    // Keeps the last row whose summary starts with the payment prefix as the current row.
    for (int r = 0; r < moved.rowCount(); ++r)
        if (moved.text(r, u"摘要").startsWith(u"销售外打款")) movements.grid()->setCurrentRow(r);
    testsupport::ModalAnswers answers;
    // Queues a handler that grabs the next modal window and closes it. It must be queued before
    // the action that opens the preview.
    const auto shootPreview = [&](const QString& name) {
        answers.then([this, name](QWidget* preview) {
            save(preview, name, {1000, 760});
            preview->close();
        });
    };
    shootPreview("funds_voucher_preview.png");
    movements.printVoucherAction()->trigger();

    sales::ui::Tdakuan_frm payment(env(), School, "明德中学");
    payment.amountEdit()->setText("1280.50");
    payment.findChild<QPlainTextEdit*>("summary")->setPlainText("预付下学期作业本款");
    save(&payment, "funds_payment.png", payment.size());

    sales::ui::Ttuixianjin_frm refund(env(), School, "明德中学", yuan("131"));
    refund.amountEdit()->setText("31");
    save(&refund, "funds_refund.png", refund.size());

    sales::ui::Ttuixianjin_m_frm refunds(env(), School);
    save(&refunds, "funds_refund_list.png", {1000, 600});

    sales::ui::TForm1 statement(env(), School);
    save(&statement, "funds_statement.png", {900, 600});
    shootPreview("funds_statement_preview.png");
    statement.printAction()->trigger();
}
