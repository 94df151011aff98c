// The movement list: its three modes, the date range, adding, deleting and printing.
#include "finance/ui/movement_list_window.h"

#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <QToolBar>

#include "data/sql_text.h"
#include "finance/items.h"
#include "finance/movements.h"
#include "finance/ui/money_entry_form.h"
#include "reports/engine/report_faces.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace finance::ui {

namespace {

// Columns in display order. The footer shows a label under the number, a row count under the item
// name and the sum of the amounts; "类别" is loaded with the rows but not shown.
std::vector<widgets::GridColumn> movementColumns() {
    return {
        {.field = "收支编号", .width = 130, .footer = widgets::FooterKind::Label},
        {.field = "收支项目名称", .width = 140, .footer = widgets::FooterKind::Count},
        {.field = "发生日期", .width = 100},
        {.field = "发生金额",
         .width = 120,
         .format = widgets::kCurrencyFormat,
         .footer = widgets::FooterKind::Sum},
        {.field = "经办职员", .width = 90},
        {.field = "收支帐号名称", .width = 120},
        {.field = "摘要", .width = 320},
        {.field = "类别", .hidden = true},
    };
}

// Dates on the printed range in year-month-day form, e.g. 2024-03-05.
QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// Only a kind list gets a caption of its own, picked by whether its key is IncomeKind; account and
// item lists share MovementListCaption.
QString Tgongshi_sz_m_frm::captionOf(const MovementScope& scope) {
    if (scope.mode != MovementScope::Mode::Kind) return MovementListCaption;
    return scope.key == IncomeKind ? IncomeListCaption : ExpenseListCaption;
}

// The caption is passed to ListScreen twice. Both a range query and "all" run reload, which reads
// the current range itself, so one slot serves both signals.
Tgongshi_sz_m_frm::Tgongshi_sz_m_frm(data::Database& db, app::Session& session, const QString& home,
                                     MovementScope scope, QWidget* parent)
    : ListScreen(captionOf(scope), captionOf(scope), parent),
      db_(db),
      session_(session),
      home_(home),
      scope_(std::move(scope)),
      grid_(new widgets::DataGrid) {
    grid_->setColumns(movementColumns());
    setCentralWidget(grid_);
    enableDateRange();
    connect(this, &ListScreen::rangeQueryRequested, this, &Tgongshi_sz_m_frm::reload);
    connect(this, &ListScreen::allRequested, this, &Tgongshi_sz_m_frm::reload);

    connect(addToolButton(QStringLiteral("打印")), &QAction::triggered, this,
            &Tgongshi_sz_m_frm::print);
    // Only a kind list can add. Its key picks the button text here and the entry kind in
    // addMovement, so the two always agree.
    if (scope_.mode == MovementScope::Mode::Kind) {
        const QString add =
            scope_.key == IncomeKind ? QStringLiteral("新增收入") : QStringLiteral("新增支出");
        connect(addToolButton(add), &QAction::triggered, this, &Tgongshi_sz_m_frm::addMovement);
    }
    addCloseButton();
    connect(addToolButton(QStringLiteral("删除")), &QAction::triggered, this,
            &Tgongshi_sz_m_frm::deleteCurrent);
    // Fills the grid once at opening, with whatever range ListScreen starts with.
    reload();
}

// Looks an action up by its visible text; null when none matches, e.g. "新增收入" on an account list,
// which never gets that button.
QAction* Tgongshi_sz_m_frm::toolAction(const QString& text) const {
    for (QAction* a : toolBar()->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// A range that is not applied leaves the period empty, so LoadMovements gets no date limit. Load
// errors are shown by RunShowingErrors rather than escaping the slot.
void Tgongshi_sz_m_frm::reload() {
    const widgets::DateRange range = dateRange();
    std::optional<Period> period;
    if (range.applied) period = Period{range.from, range.to};
    widgets::RunShowingErrors(this, [&] { grid_->setRows(LoadMovements(db_, scope_, period)); });
}

// The entry screen's kind follows the list's key. Only a saved entry marks the list changed and
// reloads it; a cancelled one leaves both as they were.
void Tgongshi_sz_m_frm::addMovement() {
    const MoneyKind kind = scope_.key == IncomeKind ? MoneyKind::Income : MoneyKind::Expense;
    if (Tgongshi_in_frm(db_, session_, home_, kind, this).run()) {
        changed_ = true;
        reload();
    }
}

// A current row of -1 means nothing is selected, and no question is asked. The number is read from
// the grid before deleting. changed_ is set only after DeleteMovement returns, so a throw from it
// leaves the flag as it was.
void Tgongshi_sz_m_frm::deleteCurrent() {
    const int row = grid_->currentRow();
    if (row < 0) {
        widgets::ShowMessage(this, basedata::NothingToDeleteText);
        return;
    }
    const basedata::Question ask = DeleteMovementQuestion();
    if (!widgets::AskOkCancel(this, ask.caption, ask.text)) return;
    const QString number = grid_->rows().text(row, u"收支编号");
    widgets::RunShowingErrors(this, [&] {
        widgets::ShowMessage(this, DeleteMovement(db_, number).message);
        changed_ = true;
    });
    // Back to the list as it opened: today in both pickers, every date.
    fromEdit()->setDate(QDate::currentDate());
    toEdit()->setDate(QDate::currentDate());
    // The click on the "all" button comes after both pickers are reset to today, so the list
    // reopens showing every date.
    allButton()->click();
}

// The template follows the caption: only an income kind list uses IncomeListTemplate; expense,
// account and item lists use MovementListTemplate. Only the general list writes its caption into
// Memo13; the others keep the template's text there.
void Tgongshi_sz_m_frm::fillReport(reports::RReport& report) const {
    const QString caption = captionOf(scope_);
    const bool income = caption == IncomeListCaption;
    report.Load(home_ + u'/' + (income ? IncomeListTemplate : MovementListTemplate));
    if (caption == MovementListCaption) {
        report.setName(MovementListCaption);
        report.FindObject(QStringLiteral("Memo13"))->setText(MovementListCaption);
    } else {
        report.setName(caption);
    }
    report.FindObject(QStringLiteral("Memo16"))->setText(session_.CompanyName);
    // The pickers' dates, even when the list shows every date.
    report.FindObject(QStringLiteral("Memo14"))
        ->setText(QStringLiteral("(从") + dateText(fromEdit()->date()) + QStringLiteral("到") +
                  dateText(toEdit()->date()) + u')');
    report.FindObject(QStringLiteral("Memo17"))
        ->setText(QStringLiteral("打印日期：") + data::TodayCN());
    // The report gets the grid's shown rows, so the printout matches what the list displays.
    report.setData(grid_->shownRows());
}

// The report lives only for this call; ShowReport runs on it before it is destroyed.
void Tgongshi_sz_m_frm::print() {
    reports::RReport report(this);
    fillReport(report);
    report.ShowReport();
}

}  // namespace finance::ui
