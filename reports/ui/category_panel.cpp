// The category tree of the statistics screens.
#include "reports/ui/category_panel.h"

#include "basedata/categories.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace reports::ui {

CategoryPanel::CategoryPanel(data::Database& db, widgets::DataGrid* grid, const QString& field,
                             QWidget* parent)
    : TwoxDBTreeView(parent), grid_(grid), field_(field) {
    setObjectName(QStringLiteral("categoryTree"));
    widgets::RunShowingErrors(this, [&] {
        // Load errors are shown rather than thrown, which leaves an empty tree. The root is
        // labelled 所有.
        LoadTree(basedata::LoadCategories(db), QStringLiteral("CataID"), QStringLiteral("所有"),
                 true, QStringLiteral("CataName"), QStringLiteral("ParentID"));
    });
    // Only the first top-level node is expanded.
    if (topLevelItemCount() > 0) topLevelItem(0)->setExpanded(true);
    connect(this, &QTreeWidget::itemClicked, this, &CategoryPanel::applyFilter);
}

CategoryPanel::~CategoryPanel() {
    DBTreeMan()->SetActive(false);
}

void CategoryPanel::applyFilter() {
    QTreeWidgetItem* node = currentItem();
    // No current node, or a node without a parent, clears the filter so every row shows.
    if (!node || !node->parent()) {
        grid_->clearRowFilter();
        return;
    }
    // The filter is built from the grid's current rows, hence the call after each query.
    grid_->setRowFilter(DBTreeMan()->RowFilter(node, grid_->rows(), field_));
}

}  // namespace reports::ui
