// GridFilterRow: the per-column filter row a list grid shows over its columns.
#pragma once

#include <QLineEdit>
#include <vector>

#include "widgets/column_strip.h"

namespace widgets {

// One text field per column, lined up with the columns; reports what is typed and leaves the
// filtering to the grid.
class GridFilterRow : public ColumnStrip {
    Q_OBJECT

  public:
    GridFilterRow(QTableView* view, QWidget* parent);

    // One empty field per column of the view's model.
    void rebuild();
    // Sets a field's text without reporting it as typed.
    void setText(int column, const QString& text);
    QString text(int column) const;
    QLineEdit* field(int column) const;
    QSize sizeHint() const override;

  signals:
    void textEdited(int column, const QString& text);
    void returnPressed(int column);

  protected:
    void placeCells() override;

  private:
    std::vector<QLineEdit*> fields_;
    int fieldHeight_;
};

}  // namespace widgets
