// DataGrid: the read-only list grid of the list screens, with footer, filter row and export.
#pragma once

#include <QTableView>
#include <QTimer>
#include <QWidget>

#include "data/export/export_table.h"
#include "data/param.h"
#include "data/result_set.h"
#include "widgets/grid_column.h"
#include "widgets/result_set_model.h"

class QAction;
class QMenu;

namespace data {
class Database;
class RowStream;
}  // namespace data

namespace widgets {

class GridFilterRow;
class GridFooter;

// A QTableView over a ResultSetModel: whole-row selection, sorting by the header, a footer row
// under the columns and a filter row over them, opened and closed from the right-click menu
// ("打开过虑栏" / "关闭过虑栏"). Screens add their own entries to that menu.
class DataGrid : public QWidget {
    Q_OBJECT

  public:
    explicit DataGrid(QWidget* parent = nullptr);

    QTableView* view() const { return view_; }
    ResultSetModel* model() const { return model_; }

    // Columns in order, with titles, widths, formats and footers; none shows every column.
    // Throws data::SqlError when the rows already shown lack one of the fields.
    void setColumns(std::vector<GridColumn> columns);
    // Shows new rows (a query's result); throws data::SqlError when a column's field is missing.
    void setRows(data::ResultSet rows);
    // Shows the rows of a statement run on `db`. A list of more than kFirstRows rows shows its
    // first rows at once and the whole list when a worker has read it on a connection of its own
    // (the screen stays usable meanwhile): until then the footer's sums and counts read
    // kFooterLoading, a sort or the filter row applies to the whole list again when it comes,
    // and the quick search, row filters, printing and export wait for it. Throws data::SqlError
    // as setRows does; an error of the worker's read is shown in a message box and leaves the
    // grid empty.
    void loadRows(data::Database& db, const QString& sql, const data::Params& params = {});
    static constexpr int kFirstRows = 2000;
    bool isLoading() const { return stream_ != nullptr; }
    // Waits (the screen painting, user input held back) until loadRows' whole list is shown.
    void waitForRows() const;
    const data::ResultSet& rows() const { return model_->rows(); }

    // The screen's filters, which work on the result set itself.
    void quickFilter(const QString& text);  // data::QuickFilter
    void setRowFilter(data::ResultSet::RowPredicate predicate);
    void clearRowFilter();

    // Colours of whole rows; see ResultSetModel::RowStyleFunction.
    void setRowStyle(ResultSetModel::RowStyleFunction style);

    void setFooterVisible(bool visible);
    bool isFooterVisible() const;
    QStringList footerTexts() const;

    // Closing the filter row also drops its conditions, so no hidden filter stays behind.
    void setFilterRowVisible(bool visible);
    bool isFilterRowVisible() const;
    // As if typed into the filter row over `column`, applied at once.
    void setColumnFilter(int column, const QString& text);
    GridFilterRow* filterRow() const { return filterRow_; }

    QMenu* contextMenu() const { return menu_; }
    QAction* openFilterRowAction() const { return openFilter_; }
    QAction* closeFilterRowAction() const { return closeFilter_; }

    // Rows as the result set counts them (its visible rows); -1 when there is none.
    int currentRow() const;
    void setCurrentRow(int resultRow);
    int shownRowCount() const { return model_->rowCount(); }
    // A copy of the rows as shown (every filter applied, in the order shown), for printing.
    data::ResultSet shownRows() const {
        waitForRows();
        return model_->shownRows();
    }

    // What the grid shows, for the export writers: the shown rows in their order, the columns
    // that are not hidden in their on-screen order, under the titles shown.
    data::ExportTable exportTable() const;
    // The same rows made cell by cell as a writer asks for them (no copy of a large list).
    data::ExportRows exportRows() const;

  signals:
    // The whole list of loadRows is shown (also when it failed and the grid was emptied).
    void rowsLoaded();
    // A row was double-clicked or Enter was pressed on it.
    void rowActivated(int resultRow);
    void currentRowChanged(int resultRow);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyColumnLayout();
    void fitColumnsToWidth();
    void applyPendingFilters();
    void selectModelRow(int row);
    void stopLoading();
    void takeLoadedRows(data::ResultSet rows);
    void loadFailed(const QString& message);

    QTableView* view_;
    ResultSetModel* model_;
    GridFilterRow* filterRow_;
    GridFooter* footer_;
    QMenu* menu_;
    QAction* openFilter_;
    QAction* closeFilter_;
    QTimer filterDelay_;
    data::RowStream* stream_ = nullptr;  // the rest of loadRows' list, while it is read
};

}  // namespace widgets
