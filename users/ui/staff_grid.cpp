// Staff grid of the password windows.
#include "users/ui/staff_grid.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace users::ui {

// The grid owns its model. It is read-only, with single whole-row selection.
StaffGrid::StaffGrid(QWidget* parent) : QTableView(parent), model_(new QStandardItemModel(this)) {
    model_->setHorizontalHeaderLabels(
        {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("姓名拼音间码")});
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    // The selection model exists only after setModel, so this connect must come after it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &StaffGrid::currentStaffChanged);
}

// rows_ is kept in the same order as the model's rows, so current() can index it by view row.
void StaffGrid::setRows(std::vector<StaffLogin> rows) {
    rows_ = std::move(rows);
    model_->removeRows(0, model_->rowCount());
    for (const StaffLogin& s : rows_) {
        model_->appendRow(
            {new QStandardItem(s.code), new QStandardItem(s.name), new QStandardItem(s.pinyin)});
    }
    resizeColumnsToContents();
    // The code and name columns are made at least 96 px wide; e.g. a 70 px column becomes 96.
    for (int c = 0; c < 2; ++c) setColumnWidth(c, qMax(columnWidth(c), 96));
    if (!rows_.empty()) {
        setCurrentIndex(model_->index(0, 0));
    }
    // Emitted even when the current row stays row 0 or the list is empty, so listeners always
    // refresh after a reload.
    emit currentStaffChanged();
}

// A view with no current index gives row -1, which yields nullopt.
std::optional<StaffLogin> StaffGrid::current() const {
    const int row = currentIndex().row();
    if (row < 0 || row >= int(rows_.size())) return std::nullopt;
    return rows_[row];
}

}  // namespace users::ui
