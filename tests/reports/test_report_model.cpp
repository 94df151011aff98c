// The report model: template files read and written, objects found by name, variables, errors.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "reports/engine/report.h"

namespace {

using namespace reports;

// Builds a new template on each call, so the round-trip test can compare a loaded copy against a
// second, independently built value instead of against the object it saved.
ReportTemplate sampleTemplate() {
    ReportTemplate t;
    t.name = QStringLiteral("客户资料");
    t.page.size = QStringLiteral("A5");
    t.page.landscape = true;
    // Called after both the named size and landscape are set, so whatever page dimensions it
    // derives sees both settings.
    t.page.applyNamedSize();
    t.page.marginLeft = 11.5;
    t.variables.push_back({QStringLiteral("单据号"), QStringLiteral("(无)")});
    // The reference is used only until the rule is pushed, before any later ensureBand call.
    Band& title = t.ensureBand(BandKind::Title);
    title.height = 20;
    ReportObject memo;
    memo.name = QStringLiteral("Memo16");
    memo.text = QStringLiteral("公司名称");
    memo.note = QStringLiteral("公司名称");
    memo.font = {QString(), 14, true};
    memo.align = Align::Center;
    memo.width = 180;
    memo.height = 8;
    title.objects.push_back(memo);
    // The rule is given no name, so the template holds an unnamed object; the lookup test relies
    // on an empty name still finding nothing.
    ReportObject rule;
    rule.type = ReportObject::Type::Line;
    rule.y = 19;
    rule.width = 180;
    rule.lineWidth = 0.4;
    title.objects.push_back(rule);
    t.ensureBand(BandKind::Detail).gridLines = true;
    t.ensureBand(BandKind::ColumnHeader);
    ReportColumn amount;
    amount.title = QStringLiteral("金额");
    amount.field = QStringLiteral("小计金额");
    amount.width = 30;
    amount.format = QStringLiteral("￥#,##0.00");
    amount.showUnsigned = true;
    amount.total = TotalKind::Sum;
    amount.totalFormat = QStringLiteral("#,##0.00");
    ReportColumn label;
    label.title = QStringLiteral("名称");
    label.field = QStringLiteral("商品名称");
    label.total = TotalKind::Text;
    label.totalText = QStringLiteral("合计：");
    // Label is built after amount but placed first; the vector order is what gets saved and
    // compared.
    t.columns = {label, amount};
    return t;
}

TEST(ReportModel, SaveThenLoad_GivesTheSameTemplate) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kh_list.rmf"));
    Report out;
    // Giving the path here lets save() run without arguments.
    out.setTemplate(sampleTemplate(), path);
    ASSERT_TRUE(out.save()) << out.errorText().toStdString();

    Report in;
    ASSERT_TRUE(in.load(path)) << in.errorText().toStdString();
    // Passes only if the template's equality covers everything set above: page, variables, band
    // objects and the column details.
    EXPECT_EQ(in.design(), sampleTemplate());
    EXPECT_EQ(in.design().bands.front().kind, BandKind::Title);  // print order kept
    EXPECT_TRUE(in.errorText().isEmpty());
}

TEST(ReportModel, FindObject_ByNameWithoutRegardToCase) {
    Report r;
    r.setTemplate(sampleTemplate());
    ReportObject* memo = r.findObject(QStringLiteral("memo16"));
    ASSERT_NE(memo, nullptr);
    // The pointer reaches into the report's own design, not into a copy, because the change shows
    // through design() below.
    memo->setText(QStringLiteral("砚台文具"));
    EXPECT_EQ(r.design().findObject(QStringLiteral("Memo16"))->text, QStringLiteral("砚台文具"));
    EXPECT_EQ(r.findObject(QStringLiteral("Memo99")), nullptr);
    EXPECT_EQ(r.findObject(QString()), nullptr);  // unnamed lines are not addressable
}

// The lookup order is: a value set on the report, then the template's default, then built-ins such
// as ReportTitle.
TEST(ReportModel, Variables_SetValueThenTemplateValueThenBuiltIns) {
    Report r;
    r.setTemplate(sampleTemplate());
    EXPECT_EQ(r.variable(QStringLiteral("单据号")), QStringLiteral("(无)"));
    r.setVariable(QStringLiteral("单据号"), QStringLiteral("SF240305000001"));
    EXPECT_EQ(r.variable(QStringLiteral("单据号")), QStringLiteral("SF240305000001"));
    EXPECT_EQ(r.variable(QStringLiteral("ReportTitle")), QStringLiteral("客户资料"));
    r.setName(QStringLiteral("客户资料表"));
    // The built-in follows the current name after setName, and it is matched without regard to
    // case.
    EXPECT_EQ(r.variable(QStringLiteral("reporttitle")), QStringLiteral("客户资料表"));
    // lookup gives an empty optional for an unknown name, so a missing variable is told apart from
    // one set to an empty string.
    EXPECT_FALSE(r.lookup(QStringLiteral("没有这个变量")).has_value());
}

TEST(ReportModel, VariableValues_PrintAsWrittenAndAreNeverEvaluated) {
    Report r;
    ReportTemplate t = sampleTemplate();
    t.findObject(QStringLiteral("Memo16"))->text = QStringLiteral("客户：[客户名称]，第[Page]页");
    r.setTemplate(t);
    // Quotes, brackets and expression-like text come out exactly as given.
    r.setVariable(QStringLiteral("客户名称"), QStringLiteral("O'Brien [Page] 1+1"));
    ASSERT_TRUE(r.prepare());
    EXPECT_TRUE(
        r.prepared().pages[0].texts().contains(QStringLiteral("客户：O'Brien [Page] 1+1，第1页")));
}

TEST(ReportModel, MissingTemplate_LoadFailsWithMessageNamingTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("xfgl.rmf"));
    Report r;
    EXPECT_FALSE(r.load(path));
    EXPECT_FALSE(r.isLoaded());
    EXPECT_TRUE(r.errorText().contains(QStringLiteral("找不到报表模板文件")));
    EXPECT_TRUE(r.errorText().contains(QStringLiteral("xfgl.rmf")));
    // Going on as if it had loaded does not fail: nothing to find, nothing to print.
    r.setName(QStringLiteral("客户消费列表"));
    EXPECT_EQ(r.findObject(QStringLiteral("Memo16")), nullptr);
    EXPECT_FALSE(r.prepare());
    EXPECT_FALSE(r.exportPdf(dir.filePath(QStringLiteral("out.pdf"))));
    EXPECT_TRUE(r.errorText().contains(QStringLiteral("xfgl.rmf")));
}

TEST(ReportModel, DamagedTemplate_LoadFailsWithReason) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kucun.rmf"));
    // Three damaged cases: JSON cut off mid-array, a different format tag, and a band kind the
    // reader does not know.
    for (const QByteArray& text : {QByteArray("{\"format\": \"inkstone-report\", \"bands\": ["),
                                   QByteArray("{\"format\": \"something else\"}"),
                                   QByteArray("{\"format\": \"inkstone-report\", \"bands\": "
                                              "[{\"kind\": \"sidebar\"}]}")}) {
        // Each pass rewrites the same path; opening WriteOnly truncates what the previous pass
        // left.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        // A fresh Report for each pass, so an error from one text cannot satisfy the next check.
        Report r;
        EXPECT_FALSE(r.load(path)) << text.constData();
        EXPECT_TRUE(r.errorText().contains(QStringLiteral("无法读取"))) << text.constData();
    }
}

}  // namespace
