// GridFooter: the footer row under a list grid (合计：, sums, counts, fixed texts).
#pragma once

#include <vector>

#include "widgets/column_strip.h"
#include "widgets/result_set_model.h"

namespace widgets {

// Shows ResultSetModel::footerCell of every column and recomputes them whenever the shown rows
// change (a new query, a filter, a sort).
class GridFooter : public ColumnStrip {
    Q_OBJECT

  public:
    GridFooter(QTableView* view, ResultSetModel* model, QWidget* parent);

    // The texts as shown, one per column.
    QStringList texts() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void recompute();

    ResultSetModel* model_;
    std::vector<ResultSetModel::FooterCell> cells_;
};

}  // namespace widgets
