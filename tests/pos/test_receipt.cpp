// Receipts: GBK widths, the receipt text byte for byte, the settings files, the drawer bytes,
// the reprint through inkstone-cli, and the till history with its printed summary.
#include <QProcess>

#include "pos/cash_drawer.h"
#include "pos/gbk.h"
#include "pos/pos_history.h"
#include "pos/pos_printer.h"
#include "pos/receipt.h"
#include "pos/till_error.h"
#include "pos/till_groups.h"
#include "pos/till_sale.h"
#include "pos/till_settings.h"
#include "pos_fixture.h"

using data::Money;

namespace {

// Parses Latin-1 text into Money and dereferences the result directly, so each literal given here
// must be text that Money::parse accepts.
Money m(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

// Width is counted in GBK bytes. ASCII takes one byte and a Chinese character takes two, so "A4
// 复印纸" is 3 + 3×2 = 9. A character GBK cannot encode becomes a one-byte "?", so "笔😀" is 2 + 1 = 3.
TEST(Gbk, WidthsCountGbkBytes) {
    EXPECT_EQ(pos::GbkWidth("Pen 12"), 6);
    EXPECT_EQ(pos::GbkWidth(QStringLiteral("中性笔")), 6);
    EXPECT_EQ(pos::GbkWidth(QStringLiteral("A4 复印纸")), 9);
    EXPECT_EQ(pos::GbkWidth(QStringLiteral("笔😀")), 3) << "a character outside GBK prints as ?";
    EXPECT_EQ(pos::ToGbk(QStringLiteral("中A😀")), QByteArray("\xd6\xd0"
                                                             "A?"));
    // PadToWidth adds spaces until the GBK width reaches the target, on the right when the flag is
    // false and on the left when it is true. "笔" is 2 wide, so 3 spaces reach 5.
    EXPECT_EQ(pos::PadToWidth(QStringLiteral("笔"), 5, false), QStringLiteral("笔   "));
    EXPECT_EQ(pos::PadToWidth(QStringLiteral("笔"), 5, true), QStringLiteral("   笔"));
    // Text already wider than the target is returned unchanged and never cut: "订书机大号" is 10 wide
    // against a width of 8.
    EXPECT_EQ(pos::PadToWidth(QStringLiteral("订书机大号"), 8, false),
              QStringLiteral("订书机大号"));
}

// Widths in the format are GBK widths too. "订书机" is 6 wide, so %-12s adds 6 spaces and %5s puts 4
// more before "3", which gives 10 spaces in all.
TEST(Gbk, FormatColumnsTakesOnlyTextConversions) {
    EXPECT_EQ(
        pos::FormatColumns("%-12s%5s%7s%7s", {QStringLiteral("订书机"), "3", "30.00", "1.50"}),
        QStringLiteral("订书机          3  30.00   1.50"));
    EXPECT_EQ(pos::FormatColumns("%s%%", {"5"}), QStringLiteral("5%"));
    // Any conversion other than %s, such as %d, is refused with TillError, and so is a format that
    // asks for more arguments than it is given.
    EXPECT_THROW(pos::FormatColumns("%-12s%d", {"a", "b"}), pos::TillError);
    EXPECT_THROW(pos::FormatColumns("%s%s", {"a"}), pos::TillError);
}

// The extra products cover two edge cases: a name 14 GBK bytes wide that overflows its 12-wide
// column, and a name that holds a character outside GBK. The three PosInvoice columns are 12, 4
// and 8 wide.
class ReceiptTest : public postest::TillTest {
  protected:
    void SetUp() override {
        TillTest::SetUp();
        addShopProducts();
        addProduct({"CP000004", "400", QStringLiteral("得力订书机大号"), "25.5"});
        addProduct({"CP000005", "500", QStringLiteral("笔😀"), "1"});
        addColumn(0, QStringLiteral("商品名称"), QStringLiteral("商品名称"), 12, 0);
        addColumn(1, QStringLiteral("数量"), QStringLiteral("数量"), 4, 1);
        addColumn(2, QStringLiteral("小计金额"), QStringLiteral("小计金额"), 8, 1);
        settings.T1 = QStringLiteral("欢迎光临");
        settings.T2 = QStringLiteral("砚台文具店");
        settings.zj1 = QStringLiteral("谢谢惠顾");
        settings.zj2 = QStringLiteral("Tel 0571-1234");
    }
    // Align 0 yields a left-aligned format such as %-12s and align 1 a right-aligned one such as
    // %4s, as ReceiptTextLineByLine checks.
    void addColumn(int index, const QString& title, const QString& field, int width, int align) {
        db.exec(
            "insert into posSetting (CataType, ColIndex, Title, Field, Width, Align) values "
            "('PosInvoice', :i, :t, :f, :w, :a)",
            {{"i", index}, {"t", title}, {"f", field}, {"w", width}, {"a", align}});
    }
    // Three scans of the same barcode end up on one line with quantity 3, which is why the
    // expected receipt shows 中性笔 once with 3.
    pos::PosLineSet sale() {
        pos::PosLineSet lines;
        for (const char* code : {"6901234567890", "6901234567890", "6901234567890", "400", "500"})
            EXPECT_TRUE(lines.addByBarcode(db, code).ok);
        return lines;
    }
    pos::PrintSettings settings;
    // A fixed time keeps the cashier line of the receipt comparable byte for byte.
    const QDateTime at{QDate(2026, 3, 5), QTime(14, 7, 9)};
};

TEST_F(ReceiptTest, ReceiptTextLineByLine) {
    pos::ReceiptColumns columns;
    const pos::TwoxPosPrintMan& man = columns.get(db);
    ASSERT_EQ(man.count(), 3);
    EXPECT_EQ(man.column(0).format(), QStringLiteral("%-12s"));
    EXPECT_EQ(man.column(1).format(), QStringLiteral("%4s"));
    // Due, charged and change are passed as the text the checkout shows; the change is printed
    // exactly as given here.
    const pos::ReceiptInput input{"SF260305000001", "ZY000002", at, {"63.52", "63", "37"}};
    const QStringList lines = pos::ReceiptLines(settings, man, sale(), input);
    // Each rule line is 24 characters, the sum of the column widths 12+4+8. The total line sums to
    // quantity 3+1+1 = 5 and amount 37.02+25.5+1 = 63.52.
    const QStringList expected = {
        QStringLiteral("欢迎光临"),
        QStringLiteral("砚台文具店"),
        QStringLiteral("流水：SF260305000001"),
        QStringLiteral("收银:ZY000002 26-03-05 14:07:09"),
        QStringLiteral("========================"),
        QStringLiteral("商品名称    数量小计金额"),
        QStringLiteral("中性笔         3   37.02"),
        QStringLiteral("得力订书机大号   1    25.5"),  // 14 columns push the rest right
        QStringLiteral("笔😀            1       1"),    // "?" takes one column on paper
        QStringLiteral("[合计] 数量:5  金额:63.52"),
        QStringLiteral("------------------------"),
        QStringLiteral("应收:63.52  实收:63  找零:37"),
        QString(),
        QStringLiteral("谢谢惠顾"),
        QStringLiteral("Tel 0571-1234"),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral(" "),
    };
    EXPECT_EQ(lines, expected);

    // The job encodes each line in GBK, ends each with CR LF and adds one final LF after the last
    // line.
    const QByteArray job = pos::ReceiptJob(lines);
    EXPECT_TRUE(job.startsWith("\xbb\xb6\xd3\xad\xb9\xe2\xc1\xd9\r\n"));  // 欢迎光临 in GBK
    EXPECT_TRUE(job.contains("\xb1\xca?            1       1\r\n"));      // 笔? padded to 12
    EXPECT_TRUE(job.endsWith(" \r\n \r\n \r\n\n")) << "one job ending CR LF LF";
}

// When there are no layout columns and no sale lines, index 8 of the result is the amounts line.
TEST_F(ReceiptTest, ChangeShowsWithoutSignAndNothingWhenNotCharged) {
    pos::TwoxPosPrintMan none;
    pos::PosLineSet empty;
    const auto amounts = [&](pos::ReceiptAmounts a) {
        return pos::ReceiptLines(settings, none, empty, {"SF1", "", at, a}).at(8);
    };
    // A negative change of "-9" prints as "9". When the charged text is zero, whether "0" or
    // "0.00", only the due part is printed.
    EXPECT_EQ(amounts({"41.47", "41", "-9"}), QStringLiteral("应收:41.47  实收:41  找零:9"));
    EXPECT_EQ(amounts({"41.47", "0", "0"}), QStringLiteral("应收:41.47"));
    EXPECT_EQ(amounts({"41.47", "0.00", "0"}), QStringLiteral("应收:41.47"));
}

// Loading an empty result set leaves the previous columns in place, so the count stays at 3.
TEST_F(ReceiptTest, LayoutKeepsOldColumnsWhenEmptyAndFailsOnUnknownField) {
    pos::TwoxPosPrintMan man;
    man.LoadFromDataSet(
        db.query("select * from posSetting where CataType = 'PosInvoice' order by ColIndex"));
    man.LoadFromDataSet(db.query("select * from posSetting where CataType = 'none'"));
    EXPECT_EQ(man.count(), 3);
    // A Field that no sale line has is still accepted at load time; the failure only shows up as
    // data::SqlError when a row line is built.
    addColumn(3, QStringLiteral("备注"), QStringLiteral("没有的字段"), 4, 0);
    man.LoadFromDataSet(db.query("select * from posSetting order by ColIndex"));
    EXPECT_THROW(man.RowLine(sale().line(0)), data::SqlError);
}

// ReceiptColumns caches the layout it loads. The editor appends a column with the next ColIndex
// (3) and width 8, and dropping column 1 removes 数量.
TEST_F(ReceiptTest, SavedDesignTakesEffectOnTheNextReceipt) {
    pos::ReceiptColumns columns;
    ASSERT_EQ(columns.get(db).count(), 3);
    pos::ReceiptLayoutEditor editor(db, pos::PosInvoiceCategory);
    ASSERT_EQ(editor.rows().rowCount(), 3);
    const int row = editor.addColumn();
    EXPECT_EQ(editor.rows().value(row, "ColIndex").toInt(), 3);
    EXPECT_EQ(editor.rows().value(row, "Width").toInt(), 8);
    editor.rows().setValue(row, "Field", QStringLiteral("折后单价"));
    editor.rows().setValue(row, "Title", QStringLiteral("单价"));
    editor.removeColumn(1);
    editor.save();
    // Even after save, the cache keeps the old columns until markForReload is called.
    EXPECT_EQ(columns.get(db).count(), 3) << "kept until the design is saved";
    columns.markForReload();
    const pos::TwoxPosPrintMan& man = columns.get(db);
    ASSERT_EQ(man.count(), 3);
    // 商品名称 is padded to 12, 小计金额 fills its 8, and the new 单价 column, 4 wide, is left-aligned and
    // padded to 8.
    EXPECT_EQ(man.HeaderLine(), QStringLiteral("商品名称    小计金额单价    "));
}

TEST_F(ReceiptTest, DeviceFileGetsTheExactJob) {
    const QStringList lines =
        pos::ReceiptLines(settings, pos::ReceiptColumns().get(db), sale(), {"SF1", "", at, {}});
    // xpdyjset is treated as a device path; the job is written to it unchanged.
    settings.xpdyjset = pathIn("lp0");
    pos::PrintReceipt(settings, lines);
    EXPECT_EQ(readFile(pathIn("lp0")), pos::ReceiptJob(lines));
    // A printer name made only of whitespace counts as blank and is refused before anything is
    // written.
    settings.xpdyjset = " ";
    try {
        pos::PrintReceipt(settings, lines);
        FAIL() << "a blank printer must be refused";
    } catch (const pos::TillError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("请选择小票打印机!"));
    }
}

// init creates the home folder with data/data.db. The sale is two of a product at 3.5, charged 7,
// and the saved print settings give the CLI the same titles and footers.
TEST_F(ReceiptTest, CliReprintsASavedSaleExactly) {
    const QString home = pathIn("home");
    QProcess init;
    init.start(INKSTONE_CLI, {"init", "--home", home});
    ASSERT_TRUE(init.waitForFinished(60000));
    ASSERT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();
    QString no;
    {
        data::Database shop;
        shop.open(home + "/data/data.db");
        shop.exec(
            "insert into spinfo (bianhao, tiaoxingma, mingcheng, cankaoshoujia) values "
            "('CP900001', '900', :n, 3.5)",
            {{"n", QStringLiteral("橡皮擦")}});
        shop.exec(
            "insert into posSetting (CataType, ColIndex, Title, Field, Width, Align) values "
            "('PosInvoice', 0, :t, '商品名称', 10, 0), ('PosInvoice', 1, :q, '数量', 4, 1)",
            {{"t", QStringLiteral("品名")}, {"q", QStringLiteral("数量")}});
        pos::PosLineSet lines;
        ASSERT_TRUE(lines.addByBarcode(shop, "900").ok);
        ASSERT_TRUE(lines.addByBarcode(shop, "900").ok);
        no = pos::SaveSale(shop, lines, {1, "KH000001", "ZY000001", m("7")});
        pos::SavePrintSettings(home, settings);
    }
    QProcess cli;
    // --at fixes the printed time so the CLI output can match ReprintJob byte for byte.
    cli.start(INKSTONE_CLI, {"receipt", "--home", home, "--at", "2026-03-05 14:07:09", no});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QByteArray bytes = cli.readAllStandardOutput();
    data::Database shop;
    shop.open(home + "/data/data.db");
    EXPECT_EQ(bytes, pos::ReprintJob(shop, home, no, at));
    const QString text = QString::fromUtf8(bytes);  // not UTF-8: a match proves nothing
    // 橡皮擦 is 6 wide and padded to the 10-wide column, then %4s adds 3 spaces before "2", which
    // makes 7 spaces.
    EXPECT_TRUE(bytes.contains(pos::ToGbk(QStringLiteral("橡皮擦       2\r\n"))));
    // The due amount prints with two decimals, and the line ends right after the charged amount
    // with no change part.
    EXPECT_TRUE(bytes.contains(pos::ToGbk(QStringLiteral("应收:7.00  实收:7\r\n"))));

    // With --out, the job goes to the named file instead of standard output.
    cli.start(INKSTONE_CLI, {"receipt", "--home", home, "--out", pathIn("copy.bin"), no});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0);
    EXPECT_TRUE(readFile(pathIn("copy.bin")).contains(pos::ToGbk(QStringLiteral("流水：") + no)));

    // An unknown document number makes the CLI exit with 1 and name that number on standard error.
    cli.start(INKSTONE_CLI, {"receipt", "--home", home, "SF000000000009"});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_TRUE(cli.readAllStandardError().contains("SF000000000009"));
}

TEST_F(ReceiptTest, SettingsFilesRoundTripWithTheirSectionsAndKeys) {
    const QString home = shopFolder();
    // With no file present, defaults are returned: PrintPos is on and the history format is the
    // four-column layout.
    EXPECT_TRUE(pos::LoadPrintSettings(home).PrintPos) << "defaults without a file";
    EXPECT_EQ(pos::LoadPrintSettings(home).historyFormat, QStringLiteral("%-12s%5s%7s%7s"));
    settings.xpdyjset = QStringLiteral("XP-58 前台");
    settings.PrintAsInvoice = true;
    // A title containing a colon and commas must survive the round trip unchanged.
    settings.T2 = QStringLiteral("地址: 西湖区, 文三路 1 号");
    pos::SavePrintSettings(home, settings);
    const pos::PrintSettings back = pos::LoadPrintSettings(home);
    EXPECT_EQ(back.xpdyjset, settings.xpdyjset);
    EXPECT_EQ(back.T1, settings.T1);
    EXPECT_EQ(back.T2, settings.T2);
    EXPECT_EQ(back.zj2, settings.zj2);
    EXPECT_TRUE(back.PrintAsInvoice);
    EXPECT_TRUE(back.dyChecked) << "written with PrintPos";
    // The ini file keeps its named sections, and dyChecked is written alongside PrintPos.
    const QString ini = QString::fromUtf8(readFile(home + "/dyjsys.ini"));
    for (const char* part : {"[PrintAble]", "PrintPos=1", "PrintAsInvoice=1", "[xpdyjset_b]",
                             "[TitleSetting]", "[zj1_b]", "[zj2_b]", "[dyChecked_b]"})
        EXPECT_TRUE(ini.contains(QLatin1String(part))) << part << "\n" << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("T1=欢迎光临")));

    // An existing CashBox.INI written with CR LF line ends is read as it stands.
    QFile old(home + "/CashBox.INI");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(
        "[CashBoxSetting]\r\nAvaiable=1\r\nPort=COM2\r\nPrinterType="
        "STAR\xe7\xb3\xbb\xe5\x88\x97\xe5\x85\xbc\xe5\xae\xb9\r\n");
    old.close();
    pos::CashBoxSettings box = pos::LoadCashBoxSettings(home);
    EXPECT_TRUE(box.Avaiable);
    EXPECT_EQ(box.Port, QStringLiteral("COM2"));
    EXPECT_EQ(box.PrinterType, QStringLiteral("STAR系列兼容"));
    box.Port = "/dev/usb/lp1";
    pos::SaveCashBoxSettings(home, box);
    EXPECT_EQ(pos::LoadCashBoxSettings(home).Port, QStringLiteral("/dev/usb/lp1"));
    // Without the file, LoadCashBoxSettings falls back to port LPT1, a disabled drawer and the
    // default printer type.
    QFile::remove(home + "/CashBox.INI");
    box = pos::LoadCashBoxSettings(home);
    EXPECT_EQ(box.Port, QStringLiteral("LPT1"));
    EXPECT_FALSE(box.Avaiable);
    EXPECT_EQ(box.PrinterType, QStringLiteral("EPSON及POS58兼容"));
}

// A default CashBoxSettings leaves the drawer disabled. KickDrawer then writes nothing, while
// KickDrawerFixed writes the five-byte sequence whatever the setting.
TEST_F(ReceiptTest, DrawerBytesForEachSetting) {
    const QString home = shopFolder();
    pos::CashBoxSettings box;
    box.Port = pathIn("drawer");
    pos::SaveCashBoxSettings(home, box);
    pos::KickDrawer(home);
    EXPECT_FALSE(QFile::exists(pathIn("drawer"))) << "a disabled drawer gets nothing from kick B";
    pos::KickDrawerFixed(home);
    EXPECT_EQ(readFile(pathIn("drawer")), QByteArray("\x1b\x70\x00\x3c\xff", 5));

    box.Avaiable = true;
    box.PrinterType = QStringLiteral("STAR系列兼容");
    pos::SaveCashBoxSettings(home, box);
    pos::KickDrawer(home);
    // With the drawer enabled, one printer type gets a three-byte sequence. 其他 gets the same five
    // bytes as KickDrawerFixed.
    EXPECT_EQ(readFile(pathIn("drawer")), QByteArray("\x1b\x70\x07", 3));
    box.PrinterType = QStringLiteral("其他");
    pos::SaveCashBoxSettings(home, box);
    pos::KickDrawer(home);
    EXPECT_EQ(readFile(pathIn("drawer")), QByteArray("\x1b\x70\x00\x3c\xff", 5));

    // LPT1 maps to /dev/lp0. COMn maps to /dev/ttyS(n-1) regardless of letter case, so com4 gives
    // ttyS3. Absolute paths pass through, while LPT2 and paths with ".." are refused.
    EXPECT_EQ(pos::PortDevicePath("LPT1"), QStringLiteral("/dev/lp0"));
    EXPECT_EQ(pos::PortDevicePath("com4"), QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(pos::PortDevicePath("/dev/usb/lp0"), QStringLiteral("/dev/usb/lp0"));
    EXPECT_THROW(pos::PortDevicePath("LPT2"), pos::TillError);
    EXPECT_THROW(pos::PortDevicePath("../lp0"), pos::TillError);
}

class HistoryTest : public postest::TillTest {
  protected:
    void SetUp() override {
        TillTest::SetUp();
        addProduct({"CP000001", "1", QStringLiteral("订书机"), "10"});
        addProduct({"CP000002", "2", QStringLiteral("中性笔"), "2"});
    }
    // Rows go straight into xf under document SF1; a null QVariant group stands for a row that
    // belongs to no till group.
    void sell(const QString& code, qint64 qty, const char* amount, const char* ratio,
              QVariant group, const QDate& day) {
        db.exec(
            "insert into xf (luishuihao, riqi, chanpinbianhao, xiaoshoushuliang, xiaojijine, "
            "posDiscount, posGroupID) values ('SF1', :d, :c, :q, :a, :r, :g)",
            {{"d", day}, {"c", code}, {"q", qty}, {"a", m(amount)}, {"r", m(ratio)}, {"g", group}});
    }
    const QDate day{2026, 3, 5};
};

// By product, CP000001 nets 3-1 = 2, 30-10 = 20 and commission 1.5-0.5 = 1, while CP000002 gives
// 4+5 = 9 and 16.2. The next day's row is left out, so the totals are 11, 36.2 and 1.
TEST_F(HistoryTest, SumsByProductAndByGroupWithCommission) {
    sell("CP000001", 3, "30", "0.05", 1, day);
    sell("CP000001", -1, "-10", "0.05", 2, day);  // a return nets out
    sell("CP000002", 4, "7.2", "0", 1, day);
    sell("CP000002", 5, "9", "0", QVariant(), day);  // a sales document: no group
    sell("CP000001", 9, "90", "0.05", 1, day.addDays(1));
    pos::PrepareTillGroups(db);

    data::ResultSet byProduct = pos::PosHistory(db, pos::HistoryGrouping::ByProduct, day);
    byProduct.sort(0);
    ASSERT_EQ(byProduct.rowCount(), 2);
    EXPECT_EQ(byProduct.text(0, u"TheName"), QStringLiteral("中性笔"));
    EXPECT_EQ(byProduct.integer(0, u"销售数量"), 9);
    EXPECT_EQ(byProduct.integer(1, u"销售数量"), 2);
    EXPECT_EQ(byProduct.money(1, u"销售金额"), m("20"));
    EXPECT_EQ(byProduct.money(1, u"导游折扣"), m("1"));
    const pos::HistoryTotals t = pos::PosHistoryTotals(byProduct);
    EXPECT_EQ(t.quantity, 11);
    EXPECT_EQ(t.amount, m("36.2"));
    EXPECT_EQ(t.commission, m("1"));

    // By group, group 1 has 3+4 = 7, 37.2 and 1.5, and group 2 has the return. The null-group row
    // is dropped, so the total is 37.2-10 = 27.2.
    data::ResultSet byGroup = pos::PosHistory(db, pos::HistoryGrouping::ByGroup, day);
    byGroup.sort(0);
    ASSERT_EQ(byGroup.rowCount(), 2);
    EXPECT_EQ(byGroup.text(0, 0), QStringLiteral("第1组"));
    EXPECT_EQ(byGroup.integer(0, 1), 7);
    EXPECT_EQ(byGroup.money(0, 2), m("37.2"));
    EXPECT_EQ(byGroup.money(0, 3), m("1.5"));
    EXPECT_EQ(pos::PosHistoryTotals(byGroup).amount, m("27.2"));

    // A day with no sales yields an empty result rather than a row of zeros.
    EXPECT_TRUE(pos::PosHistory(db, pos::HistoryGrouping::ByGroup, day.addDays(2)).isEmpty());
}

TEST_F(HistoryTest, PrintedSummaryLines) {
    sell("CP000001", 3, "30", "0.05", 1, day);
    pos::PrepareTillGroups(db);
    const data::ResultSet rows = pos::PosHistory(db, pos::HistoryGrouping::ByProduct, day);
    // "项目" is 4 wide, so %-12s pads it with 8 spaces and %5s adds 1 more before "数量". Commission
    // is 30 × 0.05 = 1.50, and amounts print with two decimals.
    const QStringList lines =
        pos::HistorySummaryLines(rows, day, "%-12s%5s%7s%7s", QDateTime(day, QTime(20, 1, 2)));
    const QStringList expected = {
        QStringLiteral("        销售汇总  "),
        QStringLiteral(" "),
        QStringLiteral("查询日期:2026-03-05"),
        QStringLiteral("项目         数量   金额   提成"),
        QStringLiteral("====================="),
        QStringLiteral("订书机          3  30.00   1.50"),
        QStringLiteral("---------------------"),
        QStringLiteral("合计: 3   30.00   1.50"),
        QStringLiteral("打印时间:2026-03-05 20:01:02"),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral(" "),
    };
    EXPECT_EQ(lines, expected);

    // Default settings name no printer, so the error quotes an empty printer name.
    pos::PrintSettings settings;
    try {
        pos::PrintHistorySummary(settings, rows, day);
        FAIL() << "a blank printer must be refused";
    } catch (const pos::TillError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("无法打开打印机: \"\", 请检查打印机是否联机正常!"));
    }
    settings.xpdyjset = pathIn("lp");
    pos::PrintHistorySummary(settings, rows, day);
    // The summary job joins its lines with a bare LF, unlike the CR LF of the receipt job.
    EXPECT_TRUE(readFile(pathIn("lp")).startsWith(pos::ToGbk(expected[0] + "\n \n")));
}

}  // namespace
