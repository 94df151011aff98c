// CategoryPanel: the category tree beside a statistics grid; a node narrows the grid to the
// products of its category and those below it, the root shows every row.
#pragma once

#include "data/database.h"
#include "widgets/category_tree_view.h"

namespace widgets {
class DataGrid;
}

namespace reports::ui {

class CategoryPanel : public widgets::TwoxDBTreeView {
    Q_OBJECT

  public:
    // `field` is the grid's column of the product's category code.
    CategoryPanel(data::Database& db, widgets::DataGrid* grid, const QString& field,
                  QWidget* parent = nullptr);
    ~CategoryPanel() override;

    // Applies the chosen node to the grid's current rows (after every new query too).
    void applyFilter();

  private:
    widgets::DataGrid* grid_;
    QString field_;
};

}  // namespace reports::ui
