// DataGrid: the grid's view set-up, its menu, the filter row's timing and the export table.
#include "widgets/data_grid.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

#include "data/database.h"
#include "data/quick_filter.h"
#include "data/row_stream.h"
#include "widgets/grid_filter_row.h"
#include "widgets/grid_footer.h"
#include "widgets/messages.h"

namespace widgets {

// Every child is parented to the grid, so Qt deletes them with it. The view is fully set up before
// the filter row and the footer are built on it, and the model is set on the view before
// selectionModel() is connected further down, because the selection model belongs to that model.
DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent),
      view_(new QTableView(this)),
      model_(new ResultSetModel(this)),
      menu_(new QMenu(this)) {
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setAlternatingRowColors(true);
    view_->setWordWrap(false);
    // With CustomContextMenu the view shows no menu of its own and emits
    // customContextMenuRequested instead, which pops up menu_ below.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Fixed row heights keep a hundred thousand rows as cheap as a hundred.
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are the font's height plus 8 pixels, so a 17-pixel font gives 25-pixel rows.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
    QHeaderView* header = view_->horizontalHeader();
    // Section -1 puts the arrow on no column. It is set before setSortingEnabled(true) because
    // enabling sorting sorts by the indicator's current section.
    header->setSortIndicator(-1, Qt::AscendingOrder);  // rows start in the query's order
    header->setSortIndicatorShown(true);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    view_->setSortingEnabled(true);
    // The view's own filter sees Enter key presses, and the viewport's filter sees resizes that
    // refit the columns; both are handled in eventFilter.
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);

    // The filter row starts hidden; the menu or setColumnFilter opens it.
    filterRow_ = new GridFilterRow(view_, this);
    filterRow_->hide();
    footer_ = new GridFooter(view_, model_, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(filterRow_);
    // A stretch of 1 gives the view all spare height between the filter row above and the footer
    // below.
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);

    openFilter_ = menu_->addAction(QStringLiteral("打开过虑栏"));
    closeFilter_ = menu_->addAction(QStringLiteral("关闭过虑栏"));
    connect(openFilter_, &QAction::triggered, this, [this] { setFilterRowVisible(true); });
    connect(closeFilter_, &QAction::triggered, this, [this] { setFilterRowVisible(false); });
    // Just before the menu shows, exactly one of the two actions is enabled, read from the row's
    // state at that moment, since setColumnFilter can open the row without the menu.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        openFilter_->setEnabled(!isFilterRowVisible());
        closeFilter_->setEnabled(isFilterRowVisible());
    });
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(view_->viewport()->mapToGlobal(at)); });

    // Typing filters after a short pause, Enter at once.
    filterDelay_.setSingleShot(true);
    // Each edit restarts the single-shot timer, so filters apply 300 ms after the last keystroke.
    // Enter stops the timer so the same texts are not applied a second time.
    filterDelay_.setInterval(300);
    connect(&filterDelay_, &QTimer::timeout, this, &DataGrid::applyPendingFilters);
    connect(filterRow_, &GridFilterRow::textEdited, this, [this] { filterDelay_.start(); });
    connect(filterRow_, &GridFilterRow::returnPressed, this, [this] {
        filterDelay_.stop();
        applyPendingFilters();
    });

    connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // resultRow turns the view's row, after sorting and filtering, into the result set's row
        // number.
        if (index.isValid()) emit rowActivated(model_->resultRow(index.row()));
    });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                emit currentRowChanged(current.isValid() ? model_->resultRow(current.row()) : -1);
            });
    // As a data set's cursor, the grid always stands on a row when there is one.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // Runs only when rows exist and nothing is current, so an empty result leaves no
        // selection.
        if (model_->rowCount() > 0 && !view_->currentIndex().isValid()) selectModelRow(0);
    });
}

void DataGrid::setColumns(std::vector<GridColumn> columns) {
    // The sort indicator, the filter row's editors and the column layout all follow the new
    // columns, in that order.
    model_->setColumns(std::move(columns));
    // New columns start unsorted, as the model does.
    view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    filterRow_->rebuild();
    applyColumnLayout();
}

void DataGrid::setRows(data::ResultSet rows) {
    // Any stream from an earlier loadRows is dropped first, so its rows cannot arrive over these.
    stopLoading();
    const int before = model_->columnCount();
    model_->setRows(std::move(rows));
    // The filter row and the column layout are redone only when the column count changed, so
    // widths the user dragged survive a refresh with the same columns.
    if (model_->columnCount() != before) {
        filterRow_->rebuild();
        applyColumnLayout();
    }
}

void DataGrid::loadRows(data::Database& db, const QString& sql, const data::Params& params) {
    bool complete = false;
    // complete is set when the first kFirstRows rows are the whole result. For example, a 500-row
    // result needs no worker, and rowsLoaded is emitted at once.
    data::ResultSet first = db.queryFirstRows(sql, params, kFirstRows, &complete);
    // A worker can only read what is committed to a file: an open transaction's rows or an
    // in-memory database are read here, whole.
    if (!complete && (db.inTransaction() || !QFileInfo(db.path()).isFile())) {
        // The statement runs a second time, unlimited, on this connection.
        first = db.query(sql, params);
        complete = true;
    }
    setRows(std::move(first));
    if (complete) {
        emit rowsLoaded();
        return;
    }
    // The worker reads from the database file by its path. It is parented to the grid, and its two
    // signals end the load in takeLoadedRows or loadFailed.
    stream_ = new data::RowStream(db.path(), sql, params, this);
    connect(stream_, &data::RowStream::finished, this, &DataGrid::takeLoadedRows);
    connect(stream_, &data::RowStream::failed, this, &DataGrid::loadFailed);
    model_->setLoading(true);
}

void DataGrid::stopLoading() {
    // Returns at once when nothing is loading, so setRows can call it every time.
    if (!stream_) return;
    delete stream_;  // stops the worker's read; it emits nothing more
    stream_ = nullptr;
    model_->setLoading(false);
}

void DataGrid::waitForRows() const {
    // Returns at once when no load is running.
    if (stream_) stream_->wait();
}

void DataGrid::takeLoadedRows(data::ResultSet rows) {
    // Called from the stream's own signal: it goes once the signal has returned.
    stream_->deleteLater();
    stream_ = nullptr;
    // A person reading the first rows keeps their place, unless a sort or a filter makes the
    // whole list start elsewhere.
    const bool keepPlace = !model_->isReordered();
    // The current index and the scroll value are read before setRows, because the new rows replace
    // them.
    const QModelIndex current = view_->currentIndex();
    const int scrolled = view_->verticalScrollBar()->value();
    model_->setLoading(false);
    model_->setRows(std::move(rows));
    // The same model row and column become current again and the scroll position is restored,
    // provided that row still exists in the new rows.
    if (keepPlace && current.isValid() && current.row() < model_->rowCount()) {
        view_->setCurrentIndex(model_->index(current.row(), current.column()));
        view_->verticalScrollBar()->setValue(scrolled);
    }
    emit rowsLoaded();
}

void DataGrid::loadFailed(const QString& message) {
    stream_->deleteLater();
    stream_ = nullptr;
    model_->setLoading(false);
    // An empty selection of the current rows keeps their columns with no rows, so the grid shows
    // its headers and nothing under them.
    model_->setRows(model_->rows().selectRows({}));
    emit rowsLoaded();
    ShowError(this, message);
}

void DataGrid::applyColumnLayout() {
    const auto& columns = model_->columns();
    for (int c = 0; c < int(columns.size()); ++c) {
        // A width of 0 or less leaves the column's current width, and the proportional fit runs
        // afterwards.
        view_->setColumnHidden(c, columns[c].hidden);
        if (columns[c].width > 0) view_->setColumnWidth(c, columns[c].width);
    }
    fitColumnsToWidth();
}

// On a wide screen the columns share the room the grid has, in proportion to their widths,
// instead of cutting names short beside empty space; on a narrow one they keep their widths
// and the grid scrolls.
void DataGrid::fitColumnsToWidth() {
    // Hidden columns are skipped, and columns with no definition, or with no width, ask for the
    // header's default. For example, widths of 100, 100 and 100 in a 1000-pixel viewport get 333
    // and 333, and the last column gets 1000 − 666 = 334, so the widths add up to the viewport
    // exactly.
    const auto& columns = model_->columns();
    const int defaultWidth = view_->horizontalHeader()->defaultSectionSize();
    std::vector<std::pair<int, int>> shown;  // column, width it asks for
    int wanted = 0;
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (view_->isColumnHidden(c)) continue;
        const int width =
            c < int(columns.size()) && columns[c].width > 0 ? columns[c].width : defaultWidth;
        shown.emplace_back(c, width);
        wanted += width;
    }
    const int room = view_->viewport()->width();
    // When no column is shown there is nothing to share, and the division by wanted below is
    // avoided.
    if (shown.empty() || wanted <= 0) return;
    if (room <= wanted) {
        for (const auto& [c, width] : shown) view_->setColumnWidth(c, width);
        return;
    }
    int given = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto& [c, width] = shown[i];
        // qint64 keeps width × room from overflowing int. Integer division rounds down, and the
        // last column absorbs the remainder.
        const int share = i + 1 == shown.size() ? room - given : int(qint64(width) * room / wanted);
        view_->setColumnWidth(c, share);
        given += share;
    }
}

void DataGrid::quickFilter(const QString& text) {
    // Waiting first makes the filter cover the whole list, not just the first rows.
    waitForRows();
    model_->changeRows([&text](data::ResultSet& rows) { data::QuickFilter(rows, text); });
}

void DataGrid::setRowFilter(data::ResultSet::RowPredicate predicate) {
    waitForRows();
    model_->changeRows([&predicate](data::ResultSet& rows) {
        // An empty predicate clears the filter instead of installing an empty function.
        if (predicate)
            rows.setRowFilter(std::move(predicate));
        else
            rows.clearRowFilter();
    });
}

void DataGrid::clearRowFilter() {
    waitForRows();
    model_->changeRows([](data::ResultSet& rows) { rows.clearRowFilter(); });
}

void DataGrid::setRowStyle(ResultSetModel::RowStyleFunction style) {
    model_->setRowStyle(std::move(style));
}

void DataGrid::setFooterVisible(bool visible) {
    footer_->setVisible(visible);
}
bool DataGrid::isFooterVisible() const {
    // isHidden reflects the explicit hide flag, so the answer holds even while the grid itself is
    // not on screen.
    return !footer_->isHidden();
}
QStringList DataGrid::footerTexts() const {
    return footer_->texts();
}

void DataGrid::setFilterRowVisible(bool visible) {
    if (visible) {
        filterRow_->show();
        return;
    }
    // The timer is stopped so pending keystrokes cannot re-apply filters after the row closes. The
    // texts are emptied so that reopening the row shows no stale condition.
    filterDelay_.stop();
    filterRow_->hide();
    for (int c = 0; c < model_->columnCount(); ++c) filterRow_->setText(c, QString());
    model_->clearColumnFilters();
}

bool DataGrid::isFilterRowVisible() const {
    return !filterRow_->isHidden();
}

void DataGrid::setColumnFilter(int column, const QString& text) {
    // The row is opened first, so that the condition shows in it.
    if (!isFilterRowVisible()) setFilterRowVisible(true);
    filterRow_->setText(column, text);
    model_->setColumnFilter(column, text);
}

void DataGrid::applyPendingFilters() {
    for (int c = 0; c < model_->columnCount(); ++c)
        model_->setColumnFilter(c, filterRow_->text(c));  // unchanged texts do nothing
}

int DataGrid::currentRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? model_->resultRow(current.row()) : -1;
}

void DataGrid::setCurrentRow(int resultRow) {
    // modelRow gives the view's row for a result row. selectModelRow ignores rows out of range.
    selectModelRow(model_->modelRow(resultRow));
}

void DataGrid::selectModelRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    int column = 0;
    while (column < model_->columnCount() - 1 && view_->isColumnHidden(column)) ++column;
    view_->setCurrentIndex(model_->index(row, column));
}

data::ExportTable DataGrid::exportTable() const {
    return data::exportTableOf(exportRows());
}

data::ExportRows DataGrid::exportRows() const {
    // Waiting first makes the export include the whole list.
    waitForRows();
    const QHeaderView* header = view_->horizontalHeader();
    std::vector<data::VisibleColumn> columns;
    // Columns go in on-screen order. If the user dragged logical column 2 to the front, visual 0
    // maps to 2 and that column is exported first. Hidden columns and columns with no result-set
    // field are left out.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical) || model_->fieldIndex(logical) < 0) continue;
        columns.push_back({model_->columns()[logical].field,
                           model_->headerData(logical, Qt::Horizontal).toString()});
    }
    if (columns.empty()) return {};
    return data::exportRowsFrom(model_->shownRows(), columns);
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::Resize) fitColumnsToWidth();
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on a current row activates it and swallows the key; without a current row the key
        // goes on to the view.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && currentRow() >= 0) {
            emit rowActivated(currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace widgets
