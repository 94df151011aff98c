// The till's other windows as a cashier or the shop owner uses them: an unknown scan, the sales
// history, the print and drawer settings, the receipt designer and the drawer test.
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "app/actions.h"
#include "pos/gbk.h"
#include "pos/till_sale.h"
#include "pos/ui/cash_box_dialog.h"
#include "pos/ui/pos_screens.h"
#include "pos/ui/print_settings_dialog.h"
#include "pos/ui/receipt_designer.h"
#include "pos/ui/sales_history_window.h"
#include "pos_ui/till_screen_fixture.h"
#include "widgets/data_grid.h"

namespace {

using postest::TillScreenTest;

// A scanner goes on typing after a code the shop does not know: the refusal shows under the box
// with a beep, no message box takes the next digits or its Enter, and the next scan replaces
// the code left selected in the box.
TEST_F(TillScreenTest, AnUnknownScanDoesNotSwallowTheNextScan) {
    auto* refusal = till->findChild<QLabel*>("refusal");
    ASSERT_NE(refusal, nullptr);
    box_->setFocus();
    postScan("12345");
    QCoreApplication::processEvents();
    EXPECT_EQ(refusal->text(), QStringLiteral("没有找到相应的货品!"));
    EXPECT_EQ(box_->selectedText(), "12345");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    postScan("6901234567891");
    postScan("777");
    postScan("6901234567891");
    QCoreApplication::processEvents();
    ASSERT_EQ(lines().count(), 1);
    EXPECT_EQ(lines().line(0).quantity, 2);
    EXPECT_TRUE(box_->text().isEmpty());
    EXPECT_TRUE(refusal->text().isEmpty()) << "a good scan clears the refusal";
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join('\n').toStdString();
}

// F7, F9 and F10 open their windows from the barcode box and from the line grid.
TEST_F(TillScreenTest, FunctionKeysOpenTheirWindows) {
    scan("6901234567890");
    const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_F7, "TfrmRptPosSale"},
                                                    {Qt::Key_F9, "Tpos_set_frm"},
                                                    {Qt::Key_F10, "TfrmPosPrinterDesign"}};
    auto* grid = till->findChild<QTableView*>("lines");
    for (QWidget* from : {static_cast<QWidget*>(box_), static_cast<QWidget*>(grid)}) {
        for (const auto& [key, window] : keys) {
            SCOPED_TRACE(window);
            QString opened;
            answers.then([&](QWidget* w) {
                opened = w->objectName();
                static_cast<QDialog*>(w)->reject();
            });
            QTest::keyClick(from, key);
            EXPECT_EQ(opened, QString::fromLatin1(window));
        }
    }
    EXPECT_EQ(till->focusWidget(), box_);
    EXPECT_EQ(lines().count(), 1);
}

class TillWindowsTest : public TillScreenTest {
  protected:
    // A sale booked to a group, one scan per barcode.
    void sell(qint64 group, std::initializer_list<const char*> barcodes, bool giveBack = false) {
        pos::PosLineSet sale;
        if (giveBack) sale.setReturnMode();
        for (const char* code : barcodes) ASSERT_TRUE(sale.addByBarcode(db, code).ok);
        pos::SaleBooking booking;
        booking.groupId = group;
        booking.customerCode = "KH000001";
        booking.charged = sale.totalAmount().abs();
        pos::SaveSale(db, sale, booking);
    }
};

// One day by group and by product, with the footer sums and the commission; another day is
// empty; the summary prints on the receipt printer.
TEST_F(TillWindowsTest, HistoryShowsTheDayBySumsAndPrintsTheSummary) {
    // 订书机 10.00 with 5 % commission three times, A4 paper once; a pen brought back.
    sell(1, {"6901234567892", "6901234567892", "6901234567892", "6901234567891"});
    sell(2, {"6901234567890"}, true);
    pos::ui::TfrmRptPosSale history(db, shopFolder());
    history.show();
    auto* grid = history.findChild<widgets::DataGrid*>("history");
    ASSERT_NE(grid, nullptr);
    QAbstractItemModelTester tester(grid->model());
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("客户组"));
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("商品提成"));
    EXPECT_EQ(grid->footerTexts(), (QStringList{"2", "3", "22.66", "1.50"}));
    TillScreenTest::shot(&history, "till_history.png");

    history.findChild<QPushButton*>("byProduct")->click();
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("产品名称"));
    EXPECT_EQ(grid->shownRowCount(), 3);
    EXPECT_EQ(grid->footerTexts(), (QStringList{"3", "3", "22.66", "1.50"}));

    history.findChild<QPushButton*>("print")->click();
    const QByteArray printed = readFile(pathIn("printer.bin"));
    EXPECT_TRUE(printed.contains(pos::ToGbk(QStringLiteral("        销售汇总  \n"))));
    EXPECT_TRUE(printed.contains(pos::ToGbk(QStringLiteral("合计: 3   22.66   1.50\n"))));
    EXPECT_TRUE(printed.contains(pos::ToGbk(
        pos::FormatColumns("%-12s%5s%7s%7s", {QStringLiteral("订书机"), "3", "30.00", "1.50"}))));

    // Another day re-runs the product statement: nothing, and printing does nothing.
    QFile::remove(pathIn("printer.bin"));
    history.findChild<QDateEdit*>("date")->setDate(QDate::currentDate().addDays(-1));
    EXPECT_EQ(grid->shownRowCount(), 0);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("产品名称"));
    history.findChild<QPushButton*>("print")->click();
    EXPECT_FALSE(QFile::exists(pathIn("printer.bin")));
    EXPECT_TRUE(answers.boxes.isEmpty());
}

// The print settings show the file's values, write what was changed, and leave the file alone
// on "取消"; the printer list is the installed queues, and a device path may be typed.
TEST_F(TillWindowsTest, PrintSettingsAreWrittenAndReadBack) {
    pos::PrintSettings stored = pos::LoadPrintSettings(shopFolder());
    stored.xpdyjset = "office";
    stored.T1 = QStringLiteral("翰墨文具");
    stored.PrintPos = false;
    pos::SavePrintSettings(shopFolder(), stored);

    pos::ui::Tpos_set_frm dialog(shopFolder(), {"receipt58", "office"});
    dialog.show();
    auto* printer = dialog.findChild<QComboBox*>("printer");
    EXPECT_EQ(printer->count(), 2);
    EXPECT_EQ(printer->currentText(), "office");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("T1")->text(), QStringLiteral("翰墨文具"));
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("printPos")->isChecked());
    printer->setCurrentIndex(0);
    dialog.findChild<QLineEdit*>("T2")->setText(QStringLiteral("欢迎光临"));
    dialog.findChild<QLineEdit*>("zj1")->setText(QStringLiteral("谢谢惠顾"));
    dialog.findChild<QCheckBox*>("printAsInvoice")->setChecked(true);
    TillScreenTest::shot(&dialog, "till_print_settings.png");
    // "钱箱设置" opens the drawer settings over it.
    QString drawer;
    answers.then([&](QWidget* w) {
        drawer = w->objectName();
        static_cast<QDialog*>(w)->reject();
    });
    dialog.findChild<QPushButton*>("cashBox")->click();
    EXPECT_EQ(drawer, "TfrmCashBoxSetting");
    answers.thenPress();
    dialog.findChild<QPushButton*>("ok")->click();
    EXPECT_EQ(answers.boxes.value(0), QStringLiteral("提示|小票打印机设置完毕。"));

    pos::PrintSettings s = pos::LoadPrintSettings(shopFolder());
    EXPECT_EQ(s.xpdyjset, "receipt58");
    EXPECT_EQ(s.T1, QStringLiteral("翰墨文具"));
    EXPECT_EQ(s.T2, QStringLiteral("欢迎光临"));
    EXPECT_EQ(s.zj1, QStringLiteral("谢谢惠顾"));
    EXPECT_FALSE(s.PrintPos);
    EXPECT_FALSE(s.dyChecked);
    EXPECT_TRUE(s.PrintAsInvoice);

    pos::ui::Tpos_set_frm typed(shopFolder(), {});
    typed.findChild<QComboBox*>("printer")->setEditText("/dev/usb/lp0");
    typed.findChild<QLineEdit*>("T1")->setText(QStringLiteral("不保存"));
    typed.findChild<QPushButton*>("cancel")->click();
    EXPECT_EQ(pos::LoadPrintSettings(shopFolder()).xpdyjset, "receipt58");
    pos::ui::Tpos_set_frm again(shopFolder(), {});
    again.findChild<QComboBox*>("printer")->setEditText("/dev/usb/lp0");
    answers.thenPress();
    again.findChild<QPushButton*>("ok")->click();
    s = pos::LoadPrintSettings(shopFolder());
    EXPECT_EQ(s.xpdyjset, "/dev/usb/lp0");
    EXPECT_EQ(s.T1, QStringLiteral("翰墨文具"));
}

// The drawer settings: a stored port shows and is written back as it was, a device path too; a
// value not in a list falls back to its first entry; a port that names no device is refused.
TEST_F(TillWindowsTest, CashBoxSettingsAreWrittenAndReadBack) {
    struct Case {
        const char* storedPort;
        const char* storedType;
        const char* savedPort;
        const char* savedType;
    };
    const Case cases[] = {{"COM2", "EPSON及POS58兼容", "COM2", "EPSON及POS58兼容"},
                          {"/dev/usb/lp0", "STAR系列兼容", "/dev/usb/lp0", "STAR系列兼容"},
                          {"LPT9", "其他", "LPT1", "STAR系列兼容"},
                          {"com3", "STAR系列兼容", "COM3", "STAR系列兼容"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedPort);
        pos::SaveCashBoxSettings(shopFolder(),
                                 {true, c.storedPort, QString::fromUtf8(c.storedType)});
        pos::ui::TfrmCashBoxSetting dialog(shopFolder());
        EXPECT_TRUE(dialog.findChild<QCheckBox*>("enabled")->isChecked());
        dialog.findChild<QPushButton*>("ok")->click();
        const pos::CashBoxSettings s = pos::LoadCashBoxSettings(shopFolder());
        EXPECT_EQ(s.Port, QString::fromUtf8(c.savedPort));
        EXPECT_EQ(s.PrinterType, QString::fromUtf8(c.savedType));
        EXPECT_TRUE(s.Avaiable);
    }

    pos::ui::TfrmCashBoxSetting typed(shopFolder());
    typed.show();
    typed.findChild<QCheckBox*>("enabled")->setChecked(false);
    typed.findChild<QComboBox*>("port")->setEditText("/dev/ttyUSB0");
    typed.findChild<QPushButton*>("ok")->click();
    EXPECT_EQ(pos::LoadCashBoxSettings(shopFolder()).Port, "/dev/ttyUSB0");
    EXPECT_FALSE(pos::LoadCashBoxSettings(shopFolder()).Avaiable);

    pos::ui::TfrmCashBoxSetting wrong(shopFolder());
    wrong.findChild<QComboBox*>("port")->setEditText("PRN");
    wrong.findChild<QPushButton*>("ok")->click();
    ASSERT_EQ(answers.boxes.size(), 1);
    EXPECT_TRUE(answers.boxes[0].contains("PRN")) << answers.boxes[0].toStdString();
    EXPECT_EQ(pos::LoadCashBoxSettings(shopFolder()).Port, "/dev/ttyUSB0");
}

// The designer shows the receipt as it would print with the columns being edited; a saved design
// prints on the next receipt of the open till, a cancelled one changes nothing.
TEST_F(TillWindowsTest, DesignerChangesTheReceiptTextAndTheNextReceipt) {
    scan("6901234567890");  // 中性笔 12.34
    QString before, after;
    answers.then([&](QWidget* w) {
        auto* designer = qobject_cast<pos::ui::TfrmPosPrinterDesign*>(w);
        ASSERT_NE(designer, nullptr);
        auto* grid = w->findChild<QTableView*>("columns");
        QAbstractItemModelTester tester(grid->model());
        before = designer->previewText();
        QAbstractItemModel* model = grid->model();
        const auto addColumn = [&](const QString& title, const char* field, int width, int align) {
            w->findChild<QPushButton*>("addColumn")->click();
            const int row = model->rowCount() - 1;
            model->setData(model->index(row, 1), title);
            model->setData(model->index(row, 2), QString::fromUtf8(field));
            model->setData(model->index(row, 3), width);
            model->setData(model->index(row, 4), align);
        };
        addColumn(QStringLiteral("品名"), "商品名称", 10, 0);
        addColumn(QStringLiteral("金额"), "小计金额", 8, 1);
        EXPECT_EQ(model->index(1, 2).data().toString(), QStringLiteral("小计"));
        EXPECT_EQ(model->index(1, 4).data().toString(), QStringLiteral("右对齐"));
        after = designer->previewText();
        TillScreenTest::shot(w, "till_receipt_designer.png");
        w->findChild<QPushButton*>("save")->click();
    });
    QTest::keyClick(box_, Qt::Key_F10);
    EXPECT_TRUE(before.contains(QStringLiteral("流水：") + till->till().docNo()));
    EXPECT_FALSE(before.contains(QStringLiteral("品名")));
    EXPECT_TRUE(after.contains(QStringLiteral("\n品名          金额\n中性笔       12.34\n")))
        << after.toStdString();
    EXPECT_EQ(db.scalar("select count(*) from posSetting where CataType = 'PosInvoice'").toInt(),
              2);

    // Cancelled: the added column is not written.
    answers.then([](QWidget* w) {
        w->findChild<QPushButton*>("addColumn")->click();
        w->findChild<QPushButton*>("cancel")->click();
    });
    QTest::keyClick(box_, Qt::Key_F10);
    EXPECT_EQ(db.scalar("select count(*) from posSetting").toInt(), 2);

    answers.then([](QWidget* w) {
        QTest::keyClick(w->findChild<QLineEdit*>("tendered"), Qt::Key_Return);
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    });
    type("a");
    EXPECT_TRUE(readFile(pathIn("printer.bin"))
                    .contains(pos::ToGbk(QStringLiteral("品名          金额\r\n中性笔       "
                                                        "12.34\r\n"))));
}

// With document-style printing the template is designed against the lines: none, no design.
TEST_F(TillWindowsTest, DocumentStyleDesignNeedsLines) {
    pos::PrintSettings s = pos::LoadPrintSettings(shopFolder());
    s.PrintAsInvoice = true;
    pos::SavePrintSettings(shopFolder(), s);
    QTest::keyClick(box_, Qt::Key_F10);
    EXPECT_EQ(answers.boxes, QStringList{QStringLiteral("提示|没有数据时不能设计报表!")});
}

// The main menu's drawer test writes to LPT1; where the port is missing it says so.
TEST_F(TillWindowsTest, DrawerTestNamesTheMissingPort) {
    if (QFile::exists("/dev/lp0")) GTEST_SKIP() << "this machine has a parallel port";
    app::ScreenRegistry registry;
    pos::ui::registerPosScreens(registry);
    const app::ScreenOpener* open = registry.find("kqx_kqx");
    ASSERT_NE(open, nullptr);
    app::Session session;
    app::ActionContext ctx{db, session, shopFolder(), till.get()};
    (*open)(*app::FindAction("kqx_kqx"), ctx);
    ASSERT_EQ(answers.boxes.size(), 1);
    EXPECT_TRUE(answers.boxes[0].startsWith(QStringLiteral("※※错误 :-)|开钱箱时出错")));
    EXPECT_TRUE(answers.boxes[0].contains("LPT1")) << answers.boxes[0].toStdString();
    EXPECT_TRUE(answers.boxes[0].contains("/dev/lp0")) << answers.boxes[0].toStdString();
}

}  // namespace
