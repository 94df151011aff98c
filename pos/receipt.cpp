// Receipt text and jobs.
#include "pos/receipt.h"

#include "data/sql_error.h"
#include "pos/gbk.h"
#include "pos/pos_printer.h"
#include "pos/till_arithmetic.h"
#include "pos/till_error.h"

namespace pos {

using data::Money;

namespace {

// When the charged text parses to zero, only the amount due is shown. The change is always printed
// without its sign: parsable text goes through abs, and unparsable text has a leading '-'
// stripped.
QString amountsLine(const ReceiptAmounts& a) {
    QString line = QStringLiteral("应收:") + a.dueText;
    const auto charged = Money::parse(a.chargedText);
    if (charged && charged->isZero()) return line;
    line += QStringLiteral("  实收:") + a.chargedText;
    if (!a.changeText.isEmpty()) {
        const auto change = Money::parse(a.changeText);
        QString changeText = change ? change->abs().toPlainString() : a.changeText;
        if (changeText.startsWith(u'-')) changeText.remove(0, 1);
        line += QStringLiteral("  找零:") + changeText;
    }
    return line;
}

// Each line ends in CRLF, including the last one.
QString joinedJob(const QStringList& lines) {
    QString text;
    for (const QString& l : lines) text += l + QStringLiteral("\r\n");
    return text;
}

}  // namespace

// The receipt is built through a Buffer-mode printer, so the text is the same as the lines a
// direct print would send, but nothing is printed. The order is: two header texts, document
// number, cashier and time, then the column rows, the totals, the amounts, two footer texts and
// three feed lines.
QStringList ReceiptLines(const PrintSettings& settings, const TwoxPosPrintMan& columns,
                         const PosLineSet& lines, const ReceiptInput& input) {
    TwoxPOSPrinter buffer(settings.xpdyjset, TwoxPOSPrinter::Buffer);
    buffer.BeginPrint();
    buffer.PrintLine(settings.T1);
    buffer.PrintLine(settings.T2);
    buffer.PrintLine(QStringLiteral("流水：") + input.docNo);
    buffer.PrintLine(QStringLiteral("收银:") + input.staffCode + u' ' +
                     input.printedAt.toString(QStringLiteral("yy-MM-dd hh:mm:ss")));
    buffer.PrintLine(QString(24, u'='));
    buffer.PrintLine(columns.HeaderLine());
    for (const PosLine& l : lines.lines()) buffer.PrintLine(columns.RowLine(l));
    buffer.PrintLine(QStringLiteral("[合计] 数量:") + QString::number(lines.totalQuantity()) +
                     QStringLiteral("  金额:") + GroupedMoneyText(lines.totalAmount()));
    buffer.PrintLine(QString(24, u'-'));
    buffer.PrintLine(amountsLine(input.amounts));
    buffer.PrintLine(QString());
    buffer.PrintLine(settings.zj1);
    buffer.PrintLine(settings.zj2);
    buffer.FeedLines(3);
    buffer.EndPrint();
    return buffer.lines();
}

QStringList ReceiptPreview(const PrintSettings& settings, const TwoxPosPrintMan& columns,
                           const PosLineSet& lines, const ReceiptInput& input) {
    // With no lines, one fixed sample line (3 at 2 yuan, 6 yuan in all) stands in, so the designer
    // can see a layout.
    PosLineSet sample;
    if (lines.isEmpty()) {
        PosLine l;
        l.code = QStringLiteral("CP000000");
        l.barcode = QStringLiteral("6900000000000");
        l.name = QStringLiteral("样品 中性笔");
        l.unit = QStringLiteral("支");
        l.price = l.discountedPrice = Money::fromYuan(2);
        l.quantity = 3;
        l.amount = Money::fromYuan(6);
        sample.lines().push_back(l);
    }
    const PosLineSet& shown = lines.isEmpty() ? sample : lines;
    // The preview ignores the caller's amounts and shows the total as both due and charged, with a
    // change of 0.
    ReceiptInput in = input;
    in.amounts.dueText = shown.totalAmount().abs().toString(2);
    in.amounts.chargedText = in.amounts.dueText;
    in.amounts.changeText = QStringLiteral("0");
    try {
        return ReceiptLines(settings, columns, shown, in);
    } catch (const data::SqlError& e) {
        return {e.message()};
    }
}

// Gives the same bytes that PrintReceipt sends: the CRLF-joined lines in GBK plus the single LF
// that PrintLine appends.
QByteArray ReceiptJob(const QStringList& lines) {
    return ToGbk(joinedJob(lines)) + '\n';
}

void PrintReceipt(const PrintSettings& settings, const QStringList& lines) {
    if (settings.xpdyjset.trimmed().isEmpty()) throw TillError(ChoosePrinterText);
    TwoxPOSPrinter printer(settings.xpdyjset, TwoxPOSPrinter::Direct);
    printer.BeginPrint();
    // The whole receipt goes out as one PrintLine, so the printer gets a single write.
    printer.PrintLine(joinedJob(lines));
    printer.EndPrint();
}

// Rebuilds a saved till sale from xf, left-joined to spinfo so that deleted products still load
// with empty names. The remark of the first row must be "pos结算", or the sale is refused.
SavedSale LoadSavedSale(data::Database& db, const QString& docNo) {
    const data::ResultSet rs = db.query(
        QStringLiteral("select x.chanpinbianhao, x.xiaoshoudanjia, x.xiaoshoushuliang, "
                       "x.xiaojijine, x.AvgPrice, "
                       "x.posDiscount, x.riqi, x.kehubianhao, x.zhiyuanbianhao, x.beizhu, "
                       "x.posGroupID, x.bdss, "
                       "s.tiaoxingma, s.mingcheng, s.xinghao, s.guige, s.jiliangdanwei, s.pinyin "
                       "from xf as x left join spinfo as s on x.chanpinbianhao = s.bianhao "
                       "where x.luishuihao = :no"),
        {{"no", docNo.trimmed()}});
    if (rs.isEmpty()) throw data::SqlError(QStringLiteral("没有流水号为 %1 的销售").arg(docNo));
    if (rs.text(0, u"beizhu") != QStringLiteral("pos结算"))
        throw data::SqlError(QStringLiteral("%1 不是收银台的销售").arg(docNo));
    SavedSale sale;
    for (int r = 0; r < rs.rowCount(); ++r) {
        PosLine l;
        l.code = rs.text(r, u"chanpinbianhao");
        l.barcode = rs.text(r, u"tiaoxingma");
        l.name = rs.text(r, u"mingcheng");
        l.model = rs.text(r, u"xinghao");
        l.size = rs.text(r, u"guige");
        l.unit = rs.text(r, u"jiliangdanwei");
        l.pinyin = rs.text(r, u"pinyin");
        // No discount is stored per row, so both prices take the saved selling price and the
        // discount stays zero.
        l.price = l.discountedPrice = rs.money(r, u"xiaoshoudanjia");
        l.quantity = rs.integer(r, u"xiaoshoushuliang");
        l.amount = rs.money(r, u"xiaojijine");
        if (!rs.isNull(r, u"AvgPrice")) l.avgPrice = rs.money(r, u"AvgPrice");
        l.posDiscount = rs.money(r, u"posDiscount");
        l.date = rs.date(r, u"riqi");
        l.docNo = docNo.trimmed();
        l.customerCode = rs.text(r, u"kehubianhao");
        l.staffCode = rs.text(r, u"zhiyuanbianhao");
        l.remark = rs.text(r, u"beizhu");
        if (!rs.isNull(r, u"posGroupID")) l.groupId = rs.integer(r, u"posGroupID");
        sale.lines.lines().push_back(std::move(l));
    }
    sale.input.docNo = docNo.trimmed();
    sale.input.staffCode = rs.text(0, u"zhiyuanbianhao");
    // The amount due is the absolute value of the total, so a return sale prints a positive
    // amount. The charged text is read from the first row's bdss.
    sale.input.amounts.dueText = sale.lines.totalAmount().abs().toString(2);
    sale.input.amounts.chargedText = rs.money(0, u"bdss").toPlainString();
    return sale;
}

namespace {

// Loads the sale, sets its print time, and lays it out with the columns the database gives,
// through the same ReceiptLines path as a new sale.
QStringList reprintLines(data::Database& db, const PrintSettings& settings, const QString& docNo,
                         const QDateTime& printedAt) {
    SavedSale sale = LoadSavedSale(db, docNo);
    sale.input.printedAt = printedAt;
    ReceiptColumns columns;
    return ReceiptLines(settings, columns.get(db), sale.lines, sale.input);
}

}  // namespace

// Settings come from the shop folder at each call, so a changed printer setting applies at once.
void ReprintReceipt(data::Database& db, const QString& shopFolder, const QString& docNo) {
    const PrintSettings settings = LoadPrintSettings(shopFolder);
    PrintReceipt(settings, reprintLines(db, settings, docNo, QDateTime::currentDateTime()));
}

// Without a UserUnit row, the company fields are empty strings and the number and payee are still
// filled.
QList<std::pair<QString, QString>> InvoiceVariables(data::Database& db, const QString& docNo,
                                                    const QString& payee) {
    const data::ResultSet unit = db.query(QStringLiteral("SELECT * FROM UserUnit"));
    const auto field = [&](QStringView column) {
        return unit.isEmpty() ? QString() : unit.text(0, column);
    };
    return {{QStringLiteral("SeriesNumber"), docNo},
            {QStringLiteral("Payee"), payee},
            {QStringLiteral("CompanyName"), field(u"userunitname")},
            {QStringLiteral("Address"), field(u"Address")},
            {QStringLiteral("Phone"), field(u"Phone")},
            {QStringLiteral("Contact"), field(u"Contact")}};
}

// Builds the same receipt as ReprintReceipt, but returns its bytes with the given print time
// instead of printing them.
QByteArray ReprintJob(data::Database& db, const QString& shopFolder, const QString& docNo,
                      const QDateTime& printedAt) {
    return ReceiptJob(reprintLines(db, LoadPrintSettings(shopFolder), docNo, printedAt));
}

}  // namespace pos
