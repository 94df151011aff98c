// The gross profit screen.
#include "reports/ui/gross_profit_window.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "reports/engine/report_faces.h"
#include "reports/ui/stats_print.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace reports::ui {

namespace {

using widgets::FooterKind;

// Each editor opens a calendar popup and shows dates as year年month月day日. The object name lets the
// editor be looked up by name with Qt's findChild.
QDateEdit* dateEdit(const QDate& date, const char* name) {
    auto* edit = new QDateEdit(date);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    edit->setCalendarPopup(true);
    return edit;
}

}  // namespace

// The screen starts on the last 30 days, from today minus 30 up to today, with the first grouping
// checked. printed_ gets those dates at the end, so printing before any query still has a period
// to show.
Tuwox_frmQuery_MaoLi::Tuwox_frmQuery_MaoLi(const StatsEnv& env, QWidget* parent)
    : ListScreen(GrossProfitTexts().caption, GrossProfitTexts().caption, parent),
      env_(env),
      start_(dateEdit(QDate::currentDate().addDays(-30), "start")),
      end_(dateEdit(QDate::currentDate(), "end")),
      groupings_(new QButtonGroup(this)),
      years_(new QMenu(this)),
      grid_(new widgets::DataGrid) {
    auto* dates = new QGroupBox(QStringLiteral("选择汇总时间"));
    auto* dateForm = new QFormLayout(dates);
    dateForm->addRow(QStringLiteral("起始时间："), start_);
    dateForm->addRow(QStringLiteral("结束时间："), end_);
    auto* kinds = new QGroupBox(QStringLiteral("分组类型"));
    auto* kindRow = new QHBoxLayout(kinds);
    // There is one radio per ProfitGrouping value from 0 to 4, and each uses that value as its
    // button id. This lets showGrouping turn checkedId() straight back into a grouping.
    for (int g = 0; g < 5; ++g) {
        auto* radio = new QRadioButton(ProfitGroupingText(ProfitGrouping(g)));
        groupings_->addButton(radio, g);
        kindRow->addWidget(radio);
    }
    // Checking a button here means checkedId() is not -1 when 统计 is first pressed.
    groupings_->button(0)->setChecked(true);
    auto* top = new QHBoxLayout;
    top->addWidget(dates);
    top->addWidget(kinds, 1);
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    setCentralWidget(body);

    connect(addToolButton(QStringLiteral("统计")), &QAction::triggered, this,
            &Tuwox_frmQuery_MaoLi::showGrouping);
    // "年度统计": nine years around this one, the current year marked.
    QAction* yearly = addToolButton(QStringLiteral("年度统计"));
    // The action group lets only one year entry be checked, so the checkmark moves to the year
    // last chosen. Each entry stores its year in data() and passes that same year to showYear.
    auto* marks = new QActionGroup(this);
    const int thisYear = QDate::currentDate().year();
    for (const int year : ProfitYears(thisYear)) {
        QAction* entry = years_->addAction(ProfitYearCaption(year));
        entry->setCheckable(true);
        entry->setChecked(year == thisYear);
        entry->setData(year);
        marks->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, year] { showYear(year); });
    }
    yearly->setMenu(years_);
    // InstantPopup makes a click on 年度统计 open the year menu at once, instead of triggering the
    // action itself.
    if (auto* button = qobject_cast<QToolButton*>(toolBar()->widgetForAction(yearly)))
        button->setPopupMode(QToolButton::InstantPopup);
    connect(addToolButton(QStringLiteral("打印")), &QAction::triggered, this,
            &Tuwox_frmQuery_MaoLi::print);
    addCloseButton();
    printed_ = {start_->date(), end_->date()};
}

// This only checks the radio, and nothing reloads until showGrouping runs. The value must be one
// of the five ids added in the constructor, since button() gives null for any other id.
void Tuwox_frmQuery_MaoLi::setGrouping(ProfitGrouping grouping) {
    groupings_->button(int(grouping))->setChecked(true);
}

// Both queries use these three columns, and only the name column's title changes between them.
// printed_ records the period the new rows belong to, so a later print uses it even if the date
// editors have changed since.
void Tuwox_frmQuery_MaoLi::showResult(data::ResultSet rows, const QString& nameTitle,
                                      const Period& printed) {
    grid_->setColumns({
        {.field = "sName", .title = nameTitle, .width = 240, .footer = FooterKind::Count},
        {.field = "销售额",
         .width = 160,
         .format = widgets::kAmountFormat,
         .footer = FooterKind::Sum},
        {.field = "ML",
         .title = "毛利",
         .width = 160,
         .format = widgets::kAmountFormat,
         .footer = FooterKind::Sum},
    });
    grid_->setRows(std::move(rows));
    printed_ = printed;
}

// The grouping and dates are read when 统计 is clicked. If the load throws, showResult is skipped,
// so the grid and printed_ keep the previous result.
void Tuwox_frmQuery_MaoLi::showGrouping() {
    widgets::RunShowingErrors(this, [&] {
        const auto grouping = ProfitGrouping(groupings_->checkedId());
        const Period period{start_->date(), end_->date()};
        showResult(LoadGrossProfit(env_.db, grouping, period), ProfitNameTitle(grouping), period);
    });
}

// The printed period is the whole year, from its 1 January to its 31 December, whatever the date
// editors hold.
void Tuwox_frmQuery_MaoLi::showYear(int year) {
    widgets::RunShowingErrors(this, [&] {
        showResult(LoadGrossProfitByMonth(env_.db, year), ProfitMonthTitle,
                   {QDate(year, 1, 1), QDate(year, 12, 31)});
    });
}

void Tuwox_frmQuery_MaoLi::fillReport(RReport& report) const {
    // The range is passed as applied, so the printout always shows printed_'s dates. The rows are
    // the ones the grid currently shows.
    FillStatsReport(report, env_, GrossProfitTexts(), {true, printed_.from, printed_.to},
                    grid_->shownRows());
}

void Tuwox_frmQuery_MaoLi::print() {
    RReport report(this);
    fillReport(report);
    report.ShowReport();
}

}  // namespace reports::ui
