// BarChart: what it draws from the bound rows and how it follows them.
#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QValueAxis>

#include "widgets/bar_chart.h"
#include "widgets/data_grid.h"
#include "widgets/sample_rows.h"
#include "widgets/typing.h"

using widgets::BarChart;
using widgetstest::salesLines;

// Labels come from the 名称 column and values from 数量, one bar per row in grid order, negatives
// included.
TEST(BarChart, DrawsOneRedBarPerRowWithValueLabelsHiddenScaleAndLegendBelow) {
    widgets::DataGrid grid;
    grid.setRows(salesLines());
    BarChart chart;
    chart.setTitle("产品销售前10名示意图");
    chart.bind(grid.model(), "名称", "数量");
    EXPECT_EQ(chart.title(), "产品销售前10名示意图");
    EXPECT_EQ(chart.labels(), QStringList({"铅笔 HB", "直尺", "铅笔 2B", "胶水"}));
    EXPECT_EQ(chart.values(), QList<qreal>({12, -3, 40, 5}));

    // One bar series is drawn, red with value labels. Vertical axes are hidden, the horizontal
    // axis line is hidden, and the legend sits below.
    const auto series = chart.chart()->series();
    ASSERT_EQ(series.size(), 1);
    auto* bars = qobject_cast<QBarSeries*>(series.first());
    ASSERT_NE(bars, nullptr);
    EXPECT_TRUE(bars->isLabelsVisible());
    EXPECT_EQ(bars->barSets().first()->color(), QColor(Qt::red));
    for (QAbstractAxis* axis : chart.chart()->axes(Qt::Vertical)) EXPECT_FALSE(axis->isVisible());
    for (QAbstractAxis* axis : chart.chart()->axes(Qt::Horizontal))
        EXPECT_FALSE(axis->isLineVisible());
    EXPECT_TRUE(chart.chart()->legend()->isVisible());
    EXPECT_EQ(chart.chart()->legend()->alignment(), Qt::AlignBottom);
}

TEST(BarChart, FollowsTheRowsItIsBoundTo) {
    widgets::DataGrid grid;
    grid.setRows(salesLines());
    BarChart chart;
    chart.bind(grid.model(), "名称", "金额");
    chart.show();
    // The null amount in the last row is drawn as 0, and Money values become qreal.
    EXPECT_EQ(chart.values(), QList<qreal>({1234.5678, -7.5, 0.0001, 0}));

    // The chart follows the grid's model, so the quick filter, the sort and the column filter each
    // change its labels at once.
    grid.quickFilter("铅笔");
    EXPECT_EQ(chart.labels(), QStringList({"铅笔 HB", "铅笔 2B"}));
    // Column 3 is 金额, so ascending order puts 0.0001 before 1234.5678.
    grid.view()->sortByColumn(3, Qt::AscendingOrder);
    EXPECT_EQ(chart.labels(), QStringList({"铅笔 2B", "铅笔 HB"}));
    // The column filter narrows the quick-filter result further.
    grid.setColumnFilter(1, "HB");
    EXPECT_EQ(chart.labels(), QStringList({"铅笔 HB"}));

    // Out of sight it catches up when shown again.
    chart.hide();
    grid.setFilterRowVisible(false);
    // The replacement rows have the same columns but no rows at all.
    grid.setRows(
        data::ResultSet(salesLines().columnNames(),
                        {widgetstest::K::Text, widgetstest::K::Text, widgetstest::K::Integer,
                         widgetstest::K::Money, widgetstest::K::Text}));
    chart.show();
    EXPECT_TRUE(chart.labels().isEmpty());

    // After unbind, changes to the grid no longer reach the chart, so its labels stay empty even
    // with the rows back.
    chart.unbind();
    grid.setRows(salesLines());
    EXPECT_TRUE(chart.labels().isEmpty());
}

TEST(BarChart, FieldsMissingFromTheRowsDrawNothing) {
    widgets::DataGrid grid;
    grid.setRows(salesLines());
    BarChart chart;
    // A field name that is not a column gives no values and no series, and raises no error.
    chart.bind(grid.model(), "客户名称", "数量");
    EXPECT_TRUE(chart.values().isEmpty());
    EXPECT_TRUE(chart.chart()->series().isEmpty());
}
