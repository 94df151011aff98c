// Tgongshi_sz_m_frm: the list of company money movements — of one kind ("本公司收入明细",
// "本公司支出明细"), of one account (from the balances) or of one item (from the funds status).
#pragma once

#include "finance/movement_list.h"
#include "session/session.h"
#include "widgets/list_screen.h"

class QAction;

namespace reports {
class RReport;
}
namespace widgets {
class DataGrid;
}

namespace finance::ui {

class Tgongshi_sz_m_frm : public widgets::ListScreen {
    Q_OBJECT

  public:
    // The mode is fixed here: a kind list has the add button ("新增收入" / "新增支出"), an
    // account or item list ("本公司收入支出明细") has none.
    Tgongshi_sz_m_frm(data::Database& db, app::Session& session, const QString& home,
                      MovementScope scope, QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    QAction* toolAction(const QString& text) const;
    // True once a movement was deleted or added here: the opener's totals have changed.
    bool changed() const { return changed_; }

    // The caption a list of this scope opens with.
    static QString captionOf(const MovementScope& scope);

    void addMovement();
    void deleteCurrent();
    void print();
    // The report "打印" previews: template, name, company, range and date, the rows as shown.
    void fillReport(reports::RReport& report) const;

  private:
    void reload();

    data::Database& db_;
    app::Session& session_;
    QString home_;
    MovementScope scope_;
    widgets::DataGrid* grid_;
    bool changed_ = false;
};

}  // namespace finance::ui
