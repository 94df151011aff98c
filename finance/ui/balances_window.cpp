// The balances screen.
#include "finance/ui/balances_window.h"

#include <QAction>

#include "basedata/entry_result.h"
#include "finance/accounts.h"
#include "finance/items.h"
#include "finance/ui/movement_list_window.h"
#include "finance/ui/transfer_form.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace finance::ui {

// The transfer tool button takes the transfer item's name as its text. Columns and signal
// connections are set up before the first reload fills the grid.
Tzhanghao_now_frm::Tzhanghao_now_frm(data::Database& db, app::Session& session, const QString& home,
                                     QWidget* parent)
    : ListScreen(QStringLiteral("本公司帐号管理"), QStringLiteral("本公司帐号状况"), parent),
      db_(db),
      session_(session),
      home_(home),
      grid_(new widgets::DataGrid),
      transfer_(addToolButton(TransferItemName)) {
    // bianhao stays hidden but is the value showMovements reads to open an account's movements.
    grid_->setColumns({
        {.field = "bianhao", .hidden = true},
        {.field = "收支帐号名称", .width = 240, .footer = widgets::FooterKind::Count},
        {.field = "剩余金额",
         .width = 180,
         .format = widgets::kCurrencyFormat,
         .footer = widgets::FooterKind::Sum},
    });
    setCentralWidget(grid_);
    setStatusText(QStringLiteral("提示：双击查看明细。"));
    connect(transfer_, &QAction::triggered, this, &Tzhanghao_now_frm::transfer);
    addCloseButton();
    connect(grid_, &widgets::DataGrid::rowActivated, this, &Tzhanghao_now_frm::showMovements);
    reload();
}

void Tzhanghao_now_frm::reload() {
    widgets::RunShowingErrors(this, [&] { grid_->setRows(LoadAccountBalances(db_)); });
}

void Tzhanghao_now_frm::transfer() {
    // Balances are read again only when the transfer screen's run reports true.
    if (Thuazhuan_frm(db_, session_, home_, this).run()) reload();
}

void Tzhanghao_now_frm::showMovements(int row) {
    // A negative row means nothing was activated, so the no-data message is shown instead of a
    // list.
    if (row < 0) {
        widgets::ShowMessage(this, basedata::NoDataText);
        return;
    }
    const QString account = grid_->rows().text(row, u"bianhao");
    // The list is fixed to this account. After it closes, balances are reloaded only if it reports
    // a change.
    Tgongshi_sz_m_frm list(db_, session_, home_, {MovementScope::Mode::Account, account}, this);
    list.exec();
    if (list.changed()) reload();
}

}  // namespace finance::ui
