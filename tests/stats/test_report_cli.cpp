// inkstone-cli report on the hand-worked shop: CSV of every report, a PDF, and the errors.
#include <QProcess>

#include "stats_fixture.h"
#include "support/cli_run.h"

namespace statstest {

namespace {

using testsupport::cli;

// One run of the report command: the arguments after "report", the exact header line expected, and
// the data rows expected after it.
struct CliCase {
    std::vector<const char*> args;
    const char* header;
    std::vector<const char*> rows;  // in order when `ordered`, else in any order
    // False compares the rows as a set: both lists are sorted before comparing, so a report may
    // emit rows in any order.
    bool ordered = false;
};

// Each CliCase runs against the shop rows the StatsTest fixture puts in its database.
class ReportCli : public StatsTest, public ::testing::WithParamInterface<CliCase> {};

}  // namespace

// Builds "report <case args> --db <path>", needs exit code 0, and prints stderr when that fails,
// then checks the CSV on stdout line by line.
TEST_P(ReportCli, WritesTheReportAsCsvWithAHeaderRow) {
    QStringList args = {"report"};
    for (const char* a : GetParam().args) args << QString::fromUtf8(a);
    args << "--db" << db.path();
    const testsupport::CliRun run = cli(args);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // Lines end in "\r\n", so the last row's terminator leaves an empty string after the split;
    // requiring and removing it proves the final row is terminated too.
    QStringList lines = run.out.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.takeLast(), "");
    // Makes sure a header exists before takeFirst, which on an empty list would be undefined.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.takeFirst(), QString::fromUtf8(GetParam().header));
    QStringList expected;
    for (const char* r : GetParam().rows) expected << QString::fromUtf8(r);
    // For unordered cases both sides are sorted as strings, so only the set of rows counts.
    if (!GetParam().ordered) {
        lines.sort();
        expected.sort();
    }
    EXPECT_EQ(lines, expected);
}

// Returns are stored negative, so net figures are sums. For example, 中性笔 has 10 bought and −3
// returned, giving 7, and 10 sold and −2 returned, giving 8. The two ordered cases pin their row
// order: net quantity 8, 3, 1, and months 3 then 4. Their March totals 60 and 32 equal the
// category rows added up: 27+33 and 15+17.
INSTANTIATE_TEST_SUITE_P(
    EveryReport, ReportCli,
    ::testing::Values(
        CliCase{{"business-summary"},
                "产品名称,公司实际进货,公司进货数量,公司退货数量,客户实际消费,客户消费数量,"
                "客户退货数量,结余库存",
                {"中性笔,7,10,-3,8,10,-2,20", "笔记本,4,4,0,3,3,0,5", "复印服务,0,0,0,1,1,0,0"}},
        CliCase{{"business-summary", "--top10", "--from", "2024-04-01", "--to", "2024-04-30"},
                "产品名称,公司实际进货,公司进货数量,公司退货数量,客户实际消费,客户消费数量,"
                "客户退货数量,结余库存",
                {"中性笔,0,0,0,2,2,0,20"}},
        CliCase{{"product-sales"},
                "编号,产品名称,条形码,型号,规格,描述,销售数量,销售金额",
                {"P1,中性笔,6901,G-1,0.5mm,黑色,10,47", "P2,笔记本,6902,B5,60页,软抄,3,30",
                 "P3,复印服务,6903,,,,1,3"}},
        CliCase{{"customer-sales", "--from", "2024-03-01", "--to", "2024-03-15"},
                "客户名称,销售数量,单据实际销售金额",
                {"张三,10,40", "李四,4,25"}},
        CliCase{{"staff-sales"}, "职员姓名,销售数量,单据实际销售金额", {"王五,8,40", "赵六,6,37"}},
        CliCase{{"customer-returns"}, "客户名称,退货数量,退货金额", {"张三,-2,-8"}},
        CliCase{
            {"customer-sales-detail", "--code", "K1", "--from", "2024-03-01", "--to", "2024-03-15"},
            "日期,产品名称,数量,单价,金额",
            {"2024-03-02,中性笔,5,4,20", "2024-03-02,笔记本,2,10,20", "2024-03-02,复印服务,1,3,3"}},
        CliCase{{"product-sales-detail", "--code", "P1"},
                "销售日期,销售数量,销售金额",
                {"2024-03-02,5,20", "2024-03-15,3,15", "2024-04-01,2,12"}},
        CliCase{
            {"staff-sales-detail", "--code", "Z2"},
            "销售日期,产品名称,销售数量,单价,金额",
            {"2024-03-15,中性笔,3,5,15", "2024-03-15,笔记本,1,10,10", "2024-04-01,中性笔,2,6,12"}},
        CliCase{{"customer-returns-detail", "--code", "K1"},
                "日期,产品名称,数量,单价,金额",
                {"2024-03-20,中性笔,-2,4,-8"}},
        CliCase{{"sales-lines", "--from", "2024-04-01", "--to", "2024-04-30"},
                "流水号,客户名称,产品名称,日期,价格,数量,经办职员",
                {"SF3,张三,中性笔,2024-04-01,6,2,赵六"}},
        CliCase{{"return-lines"},
                "流水号,客户名称,产品名称,日期,价格,数量,总金额,经办职员",
                {"TH1,张三,中性笔,2024-03-20,4,-2,-8,王五"}},
        CliCase{{"product-net-sales", "--top10"},
                "编号,产品名称,条形码,型号,规格,描述,实际销售数量,销售数量,退货数量",
                {"P1,中性笔,6901,G-1,0.5mm,黑色,8,10,-2", "P2,笔记本,6902,B5,60页,软抄,3,3,0",
                 "P3,复印服务,6903,,,,1,1,0"},
                true},
        CliCase{{"customer-net-sales"},
                "客户名称,实际销售数量,销售数量,退货数量",
                {"张三,8,10,-2", "李四,4,4,0"}},
        CliCase{
            {"gross-profit", "--from", "2024-03-01", "--to", "2024-03-31", "--group", "category"},
            "产品类别,销售额,毛利",
            {"笔,27,15", "文具,33,17"}},
        CliCase{{"gross-profit", "--year", "2024"},
                "月度,销售额,毛利",
                {"3 月,60,32", "4 月,12,8"},
                true}));

// Writes the summary as a PDF with --format pdf and --out, then reads it back with pdftotext; "-"
// sends the text to stdout, and -layout keeps lines together so the range caption can be matched
// whole.
TEST_F(StatsTest, ReportCli_PrintsThroughTheScreensTemplateToPdf) {
    const QString pdf = pathIn("summary.pdf");
    const testsupport::CliRun run =
        cli({"report", "business-summary", "--db", db.path(), "--from", "2024-03-01", "--to",
             "2024-03-15", "--format", "pdf", "--out", pdf});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // Success alone is not enough: the PDF run must also print nothing on stderr.
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("营业汇总")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("(从2024-03-01到2024-03-15)")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("中性笔")) << printed.toStdString();
}

// Each bad call must fail with a non-zero code, print exactly one line on stderr containing the
// expected phrase, and print nothing on stdout.
TEST_F(StatsTest, ReportCli_ErrorsPrintOneLineAndFail) {
    const std::vector<std::pair<QStringList, const char*>> cases = {
        {{"report", "no-such-report"}, "unknown report"},
        {{"report", "staff-sales", "--from", "2024-02-30", "--to", "2024-03-01"}, "not a date"},
        {{"report", "staff-sales", "--from", "2024-03-02", "--to", "2024-03-01"}, "before"},
        {{"report", "staff-sales", "--from", "2024-03-02"}, "go together"},
        {{"report", "product-sales-detail"}, "needs --code"},
    };
    for (const auto& [args, text] : cases) {
        // --db is always given, so the failure comes from the report arguments and not from a
        // missing database.
        const testsupport::CliRun run = cli(args + QStringList{"--db", db.path()});
        EXPECT_NE(run.code, 0) << text;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(text))) << run.err.toStdString();
        // Exactly one newline means the whole error is one line, with no usage text or trace after
        // it.
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // --list needs no database: it prints one "name<TAB>title" line per report.
    const testsupport::CliRun list = cli({"report", "--list"});
    EXPECT_EQ(list.code, 0);
    EXPECT_TRUE(list.out.contains("gross-profit\t毛利统计"));
}

}  // namespace statstest
