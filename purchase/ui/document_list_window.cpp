// The purchase and return lists: modes, the price rule, the status line, deleting and printing.
#include "purchase/ui/document_list_window.h"

#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <QTableView>

#include "purchase/ui/list_print.h"
#include "reports/engine/report_faces.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace purchase::ui {

// The caption is passed to ListScreen twice. env_ is a copy, but its db member is a reference, so
// the screen works on the caller's database.
InoutListWindow::InoutListWindow(const PurchaseEnv& env, InoutKind kind, bool canDelete,
                                 QWidget* parent)
    : ListScreen(DocumentListTexts(kind).caption, DocumentListTexts(kind).caption, parent),
      env_(env),
      kind_(kind),
      grid_(new widgets::DataGrid) {
    const bool in = kind == InoutKind::Purchase;
    // Only the title of the price column depends on the kind.
    const QString price = in ? QStringLiteral("进价") : QStringLiteral("退货价");
    std::vector<widgets::GridColumn> columns = {
        {.field = "流水号", .width = 150},
        {.field = "产品名称", .width = 200, .footer = widgets::FooterKind::Label},
        {.field = "型号", .width = 100},
        {.field = "规格", .width = 100},
        {.field = DateColumn(kind), .width = 100, .footer = widgets::FooterKind::Count},
        {.field = price, .width = 100, .format = widgets::kCurrencyFormat},
        {.field = QuantityColumn(kind), .width = 90, .footer = widgets::FooterKind::Sum},
        {.field = "总金额",
         .width = 120,
         .format = widgets::kCurrencyFormat,
         .footer = widgets::FooterKind::Sum},
    };
    // Which columns are hidden depends on the kind and the user's category. fillReport asks again
    // with the same arguments, so what is hidden here prints empty.
    const QStringList hidden = HiddenColumnsFor(kind, env_.userCategory);
    for (widgets::GridColumn& c : columns)
        if (hidden.contains(c.field)) c.hidden = true;
    grid_->setColumns(std::move(columns));
    setCentralWidget(grid_);

    enableDateRange();
    allButton()->setText(QStringLiteral("全部产品"));
    // Both the range query and "全部产品" run reload. reload reads dateRange() and decides from its
    // applied flag whether a period applies.
    connect(this, &ListScreen::rangeQueryRequested, this, &InoutListWindow::reload);
    connect(this, &ListScreen::allRequested, this, &InoutListWindow::reload);
    delete_ = addToolButton(QStringLiteral("删除单据"));
    connect(delete_, &QAction::triggered, this, &InoutListWindow::deleteCurrent);
    // The delete action is created and connected either way; canDelete only controls whether it is
    // visible.
    delete_->setVisible(canDelete);
    connect(addToolButton(QStringLiteral("打印")), &QAction::triggered, this,
            &InoutListWindow::print);
    addCloseButton();
    connect(grid_->view(), &QTableView::clicked, this,
            [this](const QModelIndex&) { showProductOf(grid_->currentRow()); });
    reload();
}

void InoutListWindow::reload() {
    const widgets::DateRange range = dateRange();
    std::optional<Period> period;
    // With no range applied, period stays empty and LoadDocumentList is asked for every date.
    if (range.applied) period = Period{range.from, range.to};
    widgets::RunShowingErrors(this,
                              [&] { grid_->setRows(LoadDocumentList(env_.db, kind_, period)); });
}

void InoutListWindow::showProductOf(int row) {
    // A row below 0 means the grid has no current row.
    if (row < 0) return;
    widgets::RunShowingErrors(
        this, [&] { setStatusText(ProductStatusText(env_.db, grid_->rows().text(row, 0))); });
}

void InoutListWindow::deleteCurrent() {
    const int row = grid_->currentRow();
    if (row < 0) {
        widgets::ShowMessage(this, NothingToDeleteText(kind_));
        return;
    }
    const basedata::Question ask = DeleteRowQuestion(kind_);
    if (!widgets::AskOkCancel(this, ask.caption, ask.text)) return;
    // The document number is found by its column name. The text of the loaded rows' first column
    // is what DeleteListRow receives as the product code.
    const QString number = grid_->rows().text(row, u"流水号");
    const QString code = grid_->rows().text(row, 0);
    const QString failed = QStringLiteral("删除%1明细失败").arg(KindText(kind_));
    const bool deleted = widgets::RunShowingErrors(this, failed, [&] {
        DeleteListRow(env_.db, kind_, number, code);
        // changed_ is set only when DeleteListRow returned without throwing. Callers read it
        // through changed() to learn that stock has moved.
        changed_ = true;
    });
    // Back to the list as it opened: every date, both pickers on today.
    fromEdit()->setDate(QDate::currentDate());
    // The reset runs whether or not the delete succeeded. Clicking allButton goes through the same
    // path as the user pressing "全部产品", so the list reloads.
    toEdit()->setDate(QDate::currentDate());
    allButton()->click();
    // The success message comes only after the list has reloaded.
    if (deleted) widgets::ShowMessage(this, RowDeletedText);
}

void InoutListWindow::fillReport(reports::RReport& report) const {
    // What the grid hides from the user stays off the paper too: those cells print empty.
    const data::ResultSet shown = grid_->shownRows();
    const QStringList hidden = HiddenColumnsFor(kind_, env_.userCategory);
    std::vector<data::ResultSet::ColumnKind> kinds;
    // The column kinds are copied so that the printed set keeps the grid's column types.
    for (int c = 0; c < shown.columnCount(); ++c) kinds.push_back(shown.columnKind(c));
    data::ResultSet printed(shown.columnNames(), kinds);
    for (int r = 0; r < shown.rowCount(); ++r) {
        std::vector<QVariant> row;
        for (int c = 0; c < shown.columnCount(); ++c)
            row.push_back(hidden.contains(shown.columnNames()[c]) ? QVariant() : shown.value(r, c));
        printed.appendRow(std::move(row));
    }
    // The current date range is handed on so the printout can show the period.
    FillListReport(report, env_.home, DocumentListTexts(kind_), env_.companyName, dateRange(),
                   std::move(printed));
}

void InoutListWindow::print() {
    // The report is parented to this window. It is filled in full before ShowReport previews it.
    reports::RReport report(this);
    fillReport(report);
    report.ShowReport();
}

}  // namespace purchase::ui
