// ResultSetModel: the table model every list grid shows, over the visible rows of a result set.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <vector>

#include "data/result_set.h"
#include "widgets/column_filter.h"
#include "widgets/grid_column.h"

namespace widgets {

// Rows come from the result set in its own filter and sort order: the screen's filters
// (QuickFilter, a category subtree) and the header's sort work on the result set, so that what
// the data layer, the export and the printout see is the order the grid shows. The filter row
// narrows that further, through an index of the result set's visible rows kept here; a
// QSortFilterProxyModel would sort by its own comparison rather than the data layer's
// (nulls first, money exact, texts without regard to case) and go through QVariant for every
// comparison, which is slow at a hundred thousand rows.
class ResultSetModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // Colours of a row; an invalid colour keeps the grid's own.
    struct RowStyle {
        QColor foreground{};
        QColor background{};
    };
    // Gets the result set and one of its visible rows.
    using RowStyleFunction = std::function<RowStyle(const data::ResultSet&, int row)>;

    struct FooterCell {
        QString text;
        bool red = false;  // a negative sum of a red-negative column
    };

    explicit ResultSetModel(QObject* parent = nullptr);

    // Replaces the rows; the header's sort, if any, is applied to the new rows. Throws
    // data::SqlError when a column of the grid is not among the rows' columns.
    void setRows(data::ResultSet rows);
    const data::ResultSet& rows() const { return rows_; }
    // Lets `change` filter or sort the result set (QuickFilter, a row filter), then shows the
    // outcome.
    void changeRows(const std::function<void(data::ResultSet&)>& change);

    // The columns shown, in order; none given shows every column of the rows under its name.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    // The result set's column shown in a grid column; -1 when the rows do not have it.
    int fieldIndex(int column) const;
    // The grid column showing a field (without regard to case); -1 when none does.
    int columnOf(QStringView field) const;

    // The result set's visible row shown at a model row, and back (-1 when not shown).
    int resultRow(int row) const { return filtered_ ? shown_[row] : row; }
    int modelRow(int resultRow) const;

    // The filter row: one text per grid column, all of them applying together.
    void setColumnFilter(int column, const QString& text);
    void clearColumnFilters();

    void setRowStyle(RowStyleFunction style);

    // While only the first rows of a list are in (DataGrid::loadRows), sums and counts in the
    // footer read kFooterLoading instead of figures of a part.
    void setLoading(bool loading);
    // Whether a header sort or the filter row is applied.
    bool isReordered() const { return sortColumn_ >= 0 || filtered_; }

    // Sum of a numeric column over the shown rows, exact.
    data::Money columnSum(int column) const;
    // What the footer shows under a column, over the shown rows.
    FooterCell footerCell(int column) const;
    // A copy of the shown rows, in the order shown, with every column of the result set.
    data::ResultSet shownRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  signals:
    // The footer's cells changed without a change of rows.
    void footerChanged();

  private:
    void resolveColumns();
    void checkColumns(const data::ResultSet& rows) const;
    void refilter();

    data::ResultSet rows_;
    std::vector<GridColumn> specified_;  // as the screen gave them
    std::vector<GridColumn> columns_;    // shown: the specified ones, or one per result column
    std::vector<int> fields_;            // result set column of each grid column
    std::vector<QString> filterTexts_;
    std::vector<ColumnFilter> filters_;
    bool filtered_ = false;
    std::vector<int> shown_;  // visible result rows passing the filter row, when filtered_
    RowStyleFunction rowStyle_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool loading_ = false;
};

}  // namespace widgets
