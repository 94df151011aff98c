// The purchase and return summaries.
#include "purchase/ui/summary_window.h"

#include <QMenu>

#include "basedata/entry_result.h"
#include "purchase/ui/product_history_window.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace purchase::ui {

// The loader given to RankingScreen forwards the optional period and the top10 flag to LoadSummary
// for this window's kind.
InoutSummaryWindow::InoutSummaryWindow(const PurchaseEnv& env, InoutKind kind, QWidget* parent)
    : RankingScreen(
          env, SummaryTexts(kind), nullptr, QuantityColumn(kind),
          [db = &env.db, kind](const std::optional<Period>& p, bool top10) {
              return LoadSummary(*db, kind, p, top10);
          },
          parent),
      kind_(kind) {
    // The quantity column's field and its total footer follow the kind through QuantityColumn.
    grid()->setColumns({
        {.field = "编号", .width = 100},
        {.field = "产品名称", .width = 200, .footer = widgets::FooterKind::Label},
        {.field = "条形码", .width = 130},
        {.field = "型号", .width = 100},
        {.field = "规格", .width = 100},
        {.field = "描述", .width = 160},
        {.field = QuantityColumn(kind), .width = 100, .footer = widgets::FooterKind::Sum},
    });
    // Activating a row and the extra context-menu entry both run showHistory(). The entry's text
    // is "查看" followed by the history caption of the kind.
    connect(grid(), &widgets::DataGrid::rowActivated, this, [this] { showHistory(); });
    grid()->contextMenu()->addSeparator();
    grid()->contextMenu()->addAction(HistoryTexts(kind).caption.prepend(QStringLiteral("查看")),
                                     this, &InoutSummaryWindow::showHistory);
    reload();
}

// Shows NoDataText when no row is current. Otherwise it opens the row's product history in the
// same kind, limited to period().
void InoutSummaryWindow::showHistory() {
    const int row = grid()->currentRow();
    if (row < 0) {
        widgets::ShowMessage(this, basedata::NoDataText);
        return;
    }
    ShowProductHistory(env_, kind_, grid()->rows().text(row, u"编号"), period(), this);
}

}  // namespace purchase::ui
