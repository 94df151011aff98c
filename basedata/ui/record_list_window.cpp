// RecordListWindow: the grid and search row, the toolbar's steps, printing and choose mode.
#include "basedata/ui/record_list_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/sql_text.h"
#include "reports/engine/report_faces.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"
#include "widgets/search_box.h"

namespace basedata::ui {

namespace {
// The hint shown in the status bar. Searching itself is up to QuickSearchBox.
const QString SearchHint = QStringLiteral("提示：按回车键执行全文检索。");
// Every list's rows must carry this column. currentCode() and the reselect in reload() look it up.
const QString CodeColumn = QStringLiteral("编号");
}  // namespace

RecordListWindow::RecordListWindow(data::Database& db, RecordListSetup setup, QWidget* parent)
    : widgets::ListScreen(setup.caption, setup.title, parent),
      db_(db),
      setup_(std::move(setup)),
      grid_(new widgets::DataGrid),
      search_(new widgets::QuickSearchBox(grid_)),
      searchRow_(new QHBoxLayout) {
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    searchRow_->addWidget(search_);
    searchRow_->addStretch(1);
    layout->addLayout(searchRow_);
    layout->addWidget(grid_, 1);
    setCentralWidget(body);
    setStatusText(SearchHint);

    grid_->setColumns(setup_.columns);
    // A button is added only for each callback the setup provides, so a list without edit has no "
    // 修改  " button.
    if (setup_.add)
        connect(addToolButton(QStringLiteral("  新增  ")), &QAction::triggered, this,
                &RecordListWindow::addRecord);
    if (setup_.edit) {
        QAction* edit = addToolButton(QStringLiteral("  修改  "));
        edit->setToolTip(QStringLiteral("点击鼠标右键操作其他"));
        connect(edit, &QAction::triggered, this, &RecordListWindow::editCurrent);
    }
    if (setup_.remove)
        connect(addToolButton(QStringLiteral("  删除  ")), &QAction::triggered, this,
                &RecordListWindow::deleteCurrent);
    if (setup_.print)
        connect(addToolButton(QStringLiteral("打印")), &QAction::triggered, this,
                &RecordListWindow::print);
    addCloseButton();

    connect(grid_, &widgets::DataGrid::rowActivated, this, &RecordListWindow::activate);
    // The first load runs after the columns are set, so the rows fill the configured columns.
    reload();
    search_->lineEdit()->setFocus();
}

QPushButton* RecordListWindow::addSearchRowButton(const QString& text) {
    // Buttons go after the stretch, so they sit at the right end of the search row.
    auto* button = new QPushButton(text, centralWidget());
    // Without auto-default, Enter in the search box does not click these buttons.
    button->setAutoDefault(false);
    searchRow_->addWidget(button);
    return button;
}

// The match is on the exact text, including the padding spaces, for example "  新增  ". Returns
// nullptr when no action has that text.
QAction* RecordListWindow::toolAction(const QString& text) const {
    for (QAction* a : toolBar()->actions())
        if (a->text() == text) return a;
    return nullptr;
}

void RecordListWindow::reload(const QString& currentCode) {
    widgets::RunShowingErrors(this, [&] {
        // Load errors are shown by RunShowingErrors. After a failed load the grid keeps its old
        // rows and no row is reselected.
        grid_->setRows(setup_.load(db_));
        if (currentCode.isEmpty()) return;
        const data::ResultSet& rows = grid_->rows();
        const int found = rows.locate(rows.columnIndex(CodeColumn), currentCode);
        // locate gives a negative index when the code is not among the rows, and then the current
        // row is left as setRows made it.
        if (found >= 0) grid_->setCurrentRow(found);
    });
}

QString RecordListWindow::currentCode() const {
    const int row = grid_->currentRow();
    return row < 0 ? QString() : grid_->rows().text(row, CodeColumn);
}

QString RecordListWindow::currentName() const {
    const int row = grid_->currentRow();
    return row < 0 ? QString() : grid_->rows().text(row, setup_.nameColumn);
}

void RecordListWindow::addRecord() {
    QString code;
    // An empty code means the dialog saved nothing, so the list is not reloaded.
    if (widgets::RunShowingErrors(this, [&] { code = setup_.add(this); }) && !code.isEmpty())
        reload(code);
}

void RecordListWindow::editCurrent() {
    const int row = grid_->currentRow();
    if (row < 0) {
        widgets::ShowMessage(this, NoDataText);
        return;
    }
    QString code;
    // The edit dialog gets the current row's code and loads the record itself. A non-empty result
    // reloads the list and reselects that record.
    if (widgets::RunShowingErrors(this, [&] { code = setup_.edit(this, currentCode()); }) &&
        !code.isEmpty())
        reload(code);
}

void RecordListWindow::deleteCurrent() {
    if (grid_->currentRow() < 0) {
        widgets::ShowMessage(this, NothingToDeleteText);
        return;
    }
    const QString code = currentCode();
    const DeleteSteps& steps = *setup_.remove;
    widgets::RunShowingErrors(this, [&] {
        // The check runs before the question, so a refused record is reported without asking the
        // user.
        const QString refusal = steps.check(db_, code);
        if (!refusal.isEmpty()) {
            widgets::ShowMessage(this, refusal);
            return;
        }
        const Question ask = steps.question(code, currentName());
        if (!widgets::AskOkCancel(this, ask.caption, ask.text)) return;
        // The deletion's message is shown whether or not it succeeded.
        widgets::ShowMessage(this, steps.remove(db_, code).message);
    });
    // The list is reloaded after a refusal, a cancel or a deletion alike. Since no code is passed,
    // no row is reselected.
    reload();
}

void RecordListWindow::fillReport(reports::RReport& report) const {
    const ListPrint& p = *setup_.print;
    report.Load(p.templateFile);
    report.setName(p.reportName);
    report.FindObject(p.companyObject)->setText(p.companyName);
    report.FindObject(p.dateObject)->setText(QStringLiteral("打印日期：") + data::TodayCN());
    // The report gets the rows as the grid shows them, not the full load.
    report.setData(grid_->shownRows());
}

void RecordListWindow::print() {
    reports::RReport report(this);
    fillReport(report);
    report.ShowReport();
}

QAction* RecordListWindow::addMenuEntry(
    const QString& text, std::function<void(const QString& code, const QString& name)> act) {
    QMenu* menu = grid_->contextMenu();
    // The separator goes in once, before the first added entry; later entries follow it directly.
    if (!menuSeparated_) {
        menu->addSeparator();
        menuSeparated_ = true;
    }
    QAction* entry = menu->addAction(text);
    connect(entry, &QAction::triggered, this, [this, act = std::move(act)] {
        // The current row is checked when the entry is triggered, not when it is added, so an
        // entry on an emptied list only says there is no data.
        if (grid_->currentRow() < 0) {
            widgets::ShowMessage(this, NoDataText);
            return;
        }
        act(currentCode(), currentName());
    });
    return entry;
}

void RecordListWindow::chooseFor(const ChooserCall& call, HandoverReceiver receiver) {
    // The call and receiver are stored for chooseCurrent(), and choosing_ makes activate() hand
    // rows over instead of editing.
    choosing_ = true;
    call_ = call;
    receiver_ = std::move(receiver);
    showAsChooser(call.title, call.statusText, call.toolbarVisible);
    addMenuEntry(QStringLiteral("选定"),
                 [this](const QString&, const QString&) { chooseCurrent(); });
}

void RecordListWindow::chooseCurrent() {
    widgets::RunShowingErrors(
        this, [&] { ChooseRow(*this, db_, call_, grid_->rows(), grid_->currentRow(), receiver_); });
}

void RecordListWindow::activate(int row) {
    // In choose mode the current row is handed over; the activated row index is not used here.
    if (choosing_) {
        chooseCurrent();
        return;
    }
    // In manage mode without an edit callback, activating a valid row does nothing. Only a missing
    // row produces a message.
    if (row < 0 || !setup_.edit) {
        if (row < 0) widgets::ShowMessage(this, NoDataText);
        return;
    }
    grid_->setCurrentRow(row);
    editCurrent();
}

}  // namespace basedata::ui
