// The funds overview: the tree of customers with an account, their balances and debts, and the
// screens opened for the customer picked.
#include "sales/ui/funds_overview_window.h"

#include <QAction>
#include <QSplitter>
#include <QTreeWidget>

#include "reports/engine/report_faces.h"
#include "sales/ui/funds_parts.h"
#include "sales/ui/money_movements_window.h"
#include "sales/ui/refund_dialog.h"
#include "sales/ui/refund_list_window.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace sales::ui {

// Builds the customer tree from FundsCustomers. If that query fails, the error is shown and
// `customers` stays empty, so the tree holds only its root. tree_ is null until then because the
// names must be loaded before the tree can be made.
Tkehu_zijin_frm::Tkehu_zijin_frm(const SalesEnv& env, bool canRefund, QWidget* parent)
    : ListScreen(FundsOverviewCaption, FundsOverviewCaption, parent),
      env_(env),
      tree_(nullptr),
      grid_(new widgets::DataGrid) {
    QStringList customers;
    widgets::RunShowingErrors(this, [&] { customers = FundsCustomers(env_.db); });
    tree_ = NewNameTree(FundsOverviewRoot, customers);
    using widgets::FooterKind;
    // "编号" is hidden but currentCode reads it. The footer counts the customers and sums the
    // balances and the debts of the rows shown.
    grid_->setColumns({
        {.field = "编号", .hidden = true},
        {.field = "客户名称", .width = 200, .footer = FooterKind::Count},
        {.field = "名称拼音间码", .width = 120},
        {.field = "结余金额",
         .width = 130,
         .format = widgets::kCurrencyFormat,
         .footer = FooterKind::Sum},
        {.field = "欠款金额",
         .width = 130,
         .format = widgets::kCurrencyFormat,
         .footer = FooterKind::Sum},
    });
    grid_->setFooterVisible(true);
    setCentralWidget(TreeBesideList(tree_, grid_));

    refund_ = addToolButton(QStringLiteral("从帐户向客户退现金"));
    refundList_ = addToolButton(QStringLiteral("查看退现金明细"));
    movements_ = addToolButton(QStringLiteral("查看资金往来明细"));
    print_ = addToolButton(QStringLiteral("打印"));
    addCloseButton();
    // Hiding the action does not disconnect it, so refund() can still be called directly when
    // canRefund is false.
    refund_->setVisible(canRefund);
    connect(refund_, &QAction::triggered, this, &Tkehu_zijin_frm::refund);
    connect(refundList_, &QAction::triggered, this, &Tkehu_zijin_frm::showRefunds);
    connect(movements_, &QAction::triggered, this, &Tkehu_zijin_frm::showMovements);
    connect(print_, &QAction::triggered, this, &Tkehu_zijin_frm::print);
    // Activating a row (the double click) opens the same movements as the toolbar button.
    connect(grid_, &widgets::DataGrid::rowActivated, this, [this](int) { showMovements(); });
    // The root or no node gives an empty name. Both signals are connected because clicking the
    // node that is already current does not emit currentItemChanged, and it still has to reload.
    const auto picked = [this] { load({.customerName = PickedName(tree_)}); };
    connect(tree_, &QTreeWidget::currentItemChanged, this, picked);
    connect(tree_, &QTreeWidget::itemClicked, this, picked);
    setStatusText(FundsOverviewHint);
    // NewNameTree made the root current with signals blocked before these connections existed, so
    // this first unfiltered load is the only one at startup.
    load({});
}

void Tkehu_zijin_frm::load(const FundsFilter& filter) {
    // The filter is kept so that showMovements can reload the same view after the movements screen
    // reports a change.
    filter_ = filter;
    widgets::RunShowingErrors(this, [&] { grid_->setRows(LoadFundsOverview(env_.db, filter_)); });
}

QString Tkehu_zijin_frm::currentCode() const {
    const int row = grid_->currentRow();
    // Both checks are needed: the current row can be set while no rows are shown.
    return grid_->shownRowCount() > 0 && row >= 0 ? grid_->rows().text(row, u"编号") : QString();
}

void Tkehu_zijin_frm::refund() {
    const int row = grid_->currentRow();
    // With no usable row the balance is a default Money, and RefundRefusal decides from that alone
    // whether to refuse with a message.
    const data::Money balance = grid_->shownRowCount() > 0 && row >= 0
                                    ? grid_->rows().money(row, u"结余金额")
                                    : data::Money();
    if (const std::optional<QString> refusal = RefundRefusal(balance)) {
        widgets::ShowMessage(this, *refusal);
        return;
    }
    const QString code = currentCode();
    Ttuixianjin_frm dialog(env_, code, grid_->rows().text(row, u"客户名称"), balance, this);
    // An empty voucher number from the freshly built dialog ends the refund without showing it.
    if (dialog.voucherNo().isEmpty()) return;
    // After a refund the list narrows to that customer, not to the previous filter.
    if (dialog.exec() == QDialog::Accepted) load({.customerCode = code});
}

void Tkehu_zijin_frm::showRefunds() {
    const QString code = currentCode();
    // No current row means no code, so the refund list is refused rather than opened empty.
    if (code.isEmpty()) {
        widgets::ShowMessage(this, NoRefundsToViewText);
        return;
    }
    Ttuixianjin_m_frm list(env_, code, this);
    list.exec();
    // The list is reloaded only when the refund list reports a change, narrowed to this customer.
    if (list.changed()) load({.customerCode = code});
}

void Tkehu_zijin_frm::showMovements() {
    Tkehu_zijin_wanglai_frm movements(env_, currentCode(), this);
    movements.exec();
    // Unlike refund and showRefunds, the earlier filter is reused, so the view the user had is
    // kept.
    if (movements.changed()) load(filter_);
}

void Tkehu_zijin_frm::fillReport(reports::RReport& report) const {
    // The template is looked up in env_.home; the company name goes into the printout's text
    // objects.
    FillReport(report, env_.home + u'/' + FundsOverviewTemplate, FundsOverviewCaption,
               FundsOverviewPrintTexts(env_.session.CompanyName));
    // The rows printed are the grid's shown rows, so the printout follows what is on screen.
    report.setData(grid_->shownRows());
}

void Tkehu_zijin_frm::print() {
    PreviewReport(this, [this](reports::RReport& report) { fillReport(report); });
}

}  // namespace sales::ui
