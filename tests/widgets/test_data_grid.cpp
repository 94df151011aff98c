// DataGrid: footer, filter row, full-text search, export through the save dialog, big lists.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <iostream>

#include "data/export/export.h"
#include "support/screen_driver.h"
#include "support/test_db.h"
#include "widgets/data_grid.h"
#include "widgets/grid_export.h"
#include "widgets/grid_filter_row.h"
#include "widgets/sample_rows.h"
#include "widgets/search_box.h"
#include "widgets/typing.h"

using widgets::DataGrid;
using widgets::FooterKind;

namespace {

// A file that cannot be opened yields "(missing)", so the byte comparison fails with a readable
// value.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Reads column 0 of the grid's model, which holds only the shown rows, in view order.
QStringList shownCodes(const DataGrid& grid) {
    QStringList out;
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        out << grid.model()->index(r, 0).data().toString();
    return out;
}

// The product list as a screen shows it: code, name, stock (red without sign), cost, remark.
class GridTest : public testsupport::DbTest {
  protected:
    // Three products: one with negative stock, one with a four-decimal cost, and one with an empty
    // remark.
    void SetUp() override {
        DbTest::SetUp();
        addProduct("CP000001", "铅笔 HB", 5, "0.1", "热销");
        addProduct("CP000002", "直尺", -2, "0.2", "盘亏");
        addProduct("CP000003", "铅笔 2B", 10, "1234.5678", "");
        // Columns are mapped to the query's fields by name. Each column carries its footer kind,
        // the stock column shows negatives in red, and the remark column is hidden.
        grid.setColumns({
            {.field = "bianhao", .title = "编号", .footer = FooterKind::Label},
            {.field = "mingcheng", .title = "名称", .footer = FooterKind::Count},
            {.field = "kucun", .title = "数量", .footer = FooterKind::Sum, .redNegative = true},
            {.field = "jinjia",
             .title = "进价",
             .width = 120,
             .format = widgets::kAmountFormat,
             .footer = FooterKind::Sum},
            {.field = "beizhu", .title = "备注", .hidden = true},
        });
        grid.setRows(
            db.query("select bianhao, mingcheng, kucun, jinjia, beizhu from spinfo "
                     "order by bianhao"));
        // Given a size and shown, so the view and filter-row fields have geometry and visibility.
        grid.resize(700, 300);
        grid.show();
    }

    void addProduct(const QString& code, const QString& name, int stock, const char* cost,
                    const QString& remark) {
        // The cost is stored as a parsed Money, so footer sums stay exact to four decimals.
        db.exec(
            "insert into spinfo (bianhao, mingcheng, kucun, jinjia, beizhu) "
            "values (:bh, :mc, :kc, :jj, :bz)",
            {{"bh", code},
             {"mc", name},
             {"kc", stock},
             {"jj", *data::Money::parse(QString::fromUtf8(cost))},
             {"bz", remark}});
    }

    DataGrid grid;
};

// Answers the next modal save dialog: checks what it offers, then picks a filter and a name.
void answerSaveDialog(int entry, const QString& path, QString* offeredFilter,
                      QString* offeredName) {
    // singleShot(0) runs once events are processed, which happens inside the modal loop that the
    // export opens. It records the offered filter and name, picks a filter by its 1-based entry
    // and a path, and accepts.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Inside this void lambda, a failing ASSERT only returns from the lambda.
        ASSERT_NE(dialog, nullptr);
        *offeredFilter = dialog->selectedNameFilter();
        *offeredName = dialog->selectedFiles().value(0);
        dialog->selectNameFilter(dialog->nameFilters().value(entry - 1));
        dialog->selectFile(path);
        // The cast calls QDialog::accept directly on the file dialog.
        static_cast<QDialog*>(dialog)->accept();
    });
}

}  // namespace

TEST_F(GridTest, ModelStaysConsistentUnderTheGrid) {
    // In Fatal mode any inconsistent model signal during this chain of filtering, sorting and
    // clearing aborts the run.
    QAbstractItemModelTester tester(grid.model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid.quickFilter("铅笔");
    grid.setColumnFilter(2, ">5");
    grid.view()->sortByColumn(3, Qt::DescendingOrder);
    grid.setFilterRowVisible(false);
    grid.clearRowFilter();
    // All three rows show at the end, so the quick filter does not outlast hiding the filter row
    // and clearing the row filter.
    EXPECT_EQ(grid.shownRowCount(), 3);
}

TEST_F(GridTest, FooterShowsLabelCountAndExactSumsAndFollowsEveryFilter) {
    // Stock sums to 5 - 2 + 10 = 13. Cost sums to 0.1 + 0.2 + 1234.5678 = 1234.8678, shown as
    // 1,234.87. The hidden remark column's footer is empty.
    EXPECT_EQ(grid.footerTexts(), QStringList({"合计：", "3", "13", "1,234.87", ""}));
    // columnSum keeps all four decimals as Money; only the footer text is rounded.
    EXPECT_EQ(grid.model()->columnSum(3), *data::Money::parse(u"1234.8678"));

    grid.quickFilter("铅笔");
    // With the quick filter, CP000001 and CP000003 remain: stock 5 + 10 = 15, cost 0.1 + 1234.5678
    // = 1234.6678, shown as 1,234.67.
    EXPECT_EQ(grid.footerTexts(), QStringList({"合计：", "2", "15", "1,234.67", ""}));

    grid.setFilterRowVisible(true);
    QLineEdit* stock = grid.filterRow()->field(2);
    // "<10" plus Return in the stock field, combined with the quick filter still on, leaves only
    // CP000001 with stock 5.
    QTest::keyClicks(stock, "<10");
    QTest::keyClick(stock, Qt::Key_Return);
    EXPECT_EQ(shownCodes(grid), QStringList({"CP000001"}));
    EXPECT_EQ(grid.footerTexts(), QStringList({"合计：", "1", "5", "0.10", ""}));
}

TEST_F(GridTest, FilterRowOpensFromTheMenuFiltersAsYouTypeAndClosingShowsAllRows) {
    EXPECT_FALSE(grid.isFilterRowVisible());
    grid.openFilterRowAction()->trigger();
    ASSERT_TRUE(grid.isFilterRowVisible());
    EXPECT_TRUE(grid.filterRow()->field(1)->isVisible());
    EXPECT_FALSE(grid.filterRow()->field(4)->isVisible());  // over a hidden column

    // Typing without Return is applied after a delay, so the check waits up to 3 seconds.
    widgetstest::typeText(grid.filterRow()->field(1), "尺");
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.shownRowCount() == 1; }, 3000));
    EXPECT_EQ(shownCodes(grid), QStringList({"CP000002"}));
    EXPECT_EQ(grid.currentRow(), grid.model()->resultRow(0));  // stands on the row left

    // Closing the filter row clears its fields and shows all rows again.
    grid.closeFilterRowAction()->trigger();
    EXPECT_FALSE(grid.isFilterRowVisible());
    EXPECT_EQ(grid.shownRowCount(), 3);
    EXPECT_TRUE(grid.filterRow()->field(1)->text().isEmpty());
}

TEST_F(GridTest, SearchBoxAppliesQuickFilterOnEnterTogetherWithTheFilterRow) {
    widgets::QuickSearchBox search(&grid);
    widgetstest::typeText(search.lineEdit(), "铅笔");
    EXPECT_EQ(grid.shownRowCount(), 3);  // nothing before Enter
    QTest::keyClick(search.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(shownCodes(grid), QStringList({"CP000001", "CP000003"}));

    // The filter row and the quick filter combine: a row must pass both. Only CP000003 has stock
    // of 10 or more.
    grid.setColumnFilter(2, ">=10");
    EXPECT_EQ(shownCodes(grid), QStringList({"CP000003"}));

    search.lineEdit()->setText("钢笔");  // found nowhere: every row of the query again
    QTest::keyClick(search.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(shownCodes(grid), QStringList({"CP000003"}));  // the filter row still applies
    grid.setFilterRowVisible(false);
    EXPECT_EQ(grid.shownRowCount(), 3);

    search.lineEdit()->setText("盘亏");  // the hidden remark column is searched too
    QTest::keyClick(search.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(shownCodes(grid), QStringList({"CP000002"}));
    search.lineEdit()->clear();
    // Enter on an empty search box removes the quick filter.
    QTest::keyClick(search.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(grid.shownRowCount(), 3);
}

struct ExportCase {
    int entry;            // filter entry chosen in the dialog
    const char* typed;    // file name typed
    const char* written;  // file name written
    // The exact bytes expected in the written file.
    QByteArray bytes;
};

class GridExport : public GridTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(GridExport, WritesShownRowsAndVisibleColumnsUnderTheirTitles) {
    // Shown rows are CP000003 (stock 10), then CP000001 (5). The hidden remark column is left out,
    // and cost is written with two decimals.
    grid.quickFilter("铅笔");
    grid.view()->sortByColumn(2, Qt::DescendingOrder);
    QString offeredFilter, offeredName;
    answerSaveDialog(GetParam().entry, pathIn(GetParam().typed), &offeredFilter, &offeredName);
    const QString written = widgets::ExportGrid(grid, "库存");
    // The export returns the path it wrote.
    EXPECT_EQ(offeredFilter, data::exportFilterEntries().at(5).qtNameFilter());  // .xlsx
    EXPECT_TRUE(offeredName.endsWith("/库存")) << offeredName.toStdString();
    EXPECT_EQ(written, pathIn(GetParam().written));
    EXPECT_EQ(readFile(pathIn(GetParam().written)), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Formats, GridExport,
                         ::testing::Values(ExportCase{5, "a", "a.csv",
                                                      "\xEF\xBB\xBF"
                                                      "编号,名称,数量,进价\r\n"
                                                      "CP000003,铅笔 2B,10,1234.57\r\n"
                                                      "CP000001,铅笔 HB,5,0.10\r\n"},
                                           ExportCase{1, "b.TXT", "b.TXT",
                                                      "\xEF\xBB\xBF"
                                                      "编号\t名称\t数量\t进价\r\n"
                                                      "CP000003\t铅笔 2B\t10\t1234.57\r\n"
                                                      "CP000001\t铅笔 HB\t5\t0.10\r\n"},
                                           ExportCase{5, "c.txt", "c.txt.csv",
                                                      "\xEF\xBB\xBF"
                                                      "编号,名称,数量,进价\r\n"
                                                      "CP000003,铅笔 2B,10,1234.57\r\n"
                                                      "CP000001,铅笔 HB,5,0.10\r\n"}));

TEST_F(GridTest, ExportAsksBeforeReplacingAFileAndCancelKeepsIt) {
    // The typed name "old" gains .csv and so collides with this file.
    const QString path = pathIn("old.csv");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    QString offeredFilter, offeredName, question;
    answerSaveDialog(5, pathIn("old"), &offeredFilter, &offeredName);
    testsupport::answerNext<QMessageBox>([&](QMessageBox* box) {
        question = box->windowTitle();
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_TRUE(widgets::ExportGrid(grid).isEmpty());
    // The overwrite question's title starts with 询问：. Cancel makes the export return an empty path
    // and leaves the old bytes in place.
    EXPECT_TRUE(question.startsWith("询问："));
    EXPECT_EQ(readFile(path), "keep");
}

TEST_F(GridTest, ExportOfAnEmptyGridAsksNothingAndWritesNothing) {
    grid.setColumnFilter(1, "钢笔");
    ASSERT_EQ(grid.shownRowCount(), 0);
    bool dialogShown = false;
    // If a modal appears anyway, it is closed, so a wrongly opened dialog cannot hang the run.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            dialogShown = true;
            w->close();
        }
    });
    EXPECT_TRUE(widgets::ExportGrid(grid).isEmpty());
    // Lets the single-shot run after the export has returned, so the check below sees its result.
    QTest::qWait(10);
    EXPECT_FALSE(dialogShown);
}

TEST_F(GridTest, EnterActivatesTheCurrentRecordAfterASort) {
    QSignalSpy activated(&grid, &DataGrid::rowActivated);
    // locate finds CP000002's result row by column 0, and setCurrentRow takes that result-row
    // index.
    grid.setCurrentRow(grid.rows().locate(0, QString("CP000002")));
    // Cost descending gives 1234.5678, 0.2, 0.1, so CP000002 lands on view row 1.
    grid.view()->sortByColumn(3, Qt::DescendingOrder);  // the current row follows the record
    ASSERT_EQ(grid.view()->currentIndex().row(), 1);
    QTest::keyClick(grid.view(), Qt::Key_Return);
    ASSERT_EQ(activated.count(), 1);
    // rowActivated carries the result-row index, not the view row, so it still resolves to
    // CP000002.
    EXPECT_EQ(grid.rows().text(activated.at(0).at(0).toInt(), 0), "CP000002");
}

TEST(GridSpeed, HundredThousandRowsSortFilterAndScrollQuickly) {
    data::ResultSet rs({"编号", "名称", "数量", "金额"},
                       {widgetstest::K::Text, widgetstest::K::Text, widgetstest::K::Integer,
                        widgetstest::K::Money});
    rs.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        rs.appendRow({QString("SF%1").arg(i, 12, 10, QChar('0')),
                      QString("产品%1").arg((i * 7919) % 100000), qint64((i * 31) % 997 - 400),
                      QVariant::fromValue(data::Money::fromUnits((i * 104729LL) % 10000000))});
    DataGrid grid;
    grid.setColumns(
        {{.field = "编号", .footer = FooterKind::Label},
         {.field = "名称", .footer = FooterKind::Count},
         {.field = "数量", .footer = FooterKind::Sum, .redNegative = true},
         {.field = "金额", .format = widgets::kCurrencyFormat, .footer = FooterKind::Sum}});
    grid.resize(900, 600);
    grid.show();

    QElapsedTimer clock;
    clock.start();
    QStringList steps;
    // Each step records the milliseconds since the previous step and restarts the clock.
    auto step = [&](const char* name) { steps << QString("%1 %2").arg(name).arg(clock.restart()); };
    grid.setRows(std::move(rs));
    // The clock started before setRows, so "rows" includes loading all 100000 rows into the grid.
    step("rows");
    grid.view()->sortByColumn(1, Qt::AscendingOrder);
    step("sort-text");
    grid.view()->sortByColumn(3, Qt::DescendingOrder);
    step("sort-money");
    grid.setColumnFilter(2, ">0");
    step("filter");
    grid.view()->scrollToBottom();
    grid.view()->verticalScrollBar()->setValue(grid.view()->verticalScrollBar()->maximum() / 2);
    // grab forces a paint at the scrolled position, so drawing time counts toward "scroll".
    const QPixmap shot = grid.grab();
    step("scroll");
    qint64 elapsed = 0;
    // Sums the millisecond figures back out of the step strings.
    for (const QString& s : steps) elapsed += s.section(' ', 1).toLongLong();
    std::cout << steps.join(", ").toStdString() << " ms\n";
    EXPECT_FALSE(shot.isNull());
    // After the filter, the count footer must equal the number of shown rows.
    EXPECT_EQ(grid.footerTexts().value(1), QString::number(grid.shownRowCount()));
    // Generous: a quadratic step would take minutes; the whole sequence takes well under this.
    EXPECT_LT(elapsed, 5000) << elapsed << " ms";
    // Records the elapsed time as a property in the test report.
    RecordProperty("elapsed_ms", int(elapsed));
}
