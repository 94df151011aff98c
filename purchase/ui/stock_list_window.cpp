// The stock list: tree, search, stock value, and the documents and histories it opens.
#include "purchase/ui/stock_list_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "basedata/categories.h"
#include "data/sql_text.h"
#include "purchase/purchase_entry.h"
#include "purchase/purchase_return.h"
#include "purchase/stock_views.h"
#include "purchase/ui/document_list_window.h"
#include "purchase/ui/product_history_window.h"
#include "purchase/ui/purchase_form.h"
#include "purchase/ui/return_form.h"
#include "reports/engine/report_faces.h"
#include "widgets/category_tree_view.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"
#include "widgets/search_box.h"

namespace purchase::ui {

// Builds a horizontal splitter with the category tree on the left and the search row and stock
// grid on the right, then the toolbar and the grid's extra menu items. It loads the category tree
// and selects its root before connecting the tree's signals, so selecting the root does not filter
// rows that are not loaded yet. The final reload() fills the grid and applies the filter.
Tkucun_frm::Tkucun_frm(const PurchaseEnv& env, bool withDocuments, QWidget* parent)
    : ListScreen(StockListCaption, StockListCaption, parent),
      env_(env),
      tree_(new widgets::TwoxDBTreeView),
      grid_(new widgets::DataGrid) {
    tree_->setObjectName(QStringLiteral("categoryTree"));
    // The product count and the stock-quantity and stock-value totals are footers. The unit column
    // is defined but hidden.
    grid_->setColumns({
        {.field = "产品名称", .width = 220, .footer = widgets::FooterKind::Count},
        {.field = "库存数量", .title = "库存量", .width = 90, .footer = widgets::FooterKind::Sum},
        {.field = "进价", .title = "平均进价", .width = 100, .format = widgets::kCurrencyFormat},
        {.field = "库存金额",
         .width = 120,
         .format = widgets::kCurrencyFormat,
         .footer = widgets::FooterKind::Sum},
        {.field = "计量单位", .title = "单位", .hidden = true},
        {.field = "参考销售价格",
         .title = "参考售价",
         .width = 100,
         .format = widgets::kCurrencyFormat},
        {.field = "条形码", .width = 130},
        {.field = "规格", .width = 110},
    });
    // The search box is built over the grid, so its searching applies to the grid's rows.
    search_ = new widgets::QuickSearchBox(grid_);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(search_, 1);
    // Each button gets autoDefault off and is appended to the search row after the box, in call
    // order. It is connected to the slot given with it.
    const auto panelButtonFor = [&](const QString& text, auto slot) {
        auto* b = new QPushButton(text);
        b->setAutoDefault(false);
        searchRow->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    // The first two buttons open the whole purchase or return document list. The third turns on
    // the zero-stock exclusion and reloads.
    panelButtonFor(QStringLiteral("所有进货明细"), [this] { showAllRows(false); });
    panelButtonFor(QStringLiteral("所有退货明细"), [this] { showAllRows(true); });
    panelButtonFor(QStringLiteral("去除零库存商品"), [this] { dropZeroStock(); });
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(searchRow);
    rightLayout->addWidget(grid_, 1);
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(tree_);
    splitter->addWidget(right);
    // Stretch factor 1 on the right pane makes the grid take any extra width. The tree starts at
    // 200 pixels and the grid at 900.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 900});
    setCentralWidget(splitter);

    // toolAction() finds actions by exact text, so a lookup must use the padded text "  进货  " as
    // written here.
    QAction* buy = addToolButton(QStringLiteral("  进货  "));
    QAction* back = addToolButton(QStringLiteral("退货"));
    back->setToolTip(QStringLiteral("点击鼠标右键操作其他"));
    connect(buy, &QAction::triggered, this, &Tkucun_frm::purchase);
    connect(back, &QAction::triggered, this, &Tkucun_frm::sendBack);
    // When withDocuments is false these two actions are only hidden. They stay connected.
    buy->setVisible(withDocuments);
    back->setVisible(withDocuments);
    connect(addToolButton(QStringLiteral("打印")), &QAction::triggered, this, &Tkucun_frm::print);
    connect(addToolButton(QStringLiteral("刷新")), &QAction::triggered, this, &Tkucun_frm::reload);
    addCloseButton(QStringLiteral("  退出  "));
    setStatusText(StockListStatusText);

    // Both entries act on the current grid row through currentCode(), and do nothing when there is
    // none.
    QMenu* menu = grid_->contextMenu();
    menu->addSeparator();
    menu->addAction(QStringLiteral("查看进货明细"), this, [this] { showHistory(false); });
    menu->addAction(QStringLiteral("查看退货明细"), this, [this] { showHistory(true); });

    // A failure while loading the categories is reported by RunShowingErrors and can leave the
    // tree empty, which the check below allows for.
    widgets::RunShowingErrors(this, [&] {
        tree_->LoadTree(basedata::LoadCategories(env_.db), QStringLiteral("CataID"),
                        QStringLiteral("全部产品"), true, QStringLiteral("CataName"),
                        QStringLiteral("ParentID"));
    });
    // Expands and selects the root node only if the load produced one.
    if (tree_->topLevelItemCount() > 0) {
        tree_->topLevelItem(0)->setExpanded(true);
        tree_->setCurrentItem(tree_->topLevelItem(0));
    }
    // currentItemChanged covers keyboard moves. itemClicked re-applies the filter when the
    // already-current node is clicked, which does not change the current item.
    connect(tree_, &QTreeWidget::currentItemChanged, this, &Tkucun_frm::applyCategory);
    connect(tree_, &QTreeWidget::itemClicked, this, &Tkucun_frm::applyCategory);
    reload();
}

// Switches off the tree's DBTreeMan before the window goes away.
Tkucun_frm::~Tkucun_frm() {
    tree_->DBTreeMan()->SetActive(false);
}

// Returns the first toolbar action whose text equals `text` exactly, padding included, or nullptr.
QAction* Tkucun_frm::toolAction(const QString& text) const {
    for (QAction* a : toolBar()->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// Searches every descendant push button, not only the search row, and returns the first exact text
// match or nullptr.
QPushButton* Tkucun_frm::panelButton(const QString& text) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// setRows replaces all rows, so the category filter is applied again afterwards. That is how "刷新"
// keeps the selected category.
void Tkucun_frm::reload() {
    widgets::RunShowingErrors(this, [&] {
        grid_->setRows(LoadStockList(env_.db, withoutZeroStock_));
        applyCategory();
    });
}

// Only this member sets the flag, and nothing in the class clears it. Once used, every later
// reload in this window leaves out zero-stock products.
void Tkucun_frm::dropZeroStock() {
    withoutZeroStock_ = true;
    reload();
}

// With no current node or with the root (a node without a parent), the filter is cleared and every
// product shows. Otherwise DBTreeMan builds the filter from the node and the rows' pBianhao
// values.
void Tkucun_frm::applyCategory() {
    QTreeWidgetItem* node = tree_->currentItem();
    if (!node || !node->parent()) {
        grid_->clearRowFilter();
        return;
    }
    grid_->setRowFilter(
        tree_->DBTreeMan()->RowFilter(node, grid_->rows(), QStringLiteral("pBianhao")));
}

// Returns an empty string when no row is current. The code is read from the row data's 编号, which
// none of the grid's columns shows.
QString Tkucun_frm::currentCode() const {
    const int row = grid_->currentRow();
    return row < 0 ? QString() : grid_->rows().text(row, u"编号");
}

// Refuses with a message when the grid shows no rows. Otherwise it runs the purchase form modally
// and always reloads afterwards, whether or not anything was saved.
void Tkucun_frm::purchase() {
    if (grid_->shownRowCount() == 0) {
        widgets::ShowMessage(this, StockOnlyPurchaseText);
        return;
    }
    Tjinhuo_frm form(env_, this);
    form.exec();
    reload();
}

// The current product's code is handed to the return form, and may be empty if no row is current.
// The list reloads only when the form reports a save.
void Tkucun_frm::sendBack() {
    if (grid_->shownRowCount() == 0) {
        widgets::ShowMessage(this, StockOnlyReturnText);
        return;
    }
    Ttuihuo_frm form(env_, currentCode(), this);
    form.exec();
    if (form.saved()) reload();
}

// With std::nullopt as the period, the history covers all dates of the current product. With no
// current row nothing opens.
void Tkucun_frm::showHistory(bool returns) {
    const QString code = currentCode();
    if (code.isEmpty()) return;
    ShowProductHistory(env_, returns ? InoutKind::Return : InoutKind::Purchase, code, std::nullopt,
                       this);
}

// Opens the whole purchase or return list modally, and reloads only if the list reports a change.
void Tkucun_frm::showAllRows(bool returns) {
    InoutListWindow list(env_, returns ? InoutKind::Return : InoutKind::Purchase, true, this);
    list.exec();
    if (list.changed()) reload();
}

void Tkucun_frm::print() {
    reports::RReport report(this);
    fillReport(report);
    report.ShowReport();
}

// The template path is env_.home, a slash and StockListTemplate. Memo16 receives the company name
// and Memo17 the date. The data are the shown rows, so the printout follows the category filter
// and the search.
void Tkucun_frm::fillReport(reports::RReport& report) const {
    report.Load(env_.home + u'/' + StockListTemplate);
    report.setName(StockListReportTitle);
    report.FindObject(QStringLiteral("Memo16"))->setText(env_.companyName);
    report.FindObject(QStringLiteral("Memo17"))
        ->setText(QStringLiteral("打印日期：") + data::TodayCN());
    report.setData(grid_->shownRows());
}

}  // namespace purchase::ui
