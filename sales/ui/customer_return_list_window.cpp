// The return list: the customer tree, the date bar, the sky blue grid, printing and the delete.
#include "sales/ui/customer_return_list_window.h"

#include <QAction>
#include <QDateEdit>
#include <QMenu>
#include <QSplitter>
#include <QTreeWidget>

#include "reports/engine/report_faces.h"
#include "sales/ui/customer_return_form.h"
#include "sales/ui/funds_parts.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace sales::ui {

namespace {

// The field names are the column names of LoadCustomerReturnList's rows; deleteCurrent reads "流水号"
// by that name. Quantity and amount are summed in the footer, and the customer column counts the
// rows.
std::vector<widgets::GridColumn> returnColumns() {
    using widgets::FooterKind;
    return {
        {.field = "流水号", .width = 150, .footer = FooterKind::Label},
        {.field = "日期", .width = 100},
        {.field = "客户名称", .width = 160, .footer = FooterKind::Count},
        {.field = "产品名称", .width = 200},
        {.field = "退货单价", .width = 90, .format = widgets::kAmountFormat},
        {.field = "退货数量", .width = 80, .footer = FooterKind::Sum, .textColour = Qt::red},
        {.field = "退货金额",
         .width = 120,
         .format = widgets::kCurrencyFormat,
         .footer = FooterKind::Sum,
         .textColour = Qt::red},
        {.field = "经办职员", .width = 90},
        {.field = "备注", .width = 160},
    };
}

}  // namespace

// tree_ starts null and is built in the body only after the customer names are read. A failing
// read shows its error and builds the tree from an empty list.
Tkh_tuihuo_m_frm::Tkh_tuihuo_m_frm(const SalesEnv& env, QWidget* parent)
    : ListScreen(CustomerReturnListCaption, CustomerReturnListCaption, parent),
      env_(env),
      tree_(nullptr),
      grid_(new widgets::DataGrid) {
    QStringList customers;
    widgets::RunShowingErrors(this, [&] { customers = ReturnListCustomers(env_.db); });
    tree_ = NewNameTree(CustomerReturnListRoot, customers);
    grid_->setColumns(returnColumns());
    grid_->setFooterVisible(true);
    // Every row gets the same sky blue background, whatever it holds.
    grid_->setRowStyle([](const data::ResultSet&, int) {
        return widgets::ResultSetModel::RowStyle{.background = SkyBlue};
    });
    setCentralWidget(TreeBesideList(tree_, grid_));

    enableDateRange();
    // A date-bar query keeps the picked customer: period and customer name together form the
    // filter.
    connect(this, &ListScreen::rangeQueryRequested, this, [this] {
        load({.period = true,
              .from = fromEdit()->date(),
              .to = toEdit()->date(),
              .customerName = PickedName(tree_)});
    });
    // "All" picks the root, then loads with an empty filter, which drops both period and customer.
    // That load comes last, so it sets the final filter whatever the tree signals on the way.
    connect(this, &ListScreen::allRequested, this, [this] {
        PickRoot(tree_);
        load({});
    });
    print_ = addToolButton(QStringLiteral("打印"));
    newReturn_ = addToolButton(QStringLiteral("客户退货"));
    delete_ = addToolButton(QStringLiteral("删除单据"));
    addCloseButton();
    connect(print_, &QAction::triggered, this, &Tkh_tuihuo_m_frm::printList);
    connect(newReturn_, &QAction::triggered, this, &Tkh_tuihuo_m_frm::newReturn);
    connect(delete_, &QAction::triggered, this, &Tkh_tuihuo_m_frm::deleteCurrent);

    QMenu* menu = grid_->contextMenu();
    menu->addSeparator();
    printReturn_ = menu->addAction(QStringLiteral("打印单据"));
    connect(printReturn_, &QAction::triggered, this, &Tkh_tuihuo_m_frm::printReturn);
    connect(menu->addAction(QStringLiteral("删除单据")), &QAction::triggered, this,
            &Tkh_tuihuo_m_frm::deleteCurrent);
    // Picking a node, or clicking the node already picked, reads its returns again.
    connect(tree_, &QTreeWidget::currentItemChanged, this, &Tkh_tuihuo_m_frm::nodePicked);
    connect(tree_, &QTreeWidget::itemClicked, this, &Tkh_tuihuo_m_frm::nodePicked);
    // The first load comes after all connections are made, with an empty filter.
    load({});
}

// The filter is stored before loading, so filter() reports the last request even when the load
// fails and the grid keeps its old rows.
void Tkh_tuihuo_m_frm::load(const ReturnListFilter& filter) {
    filter_ = filter;
    widgets::RunShowingErrors(this,
                              [&] { grid_->setRows(LoadCustomerReturnList(env_.db, filter_)); });
}

// A picked node filters by name alone, dropping any period from the date bar.
void Tkh_tuihuo_m_frm::nodePicked() {
    load({.customerName = PickedName(tree_)});
}

// The entry is modal, and only a saved return changes the list. The root is picked, then the list
// is filtered by the saved customer's code, so the new return shows beside that customer's others.
void Tkh_tuihuo_m_frm::newReturn() {
    Tkh_tuihuo_frm entry(env_, this);
    entry.exec();
    if (!entry.saved()) return;
    PickRoot(tree_);
    load({.customerCode = entry.customerCode()});
}

// There is nothing to delete when the grid shows no rows or has no current row. The number is read
// before asking. After a confirmed delete, DeleteCustomerReturn's message is shown and the whole
// list reloads from the root.
void Tkh_tuihuo_m_frm::deleteCurrent() {
    const int row = grid_->currentRow();
    if (grid_->shownRowCount() == 0 || row < 0) {
        widgets::ShowMessage(this, NoReturnToDeleteText);
        return;
    }
    const QString number = grid_->rows().text(row, u"流水号");
    const basedata::Question ask = DeleteReturnQuestion();
    if (!widgets::AskOkCancel(this, ask.caption, ask.text)) return;
    DeletedReturn deleted;
    if (!widgets::RunShowingErrors(this, QStringLiteral("删除客户退货失败"),
                                   [&] { deleted = DeleteCustomerReturn(env_.db, number); }))
        return;
    widgets::ShowMessage(this, deleted.message);
    PickRoot(tree_);
    load({});
}

// The single-return printout takes its texts from the grid's current row under the company name.
void Tkh_tuihuo_m_frm::fillReturnReport(reports::RReport& report) const {
    FillReport(report, env_.home + u'/' + ReturnPrintTemplate, ReturnPrintTitle,
               ReturnPrintTexts(env_.session.CompanyName, grid_->rows(), grid_->currentRow()));
}

// The list printout always takes its dates from the date bar's edits and its data from the rows
// the grid shows.
void Tkh_tuihuo_m_frm::fillListReport(reports::RReport& report) const {
    FillReport(report, env_.home + u'/' + ReturnListTemplate, ReturnListPrintTitle,
               SalesListPrintTexts(env_.session.CompanyName, fromEdit()->date(), toEdit()->date()));
    report.setData(grid_->shownRows());
}

// The same empty check as deleteCurrent, but with the general no-data message.
void Tkh_tuihuo_m_frm::printReturn() {
    if (grid_->shownRowCount() == 0 || grid_->currentRow() < 0) {
        widgets::ShowMessage(this, basedata::NoDataText);
        return;
    }
    PreviewReport(this, [this](reports::RReport& report) { fillReturnReport(report); });
}

void Tkh_tuihuo_m_frm::printList() {
    PreviewReport(this, [this](reports::RReport& report) { fillListReport(report); });
}

}  // namespace sales::ui
