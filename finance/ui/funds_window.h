// Tgongshi_zijin_frm: the company's funds per income/expense item ("本公司资金状况"), with a
// kind tree and the movements of an item on a double click.
#pragma once

#include <functional>

#include "data/result_set.h"
#include "session/session.h"
#include "widgets/list_screen.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace widgets {
class DataGrid;
}

namespace finance::ui {

class Tgongshi_zijin_frm : public widgets::ListScreen {
    Q_OBJECT

  public:
    Tgongshi_zijin_frm(data::Database& db, app::Session& session, const QString& home,
                       QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    QTreeWidget* kindTree() const { return tree_; }

    // "查看明细": the movements of the item in `row` (the current row when none is given).
    void showDetail(int row = -1);

  private:
    // The kind of the node picked; empty for the root or no node.
    QString pickedKind() const;
    void nodePicked();
    void queryRange();
    // Runs a query now and again whenever the list must be read anew.
    void runQuery(std::function<data::ResultSet()> query);

    data::Database& db_;
    app::Session& session_;
    QString home_;
    QTreeWidget* tree_;
    widgets::DataGrid* grid_;
    std::function<data::ResultSet()> query_;
};

}  // namespace finance::ui
