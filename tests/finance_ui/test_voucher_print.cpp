// The voucher as printed: its fields on the page and the memo broken every 39 characters, read
// back from a PDF.
#include <QProcess>

#include "finance/ui/voucher_print.h"
#include "finance_ui_fixture.h"

namespace {

class VoucherPrintTest : public financeuitest::FinanceUiTest {
  protected:
    // 80 characters, Chinese and Latin mixed.
    static QString memo() {
        QString out;
        while (out.size() < 80) out += QStringLiteral("三月店面房租ab");
        return out.left(80);
    }
    finance::Voucher voucher() {
        return finance::MakeVoucher("公司支出", "翰墨文具店", QDate(2024, 3, 5), "sz240305000001",
                                    "王强", "房租", *data::Money::parse(u"3000"), memo());
    }
};

// The text of a PDF as pdftotext reads it, one line per printed line.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForStarted()) {
        ADD_FAILURE() << "pdftotext could not be started (install poppler-utils)";
        return {};
    }
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST_F(VoucherPrintTest, PageCarriesEveryFieldAndTheMemoInLinesOf39) {
    finance::ui::Tpri_in_out_frm print(home, voucher());
    reports::Report& report = print.report().report();
    ASSERT_TRUE(report.isLoaded()) << report.errorText().toStdString();
    ASSERT_TRUE(report.prepare());
    ASSERT_EQ(report.pageCount(), 1);
    const QStringList texts = report.prepared().pages.front().texts();
    for (const QString& expected :
         {QStringLiteral("公司支出"), QStringLiteral("翰墨文具店"), QStringLiteral("2024-03-05"),
          QStringLiteral("sz240305000001"), QStringLiteral("王强"), QStringLiteral("房租"),
          QStringLiteral("￥3,000.00"), QStringLiteral("叁仟零佰零拾零元零角零分"),
          QStringLiteral("收入项目："), QStringLiteral("金  额")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    EXPECT_TRUE(
        texts.contains(memo().left(39) + u'\n' + memo().mid(39, 39) + u'\n' + memo().right(2)));
}

TEST_F(VoucherPrintTest, PdfReadsBackWithTheMemoBrokenWhereItShould) {
    finance::ui::Tpri_in_out_frm print(home, voucher());
    const QString pdf = pathIn("voucher.pdf");
    ASSERT_TRUE(print.report().report().exportPdf(pdf)) << print.report().errorText().toStdString();
    QStringList lines;
    for (QString line : pdfText(pdf).split(u'\n')) {
        line.remove(u' ');  // pdftotext spaces out Chinese text
        if (!line.isEmpty()) lines << line;
    }
    const QString text = lines.join(u'\n');
    EXPECT_TRUE(text.contains("公司支出")) << text.toStdString();
    EXPECT_TRUE(text.contains("叁仟零佰零拾零元零角零分"));
    EXPECT_TRUE(text.contains("sz240305000001"));
    // Each memo line ends a printed line of its own, in order.
    const QString parts[] = {memo().left(39), memo().mid(39, 39), memo().right(2)};
    int at = -1;
    for (const QString& part : parts) {
        int found = -1;
        for (int i = at + 1; i < lines.size() && found < 0; ++i)
            if (lines[i].endsWith(part)) found = i;
        EXPECT_GT(found, at) << part.toStdString() << "\n" << text.toStdString();
        at = found;
    }
}
