// ResultSetModel: columns, the filter-row index, sorting with persistent indexes, and footers.
#include "widgets/result_set_model.h"

#include <QBrush>
#include <algorithm>
#include <numeric>
#include <optional>

#include "data/display_format.h"
#include "data/sql_error.h"

namespace widgets {

ResultSetModel::ResultSetModel(QObject* parent) : QAbstractTableModel(parent) {}

// A result set with no columns passes, so columns can be set before any rows arrive. Each
// specified field missing from the result throws. setRows and setColumns call this before starting
// a reset, so a throw leaves the model as it was.
void ResultSetModel::checkColumns(const data::ResultSet& rows) const {
    if (rows.columnCount() == 0) return;  // no rows yet
    for (const GridColumn& c : specified_)
        if (rows.columnIndex(c.field) < 0)
            throw data::SqlError(QStringLiteral("结果中没有列: %1").arg(c.field));
}

// Without specified columns, every result column is shown under its own name. fields_ maps each
// model column to a result column index, or -1 when it is missing, which checkColumns allows only
// for an empty result. Filter texts survive only when the column count is unchanged.
void ResultSetModel::resolveColumns() {
    if (!specified_.empty()) {
        columns_ = specified_;
    } else {
        columns_.clear();
        for (const QString& name : rows_.columnNames()) columns_.push_back(GridColumn{name});
    }
    fields_.clear();
    for (const GridColumn& c : columns_) fields_.push_back(rows_.columnIndex(c.field));
    if (filterTexts_.size() != columns_.size()) {
        filterTexts_.assign(columns_.size(), QString());
        filters_.assign(columns_.size(), ColumnFilter());
    } else {
        // Same columns: the filter texts stay, read again against the new column kinds.
        for (size_t c = 0; c < columns_.size(); ++c)
            filters_[c] = ColumnFilter::parse(
                filterTexts_[c], fields_[c] >= 0 && IsNumericKind(rows_.columnKind(fields_[c])));
    }
}

// shown_ lists the result rows that pass, in ascending order because r only increases. modelRow's
// binary search depends on that order. When no filter is set, shown_ stays empty and rows map one
// to one.
void ResultSetModel::refilter() {
    filtered_ = std::any_of(filters_.begin(), filters_.end(),
                            [](const ColumnFilter& f) { return !f.isEmpty(); });
    shown_.clear();
    if (!filtered_) return;
    // A text filter over a text column is asked once per distinct text, not once per row.
    struct Test {
        int column;
        std::optional<data::TextTest> texts;
    };
    std::vector<Test> tests;
    for (size_t c = 0; c < columns_.size(); ++c) {
        // Columns without a filter, or without a result field, add no test.
        if (filters_[c].isEmpty() || fields_[c] < 0) continue;
        Test& t = tests.emplace_back(Test{int(c), std::nullopt});
        // Only contains-filters over non-numeric columns get a per-text test. A negative answer
        // from it falls back to the filter's own per-row matches().
        if (filters_[c].isContains() && !IsNumericKind(rows_.columnKind(fields_[c])))
            t.texts.emplace(rows_, fields_[c],
                            [&f = filters_[c]](const QString& s) { return f.matchesText(s); });
    }
    for (int r = 0; r < rows_.rowCount(); ++r) {
        bool pass = true;
        // A row must pass every column's test. The loop stops at the first failure.
        for (size_t k = 0; k < tests.size() && pass; ++k) {
            const Test& t = tests[k];
            const int hit = t.texts ? (*t.texts)(rows_, rows_.sourceRow(r)) : -1;
            pass = hit >= 0 ? hit == 1
                            : filters_[size_t(t.column)].matches(
                                  rows_, r, fields_[size_t(t.column)], columns_[size_t(t.column)]);
        }
        if (pass) shown_.push_back(r);
    }
}

void ResultSetModel::setRows(data::ResultSet rows) {
    checkColumns(rows);
    beginResetModel();
    rows_ = std::move(rows);
    resolveColumns();
    // A remembered sort is applied again to new rows, but only when that column still exists and
    // has a field.
    if (sortColumn_ >= 0 && sortColumn_ < int(fields_.size()) && fields_[sortColumn_] >= 0)
        rows_.sort(fields_[sortColumn_], sortOrder_);
    refilter();
    endResetModel();
}

// If change throws, the model is still refiltered and the reset is ended before the exception is
// rethrown. This keeps beginResetModel and endResetModel paired, and views see whatever change
// left behind.
void ResultSetModel::changeRows(const std::function<void(data::ResultSet&)>& change) {
    beginResetModel();
    try {
        change(rows_);
    } catch (...) {
        refilter();
        endResetModel();
        throw;
    }
    refilter();
    endResetModel();
}

// The new columns are swapped in and checked. On a throw they are swapped back before any reset
// starts, so the model is unchanged. Clearing filterTexts_ makes resolveColumns reset every
// filter. The sort is dropped because column positions may now mean other fields.
void ResultSetModel::setColumns(std::vector<GridColumn> columns) {
    std::swap(specified_, columns);
    try {
        checkColumns(rows_);
    } catch (...) {
        std::swap(specified_, columns);
        throw;
    }
    beginResetModel();
    filterTexts_.clear();
    sortColumn_ = -1;
    resolveColumns();
    refilter();
    endResetModel();
}

// Columns out of range give -1, the same as a column without a result field.
int ResultSetModel::fieldIndex(int column) const {
    return column >= 0 && column < int(fields_.size()) ? fields_[column] : -1;
}

// The first column whose field matches, ignoring case, is returned.
int ResultSetModel::columnOf(QStringView field) const {
    for (int c = 0; c < int(columns_.size()); ++c)
        if (QStringView(columns_[c].field).compare(field, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

// This maps a result row to its model row, or -1 when it is hidden or out of range. With shown_ =
// {2, 5, 9}, result row 5 gives 1 and result row 6 gives -1.
int ResultSetModel::modelRow(int resultRow) const {
    if (!filtered_) return resultRow >= 0 && resultRow < rows_.rowCount() ? resultRow : -1;
    const auto it = std::lower_bound(shown_.begin(), shown_.end(), resultRow);
    return it != shown_.end() && *it == resultRow ? int(it - shown_.begin()) : -1;
}

void ResultSetModel::setColumnFilter(int column, const QString& text) {
    // An out-of-range column or an unchanged text does nothing and causes no reset.
    if (column < 0 || column >= int(columns_.size()) || filterTexts_[column] == text) return;
    beginResetModel();
    filterTexts_[column] = text;
    filters_[column] = ColumnFilter::parse(
        text, fields_[column] >= 0 && IsNumericKind(rows_.columnKind(fields_[column])));
    refilter();
    endResetModel();
}

void ResultSetModel::clearColumnFilters() {
    // When nothing is filtered and every text is already empty, there is nothing to clear and no
    // reset happens.
    if (!filtered_ && std::all_of(filterTexts_.begin(), filterTexts_.end(),
                                  [](const QString& t) { return t.isEmpty(); }))
        return;
    beginResetModel();
    filterTexts_.assign(columns_.size(), QString());
    filters_.assign(columns_.size(), ColumnFilter());
    refilter();
    endResetModel();
}

void ResultSetModel::setRowStyle(RowStyleFunction style) {
    rowStyle_ = std::move(style);
    // Changing the style repaints the foreground and background of every cell instead of resetting
    // the model. An empty model emits nothing.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

void ResultSetModel::setLoading(bool loading) {
    // footerChanged is emitted only when the flag actually changes.
    if (loading_ == loading) return;
    loading_ = loading;
    emit footerChanged();
}

// Only the rows currently shown are summed, with each model row mapped through resultRow. Null
// cells are skipped. A column without a field gives a zero Money.
data::Money ResultSetModel::columnSum(int column) const {
    data::Money sum;
    const int f = fieldIndex(column);
    if (f < 0) return sum;
    const int n = rowCount();
    for (int m = 0; m < n; ++m) {
        const int r = resultRow(m);
        if (!rows_.isNull(r, f)) sum += NumericValue(rows_, r, f);
    }
    return sum;
}

// While loading, Count and Sum footers show kFooterLoading. With redNegative, a negative sum is
// shown as its absolute value with the red flag set. For an Integer column without a format, units
// are divided by Scale, so any fraction is dropped.
ResultSetModel::FooterCell ResultSetModel::footerCell(int column) const {
    if (column < 0 || column >= int(columns_.size())) return {};
    const GridColumn& def = columns_[column];
    switch (def.footer) {
        case FooterKind::None:
            return {};
        case FooterKind::Label:
            return {kFooterLabel};
        case FooterKind::Text:
            return {def.footerText};
        case FooterKind::Count:
            return {loading_ ? kFooterLoading : QString::number(rowCount())};
        case FooterKind::Sum: {
            if (loading_) return {kFooterLoading};
            const int f = fieldIndex(column);
            if (f < 0) return {};
            const data::Money sum = columnSum(column);
            const bool red = def.redNegative && sum < data::Money();
            const data::Money shown = def.redNegative ? sum.abs() : sum;
            if (!def.format.isEmpty()) return {data::formatMoney(shown, def.format), red};
            if (rows_.columnKind(f) == data::ResultSet::ColumnKind::Integer)
                return {QString::number(shown.units() / data::Money::Scale), red};
            return {shown.toPlainString(), red};
        }
    }
    return {};
}

data::ResultSet ResultSetModel::shownRows() const {
    // The copy shares the result set's storage: only the order of the rows is new.
    if (!filtered_) {
        // Without a filter, every row is selected in rows_' current order, including any sort.
        std::vector<int> all(size_t(rows_.rowCount()));
        std::iota(all.begin(), all.end(), 0);
        return rows_.selectRows(all);
    }
    return rows_.selectRows(shown_);
}

int ResultSetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return filtered_ ? int(shown_.size()) : rows_.rowCount();
}

int ResultSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ResultSetModel::data(const QModelIndex& index, int role) const {
    // Invalid indexes and indexes from another model give an empty QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const int r = resultRow(index.row());
    const int f = fields_[index.column()];
    const GridColumn& def = columns_[index.column()];
    switch (role) {
        case Qt::DisplayRole:
            return f < 0 ? QString() : CellText(rows_, r, f, def);
        case Qt::EditRole:
            return f < 0 ? QVariant() : rows_.value(r, f);
        case Qt::TextAlignmentRole: {
            const bool numeric = f >= 0 && IsNumericKind(rows_.columnKind(f));
            return int((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        // For the foreground, red for a negative value wins first, then the column's colour, then
        // the row style's foreground.
        case Qt::ForegroundRole:
            if (f >= 0 && def.redNegative && IsNegative(rows_, r, f)) return QBrush(Qt::red);
            if (def.textColour.isValid()) return QBrush(def.textColour);
            if (rowStyle_) {
                const QColor c = rowStyle_(rows_, r).foreground;
                if (c.isValid()) return QBrush(c);
            }
            return {};
        case Qt::BackgroundRole:
            if (rowStyle_) {
                const QColor c = rowStyle_(rows_, r).background;
                if (c.isValid()) return QBrush(c);
            }
            return {};
        default:
            return {};
    }
}

QVariant ResultSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < int(columns_.size()) ? columns_[section].shownTitle()
                                                              : QVariant();
    // Vertical headers number the rows from 1, so model row 0 shows as 1.
    return section + 1;
}

Qt::ItemFlags ResultSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Items can be selected but never edited.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// Persistent indexes are remembered by source row before sorting. After sorting and refiltering,
// each one is moved to wherever its source row now sits. If a remembered row is at model row 0
// before the sort and at model row 3 after it, its index moves to row 3 in the same column. A
// column without a field is not sorted.
void ResultSetModel::sort(int column, Qt::SortOrder order) {
    const int f = fieldIndex(column);
    if (f < 0) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> sources;
    sources.reserve(before.size());
    for (const QModelIndex& i : before) sources.push_back(rows_.sourceRow(resultRow(i.row())));

    rows_.sort(f, order);
    sortColumn_ = column;
    sortOrder_ = order;
    // Refiltering is needed because shown_ holds positions in rows_, and the sort has just changed
    // them.
    refilter();

    if (!before.isEmpty()) {
        // where maps a source row to its new model row. A row that is no longer shown stays -1,
        // and its persistent index becomes invalid.
        std::vector<int> where(rows_.sourceRowCount(), -1);
        for (int m = 0, n = rowCount(); m < n; ++m) where[rows_.sourceRow(resultRow(m))] = m;
        QModelIndexList after;
        after.reserve(before.size());
        for (int k = 0; k < before.size(); ++k) {
            const int m = where[sources[k]];
            after << (m < 0 ? QModelIndex() : index(m, before[k].column()));
        }
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace widgets
