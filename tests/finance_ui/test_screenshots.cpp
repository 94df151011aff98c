// Pictures of the finance screens on the practice shop, and the voucher as PDF, for a person to
// look at. Runs only when INKSTONE_SHOT_DIR names a folder to write them into.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTreeWidget>

#include "app/sample_shop.h"
#include "finance/ui/balances_window.h"
#include "finance/ui/funds_window.h"
#include "finance/ui/money_entry_form.h"
#include "finance/ui/movement_list_window.h"
#include "finance/ui/transfer_form.h"
#include "finance/ui/voucher_print.h"
#include "reports/engine/report_preview.h"
#include "reports/engine/shipped_templates.h"
#include "support/screenshots.h"

namespace {

class FinanceScreenshots : public testsupport::ScreenshotTest {
  protected:
    // Each test gets the practice shop in db, the report templates under dir and a session naming
    // the shop and a clerk; the forms in the test body read all three.
    void SetUp() override {
        ScreenshotTest::SetUp();
        // When the base set-up has skipped the test, this returns before the shop is filled, so a
        // run without a picture folder does no database work.
        if (IsSkipped()) return;
        app::FillSampleShop(db);
        // A fatal assertion in SetUp stops the test before its body runs, so no picture is taken
        // without the templates the voucher needs.
        ASSERT_TRUE(reports::installTemplates(dir.filePath("rm")));
        // The company name is read from the sample shop's userunit row, so the voucher printed
        // below carries the shop's own name.
        session.CompanyName = db.scalar("select userunitname from userunit").toString();
        session.CurrentUserCode = "ZY000001";
        session.CurrentUserName = "张丽";
    }
    // Sets the text of whichever child named name is a line edit or a plain text edit. A name that
    // matches neither is passed over without a failure, and that field stays empty in the picture.
    static void fill(QWidget& w, const QString& name, const QString& text) {
        if (auto* edit = w.findChild<QLineEdit*>(name)) edit->setText(text);
        if (auto* edit = w.findChild<QPlainTextEdit*>(name)) edit->setPlainText(text);
    }
    // Types the amount and leaves the field, which writes it in words.
    static void amount(QWidget& w, const QString& text) {
        auto* edit = w.findChild<QLineEdit*>("amount");
        edit->setText(text);
        // setText does not emit editingFinished, so the signal is emitted here to run the form's
        // handler as a user leaving the field would.
        emit edit->editingFinished();
    }
    // The expense entry and the voucher both use this memo, so the two pictures show the same
    // text.
    QString memo() const {
        return QStringLiteral(
            "三月份店面房租，按合同每季度初支付；Invoice No. FP-2024-0315，"
            "已由银行转账付清。");
    }

    // Filled in SetUp and handed to every form in the test body.
    app::Session session;
};

}  // namespace

TEST_F(FinanceScreenshots, EntryTransferVoucherAndFunds) {
    finance::ui::Tgongshi_in_frm entry(db, session, dir.path(), finance::MoneyKind::Expense);
    fill(entry, "itemName", "房租");
    fill(entry, "accountName", "银行存款");
    amount(entry, "3000");
    fill(entry, "memo", memo());
    // expandedTo keeps the form's own height and raises only the width to 640: a hint of 480 by
    // 300 gives 640 by 300.
    save(&entry, "finance_expense_entry.png", entry.sizeHint().expandedTo({640, 0}));

    finance::ui::Thuazhuan_frm transfer(db, session, dir.path());
    fill(transfer, "fromCode", "ZH000001");
    fill(transfer, "fromName", "现金");
    fill(transfer, "toCode", "ZH000002");
    fill(transfer, "toName", "银行存款");
    amount(transfer, "2000.5");
    fill(transfer, "memo", "月中存现");
    save(&transfer, "finance_transfer.png", transfer.sizeHint().expandedTo({640, 0}));

    // The voucher as the preview shows it, and as a PDF.
    finance::ui::Tpri_in_out_frm voucher(
        dir.path(), finance::MakeVoucher("公司支出", session.CompanyName, QDate::currentDate(),
                                         "sz240305000001", "张丽", "房租",
                                         *data::Money::parse(u"3000"), memo()));
    // The PDF goes into the pictures folder shots_, not into the temporary dir, so a person can
    // open it after the run.
    ASSERT_TRUE(voucher.report().report().exportPdf(QDir(shots_).filePath("finance_voucher.pdf")));
    // The report is prepared explicitly before a preview is built from it; a false result stops
    // the test before any picture of the voucher is saved.
    ASSERT_TRUE(voucher.report().report().prepare());
    QPrinter printer;
    auto preview = reports::createPreview(voucher.report().report(), printer, nullptr);
    save(preview.get(), "finance_voucher_preview.png", {1000, 760});

    finance::ui::Tgongshi_zijin_frm funds(db, session, dir.path());
    save(&funds, "finance_funds.png", ListSize1280);
    // Exactly one tree item may match, searched recursively, so that selecting it has a single
    // target; the second picture then shows the window with the expense kind chosen.
    const auto expense = funds.kindTree()->findItems("支出", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(expense.size(), 1);
    funds.kindTree()->setCurrentItem(expense.first());
    save(&funds, "finance_funds_expense.png", ListSize1280);

    finance::ui::Tzhanghao_now_frm balances(db, session, dir.path());
    save(&balances, "finance_balances.png", ListSize1280);
    // Limits the movement list to the expense kind, the same kind the funds window had selected.
    finance::ui::Tgongshi_sz_m_frm movements(db, session, dir.path(),
                                             {finance::MovementScope::Mode::Kind, "支出"});
    save(&movements, "finance_expense_list.png", ListSize1280);
}
