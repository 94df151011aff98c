// The sales and repair lists over the logic's list statements, the document view, and the delete
// that reverses stock, lines, payment and account in one go.
#include "sales/ui/sales_list_window.h"

#include <QAction>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "reports/engine/report_faces.h"
#include "sales/ui/document_view.h"
#include "sales/ui/sales_form.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"
#include "widgets/title_panel.h"

namespace sales::ui {

namespace {

// Builds the grid columns for either list. The hidden "编号" column comes first, and the footers
// count the customers and sum the quantity, the amounts and the labour fee. The labour-fee column
// is present in both lists and is only hidden outside repair mode.
std::vector<widgets::GridColumn> listColumns(bool repair) {
    using widgets::FooterKind;
    std::vector<widgets::GridColumn> columns = {
        {.field = "编号", .hidden = true},
        {.field = "流水号", .width = 150},
        {.field = "日期", .width = 100},
        {.field = "客户名称", .width = 160, .footer = FooterKind::Count},
        {.field = "总数量", .width = 80, .footer = FooterKind::Sum},
        {.field = "总金额",
         .width = 110,
         .format = widgets::kAmountFormat,
         .footer = FooterKind::Sum},
        {.field = "本单实收金额",
         .width = 110,
         .format = widgets::kAmountFormat,
         .footer = FooterKind::Sum},
        {.field = "经办职员", .width = 90},
        {.field = "备注", .width = 220},
        {.field = "维修工时费", .width = 90, .hidden = !repair, .footer = FooterKind::Sum},
    };
    // Only the repair list's statement gives the repair item and remark.
    if (repair) {
        // The repair-only columns are appended after the labour fee, so they always come last and
        // only in the repair list.
        columns.push_back({.field = "维修项目", .width = 120});
        columns.push_back({.field = "维修备注", .width = 160});
    }
    return columns;
}

}  // namespace

// Both caption arguments are chosen from the session's DocumentMode as it stands when the list is
// built.
Txfgl_frm::Txfgl_frm(const SalesEnv& env, QWidget* parent)
    : ListScreen(env.session.DocumentMode == RepairMode ? RepairListCaption : SalesListCaption,
                 env.session.DocumentMode == RepairMode ? RepairListCaption : SalesListCaption,
                 parent),
      env_(env),
      grid_(new widgets::DataGrid) {
    // repair() reads env_, which the initializer list has already set, so the columns match the
    // mode before any rows load.
    grid_->setColumns(listColumns(repair()));
    grid_->setFooterVisible(true);
    setCentralWidget(grid_);
    enableDateRange();
    // The date range's query button asks for the period between the two date edits, and "全部" asks
    // for every document.
    connect(this, &ListScreen::rangeQueryRequested, this, [this] { query(ListRange::Period); });
    connect(this, &ListScreen::allRequested, this, [this] { query(ListRange::All); });
    printList_ = addToolButton(QStringLiteral("打印"));
    delete_ = addToolButton(QStringLiteral("删除单据"));
    newDocument_ = addToolButton(QStringLiteral("客户消费"));
    addCloseButton();
    connect(printList_, &QAction::triggered, this, &Txfgl_frm::print);
    connect(delete_, &QAction::triggered, this, &Txfgl_frm::deleteCurrent);
    connect(newDocument_, &QAction::triggered, this, &Txfgl_frm::newDocument);
    // Printing and "客户消费" are hidden in the repair list, so there repair records can only be
    // viewed or deleted.
    printList_->setVisible(!repair());
    newDocument_->setVisible(!repair());

    // The view and delete entries are added to the grid's own context menu, after a separator.
    QMenu* menu = grid_->contextMenu();
    menu->addSeparator();
    view_ = menu->addAction(QStringLiteral("打印单据"));
    connect(view_, &QAction::triggered, this, &Txfgl_frm::viewCurrent);
    QAction* deleteEntry = menu->addAction(QStringLiteral("删除单据"));
    connect(deleteEntry, &QAction::triggered, this, &Txfgl_frm::deleteCurrent);
    // The activated row index is ignored, because viewCurrent takes the grid's current row itself.
    connect(grid_, &widgets::DataGrid::rowActivated, this, [this](int) { viewCurrent(); });
    setStatusText(SalesListStatusText);
    reloadAsShown();
}

bool Txfgl_frm::repair() const {
    return env_.session.DocumentMode == RepairMode;
}

// Both date edits are reset to today before the Today query. After a delete, the list therefore
// returns to its opening state rather than to the range the user had chosen.
void Txfgl_frm::reloadAsShown() {
    fromEdit()->setDate(QDate::currentDate());
    toEdit()->setDate(QDate::currentDate());
    query(ListRange::Today);
}

void Txfgl_frm::query(ListRange range) {
    // The range is remembered so that newDocument can repeat the same query after a settlement.
    range_ = range;
    const QDate from = fromEdit()->date();
    const QDate to = toEdit()->date();
    // Only a period query changes the status text to the viewed days. Today and All keep whatever
    // text was there.
    if (range == ListRange::Period) setStatusText(ViewedDaysText(from, to));
    // All documents of every year can be a few hundred thousand: the first show at once.
    widgets::RunShowingErrors(this, [&] {
        // The statement depends on the mode and the range. Both dates are passed even when the
        // range does not use them.
        const data::BoundStatement q = SalesListQuery(env_.db, repair(), range, from, to);
        grid_->loadRows(env_.db, q.sql, q.params);
    });
}

void Txfgl_frm::viewCurrent() {
    const int row = grid_->currentRow();
    // An empty grid, or no current row, gives a message instead of a view.
    if (grid_->shownRowCount() == 0 || row < 0) {
        widgets::ShowMessage(this, NoDocumentToViewText);
        return;
    }
    widgets::RunShowingErrors(this, [&] {
        // Building the view from the list row and running it are both inside RunShowingErrors, so
        // a failure in either is shown and the list stays open.
        Txf_mx_frm view(env_, ViewFromListRow(env_.db, grid_->rows(), row), this);
        view.exec();
    });
}

void Txfgl_frm::deleteCurrent() {
    const int row = grid_->currentRow();
    if (grid_->shownRowCount() == 0 || row < 0) {
        widgets::ShowMessage(this, NoDocumentToDeleteText);
        return;
    }
    // The document is identified by the row's "流水号" text, not by the hidden "编号" column.
    const QString number = grid_->rows().text(row, u"流水号");
    const basedata::Question ask = DeleteDocumentQuestion();
    if (!widgets::AskOkCancel(this, ask.caption, ask.text)) return;
    DeletedDocument deleted;
    // When the delete throws, the error has already been shown, so the function returns without
    // the result message.
    if (!widgets::RunShowingErrors(this, [&] { deleted = DeleteSalesDocument(env_.db, number); }))
        return;
    // The logic's message is shown whether or not the delete went through. The list is reloaded
    // only on success.
    widgets::ShowMessage(this, deleted.message);
    if (deleted.ok) reloadAsShown();
}

void Txfgl_frm::newDocument() {
    env_.session.DocumentMode = SalesMode;
    Tsf_frm document(env_, this);
    // The form is shown only when it could take a number. The list is re-queried with the last
    // range only when the document was settled, so a cancelled document leaves the list untouched.
    if (document.opened()) document.exec();
    if (document.settled()) query(range_);
}

void Txfgl_frm::fillReport(reports::RReport& report) const {
    // The template is loaded from the shop folder. Its named text objects are then filled from the
    // company name and the two dates.
    report.Load(env_.home + u'/' + SalesListTemplate);
    report.setName(SalesListReportTitle);
    for (const ReportValue& v :
         SalesListPrintTexts(env_.session.CompanyName, fromEdit()->date(), toEdit()->date()))
        report.FindObject(v.name)->setText(v.value);
    // The report's data is the grid's shown rows.
    report.setData(grid_->shownRows());
}

void Txfgl_frm::print() {
    reports::RReport report(this);
    fillReport(report);
    report.ShowReport();
}

}  // namespace sales::ui
