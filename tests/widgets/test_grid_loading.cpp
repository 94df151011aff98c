// DataGrid::loadRows: a long list shows its first rows at once and the rest when a worker has
// read them; what a person does meanwhile carries over, or waits for the whole list.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

#include "support/screen_driver.h"
#include "support/test_db.h"
#include "widgets/data_grid.h"

using widgets::DataGrid;
using widgets::FooterKind;

namespace {

// Matches the 5000 rows that SetUp's recursive insert creates; row counts and sums below are
// checked against it.
constexpr int kRows = 5000;
const QString kList = QStringLiteral("select code, qty, amount from n");

class GridLoadingTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        // i runs from 1 to 5000. code is C followed by i padded to five digits, qty is i mod 7,
        // and amount is i × 0.25. For example, i = 151 gives C00151, qty 4 and amount 37.75.
        db.execNative(
            "create table n (code text, qty integer, amount money);"
            "with recursive k(i) as (select 1 union all select i + 1 from k where i < 5000) "
            "insert into n select printf('C%05d', i), i % 7, i * 0.25 from k");
        // The footers are a label, a row count and a sum, so a loaded grid shows the label, "5000"
        // and the total amount.
        grid.setColumns(
            {{.field = "code", .footer = FooterKind::Label},
             {.field = "qty", .footer = FooterKind::Count},
             {.field = "amount", .format = widgets::kAmountFormat, .footer = FooterKind::Sum}});
        grid.resize(600, 400);
        grid.show();
    }

    // Waits for the worker's rows; false when they did not come.
    bool waitForLoaded(QSignalSpy& loaded) { return !loaded.isEmpty() || loaded.wait(20000); }

    DataGrid grid;
};

TEST_F(GridLoadingTest, LongListShowsItsFirstRowsAtOnceThenEveryRowAsTheDatabaseHasIt) {
    QSignalSpy loaded(&grid, &DataGrid::rowsLoaded);
    grid.loadRows(db, kList);
    EXPECT_TRUE(grid.isLoading());
    // Before the worker finishes, only kFirstRows rows are shown, and the count and sum footers
    // show a placeholder instead of a partial figure.
    EXPECT_EQ(grid.shownRowCount(), DataGrid::kFirstRows);
    EXPECT_EQ(grid.footerTexts(), QStringList({"合计：", "读取中…", "读取中…"}));

    ASSERT_TRUE(waitForLoaded(loaded));
    EXPECT_FALSE(grid.isLoading());
    const data::ResultSet expected = db.query(kList);
    ASSERT_EQ(grid.shownRowCount(), kRows);
    // A cell-by-cell comparison with a direct query checks that the worker's rows arrive complete
    // and in the database's order.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < 3; ++c) ASSERT_EQ(grid.rows().value(r, c), expected.value(r, c));
    // 0.25 × (1 + … + 5000)
    EXPECT_EQ(grid.footerTexts(), QStringList({"合计：", "5000", "3,125,625.00"}));
}

TEST_F(GridLoadingTest, ShortListIsShownWholeWithoutAWorker) {
    QSignalSpy loaded(&grid, &DataGrid::rowsLoaded);
    // The where clause leaves i = 3, 10, …, 94, which is fourteen rows; rowsLoaded has already
    // fired once by the time loadRows returns.
    grid.loadRows(db, kList + " where qty = :q and code < 'C00100'", {{"q", 3}});
    EXPECT_FALSE(grid.isLoading());
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(grid.shownRowCount(), 14);
    EXPECT_EQ(grid.footerTexts().value(1), "14");
}

TEST_F(GridLoadingTest, PlaceSortAndFilterRowCarryOverToTheWholeList) {
    QSignalSpy loaded(&grid, &DataGrid::rowsLoaded);
    grid.loadRows(db, kList);
    // Row 150 is set while loading; it is the 151st row, so it holds C00151 once the whole list is
    // in.
    grid.setCurrentRow(150);
    ASSERT_TRUE(waitForLoaded(loaded));
    EXPECT_EQ(grid.currentRow(), 150);
    EXPECT_EQ(grid.rows().text(grid.currentRow(), 0), "C00151");

    loaded.clear();
    grid.loadRows(db, kList);
    grid.view()->sortByColumn(2, Qt::DescendingOrder);
    // The sort on amount and the filter on qty are set while the worker reads. qty 6 means i = 6,
    // 13, …, 4997, which is (4997 − 6) / 7 + 1 = 714 rows, and the largest amount, at i = 4997, is
    // first.
    grid.setColumnFilter(1, "6");
    ASSERT_TRUE(waitForLoaded(loaded));
    ASSERT_EQ(grid.shownRowCount(), 714);  // 6, 13, … 4997
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), "C04997");
    EXPECT_EQ(grid.currentRow(), grid.model()->resultRow(0));
}

TEST_F(GridLoadingTest, QuickSearchPrintAndExportWaitForTheWholeList) {
    grid.loadRows(db, kList);
    // isLoading is false right after quickFilter, so the search waited for all rows; C04900 to
    // C04999 are 100 rows.
    grid.quickFilter("C049");  // C04900 … C04999
    EXPECT_FALSE(grid.isLoading());
    EXPECT_EQ(grid.shownRowCount(), 100);

    grid.loadRows(db, kList);
    // shownRows() and exportTable() are each called right after a fresh load and still return all
    // 5000 rows.
    EXPECT_EQ(grid.shownRows().rowCount(), kRows);

    grid.loadRows(db, kList);
    EXPECT_EQ(grid.exportTable().rows.size(), size_t(kRows));
}

TEST_F(GridLoadingTest, ANewListOrClosingStopsTheReadAtOnce) {
    // 25,000,000 rows: the worker would read for a long while.
    const QString endless = QStringLiteral("select a.code, b.qty, a.amount from n as a, n as b");
    QElapsedTimer timer;
    timer.start();
    grid.loadRows(db, endless);
    ASSERT_TRUE(grid.isLoading());
    QSignalSpy loaded(&grid, &DataGrid::rowsLoaded);
    // A second loadRows replaces the running read; a count of one shows that the abandoned read
    // emits no rowsLoaded of its own.
    grid.loadRows(db, kList);
    ASSERT_TRUE(waitForLoaded(loaded));
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(grid.shownRowCount(), kRows);

    {
        // This grid is destroyed while its read runs; the elapsed-time check below covers both the
        // replacement and this destruction.
        DataGrid other;
        other.loadRows(db, endless);
        ASSERT_TRUE(other.isLoading());
    }
    EXPECT_LT(timer.elapsed(), 10000);
}

TEST_F(GridLoadingTest, AListReplacedWhileWaitingForTheWholeListEndsTheWait) {
    grid.loadRows(db, kList);
    // A zero-delay timer runs inside waitForRows's event loop, so the list is replaced while the
    // wait is going on; the wait ends with the short list's 14 rows.
    QTimer::singleShot(0, &grid, [&] {
        grid.loadRows(db, kList + " where qty = :q and code < 'C00100'", {{"q", 3}});
    });
    grid.waitForRows();
    EXPECT_FALSE(grid.isLoading());
    EXPECT_EQ(grid.shownRowCount(), 14);
}

TEST_F(GridLoadingTest, AReadFailingHalfWayEmptiesTheGridAndSaysWhy) {
    QString message;
    // Captures the text of the next message box into message.
    testsupport::answerNextMessage(&message);
    QSignalSpy loaded(&grid, &DataGrid::rowsLoaded);
    // The first rows read well; the worker's read fails at row 2,501.
    grid.loadRows(db,
                  "select code, qty, case when qty > 0 and code > 'C02500' then "
                  "abs(qty * 0 - 9223372036854775807 - 1) else amount end as amount from n");
    ASSERT_TRUE(grid.isLoading());
    ASSERT_TRUE(waitForLoaded(loaded));
    // After the failure the grid is empty; even the first rows already shown are removed.
    EXPECT_EQ(grid.shownRowCount(), 0);
    EXPECT_FALSE(grid.isLoading());
    EXPECT_NE(message.indexOf("integer overflow"), -1) << message.toStdString();
}

}  // namespace
