// ResultSetModel: model rules, number formats, red-without-sign, row colours and footers.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QItemSelectionModel>

#include "data/display_format.h"
#include "data/quick_filter.h"
#include "data/sql_error.h"
#include "widgets/grid_column.h"
#include "widgets/result_set_model.h"
#include "widgets/sample_rows.h"

using widgets::FooterKind;
using widgets::GridColumn;
using widgets::ResultSetModel;
using widgetstest::salesLines;
using widgetstest::yuan;

namespace {

// Five columns, one for each footer kind. The hidden 备注 column still counts as a model column:
// footers() returns five texts, with "(备注)" last.
std::vector<GridColumn> salesColumns() {
    return {
        {.field = "编号", .footer = FooterKind::Label},
        {.field = "名称", .title = "产品名称", .footer = FooterKind::Count},
        {.field = "数量", .footer = FooterKind::Sum, .redNegative = true},
        {.field = "金额",
         .format = widgets::kCurrencyFormat,
         .footer = FooterKind::Sum,
         .redNegative = true},
        {.field = "备注", .hidden = true, .footer = FooterKind::Text, .footerText = "(备注)"},
    };
}

// Reads the display text of one column over the rows the model currently shows. After a sort or
// filter, it lists the cells in the order the grid would show them.
QStringList column(const ResultSetModel& m, int c) {
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r) out << m.index(r, c).data().toString();
    return out;
}

// Gives one footer text per model column, hidden columns included, so the list lines up with the
// columns set by salesColumns().
QStringList footers(const ResultSetModel& m) {
    QStringList out;
    for (int c = 0; c < m.columnCount(); ++c) out << m.footerCell(c).text;
    return out;
}

}  // namespace

// In Fatal mode, the model tester checks every signal and index after each call and aborts at the
// first inconsistency. The calls below cover each way the rows can change: sort, filter,
// changeRows, row style, an empty column list, new rows and an empty result.
TEST(ResultSetModel, StaysConsistentThroughEveryChange) {
    ResultSetModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setColumns(salesColumns());
    model.setRows(salesLines());
    model.sort(2, Qt::DescendingOrder);
    model.setColumnFilter(1, "铅笔");
    model.changeRows([](data::ResultSet& rs) { data::QuickFilter(rs, "HB"); });
    model.clearColumnFilters();
    model.setRowStyle([](const data::ResultSet&, int) {
        return ResultSetModel::RowStyle{QColor(Qt::blue), QColor(Qt::yellow)};
    });
    model.setColumns({});
    model.setRows(salesLines());
    model.setRows(data::ResultSet());
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(ResultSetModel, ShowsFormatsAndNegativesInRedWithoutSign) {
    ResultSetModel model;
    model.setColumns(salesColumns());
    model.setRows(salesLines());
    // The return's quantity of -3 shows as "3", with its red colour carrying the sign. The null
    // amount in the last row shows as empty, and 0.0001 rounds to ￥0.00.
    EXPECT_EQ(column(model, 2), QStringList({"12", "3", "40", "5"}));
    EXPECT_EQ(column(model, 3), QStringList({"￥1,234.57", "￥7.50", "￥0.00", ""}));
    EXPECT_EQ(model.index(1, 3).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(model.index(1, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    // A positive cell returns no foreground at all, so the view's own colour applies.
    EXPECT_FALSE(model.index(0, 3).data(Qt::ForegroundRole).isValid());
    // A column's title is used as the header when set. Otherwise the field name is used.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "产品名称");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "数量");
}

// The row style paints the background and text of the whole row. The red of a negative cell in a
// redNegative column still overrides the style's text colour.
TEST(ResultSetModel, RowStyleColoursWholeRowsButRedNegativeWins) {
    ResultSetModel model;
    model.setColumns(salesColumns());
    model.setRows(salesLines());
    model.setRowStyle([](const data::ResultSet& rs, int row) {
        ResultSetModel::RowStyle style;
        if (rs.text(row, u"备注") == "退货") style = {QColor(Qt::darkGreen), QColor(Qt::yellow)};
        return style;
    });
    EXPECT_EQ(model.index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::yellow));
    EXPECT_EQ(model.index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::darkGreen));
    EXPECT_EQ(model.index(1, 3).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    // A default RowStyle, as returned for rows that are not 退货, sets no background role.
    EXPECT_FALSE(model.index(0, 0).data(Qt::BackgroundRole).isValid());
}

TEST(ResultSetModel, FootersSumExactlyAndFollowTheShownRows) {
    ResultSetModel model;
    model.setColumns(salesColumns());
    model.setRows(salesLines());
    // Label gives "合计：" and Count gives the 4 rows. The quantity sum is 12 - 3 + 40 + 5 = 54. The
    // amount sum is formatted like the cells, so 1227.0679 shows as ￥1,227.07.
    EXPECT_EQ(footers(model), QStringList({"合计：", "4", "54", "￥1,227.07", "(备注)"}));
    // 1234.5678 - 7.5 + 0.0001: exact to the ten-thousandth, which a double sum is not.
    EXPECT_EQ(model.columnSum(3), yuan("1227.0679"));

    // With only the return left, the footers follow the filter: Count 1, quantity sum -3 shown as
    // "3", and amount -7.50 shown as ￥7.50.
    model.setColumnFilter(1, "直尺");
    EXPECT_EQ(footers(model), QStringList({"合计：", "1", "3", "￥7.50", "(备注)"}));
    // The footer of a redNegative column turns red when its sum is negative. The Count column
    // never does.
    EXPECT_TRUE(model.footerCell(3).red);
    EXPECT_FALSE(model.footerCell(1).red);
}

// 100000 × 0.1 + 0.0003 must give exactly 10000.0003. With no format on the column, the footer
// shows the plain decimal with all four places.
TEST(ResultSetModel, MillionsOfSmallAmountsSumWithoutDrift) {
    data::ResultSet rs({"金额"}, {widgetstest::K::Money});
    for (int i = 0; i < 100000; ++i) rs.appendRow({QVariant::fromValue(yuan("0.1"))});
    rs.appendRow({QVariant::fromValue(yuan("0.0003"))});
    ResultSetModel model;
    model.setColumns({{.field = "金额", .footer = FooterKind::Sum}});
    model.setRows(std::move(rs));
    EXPECT_EQ(model.footerCell(0).text, "10000.0003");
}

struct FormatCase {
    const char* amount;
    const char* format;
    const char* shown;
};

class NumberFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormat, FormatsAsShown) {
    EXPECT_EQ(data::formatMoney(yuan(GetParam().amount), GetParam().format), GetParam().shown);
}

// "999.995" rounds up to "1,000.00", carrying into a new thousands group. "-0.001" rounds to zero
// and loses its minus sign. "#" places drop trailing zeros, and text after the pattern, such as 元,
// is kept as written.
INSTANTIATE_TEST_SUITE_P(Formats, NumberFormat,
                         ::testing::Values(FormatCase{"1234.5", "￥#,##0.00", "￥1,234.50"},
                                           FormatCase{"-1234567.891", "#,##0.00", "-1,234,567.89"},
                                           FormatCase{"999.995", "#,##0.00", "1,000.00"},
                                           FormatCase{"-0.001", "#,##0.00", "0.00"},
                                           FormatCase{"0", "￥#,##0.00", "￥0.00"},
                                           FormatCase{"1234.5", "0.00", "1234.50"},
                                           FormatCase{"1234567", "#,##0", "1,234,567"},
                                           FormatCase{"12.3456", "0.####", "12.3456"},
                                           FormatCase{"12.5", "0.0#元", "12.5元"}));

TEST(ResultSetModel, SortKeepsTheSelectedRecordSelected) {
    ResultSetModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(salesLines());
    QItemSelectionModel selection(&model);
    selection.setCurrentIndex(model.index(1, 0), QItemSelectionModel::SelectCurrent);  // 直尺
    // Ascending by 金额 compares signed values with the null first: null, -7.5, 0.0001, 1234.5678.
    model.sort(3);  // 金额 ascending, null first: 胶水, 直尺, ...
    EXPECT_EQ(column(model, 0), QStringList({"CP000004", "CP000002", "CP000003", "CP000001"}));
    // The current index follows the record through the sort, not the row number.
    EXPECT_EQ(selection.currentIndex().data().toString(), "CP000002");
    model.setColumnFilter(1, "铅笔");  // filter stays over the sorted rows
    EXPECT_EQ(column(model, 0), QStringList({"CP000003", "CP000001"}));
    // Sorting by 数量 descending puts 40 before 12 among the rows the filter left.
    model.sort(2, Qt::DescendingOrder);
    EXPECT_EQ(column(model, 0), QStringList({"CP000003", "CP000001"}));
    // A new query keeps the header's sort.
    model.clearColumnFilters();
    model.setRows(salesLines());
    // With the sort kept, the fresh rows come back ordered 40, 12, 5, -3.
    EXPECT_EQ(column(model, 0), QStringList({"CP000003", "CP000001", "CP000004", "CP000002"}));
}

// A field the rows lack makes setColumns throw a SqlError naming that field. The model keeps its
// earlier five columns untouched.
TEST(ResultSetModel, MissingFieldIsNamedAndNothingChanges) {
    ResultSetModel model;
    model.setRows(salesLines());
    try {
        model.setColumns({{.field = "编号"}, {.field = "单价"}});
        FAIL() << "no error";
    } catch (const data::SqlError& e) {
        EXPECT_TRUE(e.message().contains("单价"));
    }
    EXPECT_EQ(model.columnCount(), 5);
}

struct FilterCase {
    int column;
    const char* typed;
    QStringList codes;
};

class FilterRowText : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterRowText, KeepsTheMatchingRows) {
    ResultSetModel model;
    model.setColumns(salesColumns());
    model.setRows(salesLines());
    model.setColumnFilter(GetParam().column, GetParam().typed);
    EXPECT_EQ(column(model, 0), GetParam().codes);
}

// "hb" finds "HB", so plain text matches without regard to case. A number alone matches an equal
// value, and an operator such as >=, <> or <= compares values. "1,234.5678" still parses with its
// group separator. "￥1,234" does not parse, so it matches the shown "￥1,234.57". Blank input keeps
// every row, and a word no row has leaves none.
INSTANTIATE_TEST_SUITE_P(
    Conditions, FilterRowText,
    ::testing::Values(FilterCase{1, "铅笔", {"CP000001", "CP000003"}},
                      FilterCase{1, "hb", {"CP000001"}}, FilterCase{2, "40", {"CP000003"}},
                      FilterCase{2, ">=12", {"CP000001", "CP000003"}},
                      FilterCase{2, "<>40", {"CP000001", "CP000002", "CP000004"}},
                      FilterCase{2, "3", {"CP000002"}},  // a return shows 3: it filters as shown
                      // A red-negative column compares what it shows: 7.50 for the return.
                      FilterCase{3, "<=0.0001", {"CP000003"}},
                      FilterCase{3, ">7", {"CP000001", "CP000002"}},
                      FilterCase{3, "1,234.5678", {"CP000001"}},
                      FilterCase{3, "￥1,234", {"CP000001"}},  // no number: the shown text
                      FilterCase{1, "  ", {"CP000001", "CP000002", "CP000003", "CP000004"}},
                      FilterCase{1, "钢笔", {}}));
