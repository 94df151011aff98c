// The money movements: the customer tree, the date bar, money paid back in sky blue and red,
// the payment and its delete, the list and one movement printed.
#include "sales/ui/money_movements_window.h"

#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>

#include "reports/engine/report_faces.h"
#include "sales/ui/funds_parts.h"
#include "sales/ui/payment_dialog.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace sales::ui {

namespace {

// One name shared by the column definition and the row style, so the two cannot drift apart.
const QString AmountColumn = QStringLiteral("实际金额");

}  // namespace

Tkehu_zijin_wanglai_frm::Tkehu_zijin_wanglai_frm(const SalesEnv& env, const QString& customerCode,
                                                 QWidget* parent)
    : ListScreen(MovementsCaption, MovementsCaption, parent),
      env_(env),
      tree_(nullptr),
      grid_(new widgets::DataGrid) {
    QStringList customers;
    widgets::RunShowingErrors(this, [&] { customers = AllCustomerNames(env_.db); });
    tree_ = NewNameTree(MovementsRoot, customers);
    using widgets::FooterKind;
    // The hidden "客户编号" is read by currentCustomer; the footer labels, counts and sums the amounts
    // shown.
    grid_->setColumns({
        {.field = "客户编号", .hidden = true},
        {.field = "收款凭证号", .width = 150, .footer = FooterKind::Label},
        {.field = "客户名称", .width = 160, .footer = FooterKind::Count},
        {.field = "名称拼音间码", .width = 100},
        {.field = "交费日期", .width = 100},
        {.field = AmountColumn,
         .width = 120,
         .format = widgets::kCurrencyFormat,
         .footer = FooterKind::Sum,
         .redNegative = true},
        {.field = "经办人", .width = 90},
        {.field = "摘要", .width = 300},
    });
    grid_->setFooterVisible(true);
    // Money paid back to the customer.
    grid_->setRowStyle([](const data::ResultSet& rows, int row) {
        // A negative amount is money paid back: its row gets the sky-blue background, and the
        // column's redNegative shows the amount itself in red.
        widgets::ResultSetModel::RowStyle style;
        if (rows.money(row, AmountColumn) < data::Money()) style.background = SkyBlue;
        return style;
    });
    setCentralWidget(TreeBesideList(tree_, grid_));

    enableDateRange();
    // "查看" runs the date range; the "all" request clears both the range and the tree choice.
    queryButton()->setText(QStringLiteral("查看"));
    connect(this, &ListScreen::rangeQueryRequested, this, [this] {
        // Every reload path drops the kept customer without movements, so pay() cannot act on a
        // customer who is no longer picked.
        withoutMovements_.reset();
        // The range query carries the picked name, which is empty at the root, together with the
        // two dates.
        load({.period = true,
              .from = fromEdit()->date(),
              .to = toEdit()->date(),
              .customerName = PickedName(tree_)});
    });
    connect(this, &ListScreen::allRequested, this, [this] {
        withoutMovements_.reset();
        // The root is made current with signals blocked, so nodePicked does not run a second load.
        PickRoot(tree_);
        load({});
    });
    pay_ = addToolButton(QStringLiteral("向客户帐户打款"));
    delete_ = addToolButton(QStringLiteral("删除销售外打款"));
    printVoucher_ = addToolButton(QStringLiteral("打印凭证"));
    print_ = addToolButton(QStringLiteral("打印"));
    addCloseButton();
    connect(pay_, &QAction::triggered, this, &Tkehu_zijin_wanglai_frm::pay);
    connect(delete_, &QAction::triggered, this, &Tkehu_zijin_wanglai_frm::deleteCurrent);
    connect(print_, &QAction::triggered, this, &Tkehu_zijin_wanglai_frm::print);
    connect(printVoucher_, &QAction::triggered, this, &Tkehu_zijin_wanglai_frm::printVoucher);
    // Both signals are connected so that clicking the node already current reloads it too.
    connect(tree_, &QTreeWidget::currentItemChanged, this, &Tkehu_zijin_wanglai_frm::nodePicked);
    connect(tree_, &QTreeWidget::itemClicked, this, &Tkehu_zijin_wanglai_frm::nodePicked);
    setStatusText(MovementsHint);
    // The first load is narrowed by the code passed in, which is empty when the caller had no
    // current row.
    load({.customerCode = customerCode});
}

void Tkehu_zijin_wanglai_frm::load(const MovementFilter& filter) {
    filter_ = filter;
    widgets::RunShowingErrors(this, [&] { grid_->setRows(LoadMoneyMovements(env_.db, filter_)); });
}

void Tkehu_zijin_wanglai_frm::nodePicked() {
    withoutMovements_.reset();
    const QString name = PickedName(tree_);
    // The root or no node shows every movement and keeps no customer.
    if (name.isEmpty()) {
        load({});
        return;
    }
    std::optional<FundsCustomer> customer;
    // If the lookup fails, the error is shown and the list is left as it was.
    if (!widgets::RunShowingErrors(this, [&] { customer = FindFundsCustomer(env_.db, name); }))
        return;
    // A customer without movements is kept, so that a first payment can be made for them.
    if (customer && !customer->hasMovements) withoutMovements_ = customer;
    load({.customerName = name});
}

std::optional<FundsCustomer> Tkehu_zijin_wanglai_frm::currentCustomer() const {
    const int row = grid_->currentRow();
    // A current row gives that row's customer, marked as having movements. Without one, the kept
    // customer without movements (possibly none) is returned.
    if (grid_->shownRowCount() > 0 && row >= 0)
        return FundsCustomer{grid_->rows().text(row, u"客户编号"),
                             grid_->rows().text(row, u"客户名称"), true};
    return withoutMovements_;
}

void Tkehu_zijin_wanglai_frm::pay() {
    const std::optional<FundsCustomer> customer = currentCustomer();
    if (!customer) {
        widgets::ShowMessage(this, NoCustomerForPaymentText);
        return;
    }
    Tdakuan_frm payment(env_, customer->code, customer->name, this);
    // An empty voucher number from the freshly built dialog ends the payment without showing it.
    if (payment.voucherNo().isEmpty()) return;
    if (payment.exec() != QDialog::Accepted) return;
    // changed_ is what tells the funds overview to reload after this window closes.
    changed_ = true;
    withoutMovements_.reset();
    load({.customerCode = customer->code});
}

void Tkehu_zijin_wanglai_frm::deleteCurrent() {
    const int row = grid_->currentRow();
    // Deleting needs a current row, because the voucher number comes from it.
    if (grid_->shownRowCount() == 0 || row < 0) {
        widgets::ShowMessage(this, NothingToDeleteHereText);
        return;
    }
    const QString voucher = grid_->rows().text(row, u"收款凭证号");
    FundsResult deleted;
    if (!widgets::RunShowingErrors(this, QStringLiteral("删除销售外打款失败"),
                                   [&] { deleted = DeletePayment(env_.db, voucher); }))
        return;
    // Only a successful delete marks the window changed and reloads, narrowed to the customer the
    // result names.
    if (deleted.ok) {
        changed_ = true;
        load({.customerCode = deleted.customerCode});
    }
    // The result's message is shown after the reload, whether or not the delete was made.
    widgets::ShowMessage(this, deleted.message);
}

void Tkehu_zijin_wanglai_frm::fillReport(reports::RReport& report) const {
    FillReport(
        report, env_.home + u'/' + MovementsTemplate, MovementsCaption,
        FundsListPrintTexts(env_.session.CompanyName, filter_.period, filter_.from, filter_.to));
    report.setData(grid_->shownRows());
}

void Tkehu_zijin_wanglai_frm::print() {
    PreviewReport(this, [this](reports::RReport& report) { fillReport(report); });
}

void Tkehu_zijin_wanglai_frm::fillVoucherReport(reports::RReport& report) const {
    // printVoucher has already checked that a current row exists; the title and the texts both
    // come from that row.
    const int row = grid_->currentRow();
    FillReport(report, env_.home + u'/' + VoucherTemplate, VoucherTitle(grid_->rows(), row),
               VoucherPrintTexts(env_.session.CompanyName, grid_->rows(), row));
}

void Tkehu_zijin_wanglai_frm::printVoucher() {
    // Without a current row there is no movement to print, so a no-data message is shown instead.
    if (grid_->shownRowCount() == 0 || grid_->currentRow() < 0) {
        widgets::ShowMessage(this, basedata::NoDataText);
        return;
    }
    PreviewReport(this, [this](reports::RReport& report) { fillVoucherReport(report); });
}

}  // namespace sales::ui
