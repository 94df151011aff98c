// Tzhanghao_now_frm: the balance of each company account ("本公司帐号状况"), the transfer
// between accounts, and an account's movements on a double click.
#pragma once

#include "data/database.h"
#include "session/session.h"
#include "widgets/list_screen.h"

class QAction;

namespace widgets {
class DataGrid;
}

namespace finance::ui {

class Tzhanghao_now_frm : public widgets::ListScreen {
    Q_OBJECT

  public:
    Tzhanghao_now_frm(data::Database& db, app::Session& session, const QString& home,
                      QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    QAction* transferAction() const { return transfer_; }

    // "公司帐号之间划转": the transfer screen; the balances are read again after a transfer.
    void transfer();
    // The movements of the account in `row` (the add button hidden).
    void showMovements(int row);

  private:
    void reload();

    data::Database& db_;
    app::Session& session_;
    QString home_;
    widgets::DataGrid* grid_;
    QAction* transfer_;
};

}  // namespace finance::ui
