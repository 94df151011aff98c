// ListScreen: its size and place, the date bar and the range flag that drill-downs read.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QToolBar>

#include "widgets/list_screen.h"
#include "widgets/title_panel.h"
#include "widgets/typing.h"

using widgets::DateRange;
using widgets::ListScreen;

namespace {

// What a drill-down screen does with its opener.
QString drillDownRangeText(const widgets::DateRangeSource& opener) {
    // Reads the screen only through DateRangeSource, as a drill-down screen would.
    return opener.dateRange().printText();
}

}  // namespace

TEST(ListScreen, TakesNinetyByEightyFivePercentOfTheAvailableAreaCentred) {
    const QRect area(0, 30, 1280, 770);  // a panel takes the top 30 pixels
    // 1280 × 0.9 = 1152 wide; the top 30 pixels of the panel keep the centre at area.center() and
    // not at the screen's own centre.
    const QRect r = ListScreen::listGeometry(area);
    EXPECT_EQ(r.size(), QSize(1152, 655));  // 654.5 rounds up
    EXPECT_EQ(r.center(), area.center());

    ListScreen screen("客户", "客户资料管理");
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The constructor sizes and places the screen from the primary screen's available area.
    EXPECT_EQ(screen.geometry(), ListScreen::listGeometry(available));
    EXPECT_TRUE(screen.isModal());
    EXPECT_EQ(screen.windowTitle(), "客户");
    EXPECT_EQ(screen.titlePanel()->title(), "客户资料管理");
}

TEST(ListScreen, RangeFlagIsOffOnOpenOnAfterQueryAndOffAfterAll) {
    ListScreen screen("销售汇总", "销售汇总");
    // The tool button is added before enableDateRange, yet the date bar comes first and the close
    // button last, three actions in all.
    screen.addToolButton("前10名");
    screen.enableDateRange();
    screen.addCloseButton();
    // The date bar leads the toolbar, before the screen's own buttons.
    EXPECT_EQ(screen.toolBar()->actions().size(), 3);
    EXPECT_EQ(screen.toolBar()->actions().at(1)->text(), "前10名");

    EXPECT_FALSE(screen.rangeApplied());
    // The start date defaults to today, and with the flag off the range prints as covering all
    // data.
    EXPECT_EQ(screen.fromEdit()->date(), QDate::currentDate());
    EXPECT_EQ(drillDownRangeText(screen), "(全部数据)");

    bool flagWhenAsked = false;
    // Connected before the spy and read inside the signal, which shows that the flag is set before
    // rangeQueryRequested is emitted.
    QObject::connect(&screen, &ListScreen::rangeQueryRequested,
                     [&] { flagWhenAsked = screen.rangeApplied(); });
    QSignalSpy queried(&screen, &ListScreen::rangeQueryRequested);
    QSignalSpy all(&screen, &ListScreen::allRequested);

    screen.fromEdit()->setDate(QDate(2024, 3, 1));
    screen.toEdit()->setDate(QDate(2024, 3, 5));
    screen.queryButton()->click();
    EXPECT_TRUE(flagWhenAsked);
    ASSERT_EQ(queried.count(), 1);
    EXPECT_EQ(queried.at(0).at(0).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(queried.at(0).at(1).toDate(), QDate(2024, 3, 5));
    const DateRange range = screen.dateRange();
    EXPECT_TRUE(range.applied);
    EXPECT_EQ(range.from, QDate(2024, 3, 1));
    EXPECT_EQ(drillDownRangeText(screen), "(从2024-03-01到2024-03-05)");

    screen.allButton()->click();
    EXPECT_EQ(all.count(), 1);
    // The "all" button clears the flag, so drill-downs go back to the whole data.
    EXPECT_FALSE(screen.rangeApplied());
    EXPECT_EQ(drillDownRangeText(screen), "(全部数据)");
}

TEST(ListScreen, ReopeningStartsWithoutARange) {
    {
        ListScreen first("实际销售", "实际销售");
        first.enableDateRange();
        first.queryButton()->click();
        ASSERT_TRUE(first.rangeApplied());
    }
    // A new screen starts without a range, even after an earlier one applied a range and was
    // closed.
    ListScreen again("实际销售", "实际销售");
    again.enableDateRange();
    EXPECT_FALSE(again.rangeApplied());
    EXPECT_EQ(again.dateRange().printText(), "(全部数据)");
}

TEST(ListScreen, CloseButtonClosesTheDialog) {
    ListScreen screen("客户", "客户资料管理");
    QAction* close = screen.addCloseButton();
    screen.show();
    // Triggering the close action hides the dialog with a Rejected result.
    close->trigger();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Rejected);
}
