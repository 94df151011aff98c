// The product list: layout, loading and filtering, the product operations and choose mode.
#include "basedata/ui/product_list_window.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "basedata/categories.h"
#include "basedata/products.h"
#include "basedata/ui/category_dialogs.h"
#include "basedata/ui/product_form.h"
#include "basedata/ui/product_screens.h"
#include "data/quick_filter.h"
#include "reports/engine/report_faces.h"
#include "widgets/category_tree_view.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace basedata::ui {

namespace {

// The selected tree item; none when nothing is selected.
const QTreeWidgetItem* selectedItem(const QTreeWidget* tree) {
    // A tree can have a current item that is not selected, for example after its selection is
    // cleared. That case counts as no node.
    const QTreeWidgetItem* current = tree->currentItem();
    return current && current->isSelected() ? current : nullptr;
}

// Widths are given in glyph widths. Hidden columns are loaded into the rows but not displayed. The
// code column's footer holds a label and the name column's footer a row count.
std::vector<widgets::GridColumn> listColumns(int em) {
    using widgets::FooterKind;
    return {
        {.field = QStringLiteral("编号"), .width = em * 6, .footer = FooterKind::Label},
        {.field = QStringLiteral("产品名称"), .width = em * 12, .footer = FooterKind::Count},
        {.field = QStringLiteral("名称拼音简码"), .hidden = true},
        {.field = QStringLiteral("条形码"), .width = em * 9},
        {.field = QStringLiteral("型号"), .width = em * 7},
        {.field = QStringLiteral("规格"), .width = em * 7},
        {.field = QStringLiteral("描述"), .width = em * 10},
        {.field = QStringLiteral("计量单位"), .width = em * 5},
        {.field = QStringLiteral("进价"), .hidden = true, .format = widgets::kCurrencyFormat},
        {.field = QStringLiteral("参考销售价格"),
         .width = em * 7,
         .format = widgets::kCurrencyFormat},
        {.field = QStringLiteral("备注"), .hidden = true},
        {.field = QStringLiteral("PosDiscount"),
         .title = QStringLiteral("折扣率"),
         .width = em * 5},
    };
}

}  // namespace

// The panes must be built before addGridMenu, which needs grid_. The tree and the list are loaded
// last because LoadTree and reload use the widgets built here.
Tchanpin_frm::Tchanpin_frm(data::Database& db, const QString& home, QWidget* parent)
    : widgets::ListScreen(QStringLiteral("产品"), QStringLiteral("产品资料管理"), parent),
      db_(db),
      home_(home) {
    addToolbar();
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(buildCategoryPane());
    splitter->addWidget(buildListPane());
    splitter->setStretchFactor(1, 1);
    // The category pane starts 14 glyphs wide. Stretch factor 1 gives the list pane any extra
    // width when the window is resized.
    splitter->setSizes({fontMetrics().horizontalAdvance(QStringLiteral("产")) * 14, width()});
    setCentralWidget(splitter);
    addGridMenu();

    tree_->LoadTree(LoadCategories(db_), CategoryFields.key, ProductTreeRootText, true,
                    CategoryFields.name, CategoryFields.parent);
    // With no barcode query and no filter yet, the first load shows every product LoadProductList
    // returns.
    reload();
}

void Tchanpin_frm::addToolbar() {
    connect(addToolButton(QStringLiteral("新增")), &QAction::triggered, this,
            [this] { widgets::RunShowingErrors(this, [this] { newProduct(); }); });
    connect(addToolButton(QStringLiteral("修改")), &QAction::triggered, this,
            [this] { widgets::RunShowingErrors(this, [this] { editProduct(); }); });
    connect(addToolButton(QStringLiteral("删除")), &QAction::triggered, this,
            [this] { widgets::RunShowingErrors(this, [this] { deleteProduct(); }); });
    // Print is connected directly, without RunShowingErrors, as design is below.
    connect(addToolButton(QStringLiteral("打印")), &QAction::triggered, this,
            &Tchanpin_frm::printList);
    // The close button is added here, so it sits between print and design on the toolbar.
    addCloseButton(QStringLiteral("退出"));
    connect(addToolButton(QStringLiteral("设计")), &QAction::triggered, this,
            &Tchanpin_frm::designList);
}

QWidget* Tchanpin_frm::buildCategoryPane() {
    categoryPane_ = new QWidget(this);
    auto* header = new QLabel(QStringLiteral("产品分类"), categoryPane_);
    header->setAlignment(Qt::AlignCenter);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    tree_ = new widgets::TwoxDBTreeView(categoryPane_);
    tree_->setObjectName(QStringLiteral("CategoryTree"));
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* hint = new QLabel(QStringLiteral("提示：点鼠标右键操作分类。"), categoryPane_);
    hint->setWordWrap(true);

    treeMenu_ = new QMenu(this);
    connect(treeMenu_->addAction(QStringLiteral("新增分类")), &QAction::triggered, this,
            [this] { widgets::RunShowingErrors(this, [this] { addCategory(); }); });
    connect(treeMenu_->addAction(QStringLiteral("修改分类名称")), &QAction::triggered, this,
            [this] { widgets::RunShowingErrors(this, [this] { renameCategory(); }); });
    connect(treeMenu_->addAction(QStringLiteral("删除分类名称")), &QAction::triggered, this,
            [this] { widgets::RunShowingErrors(this, [this] { deleteCategory(); }); });
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right click picks the node under the mouse before the menu acts on it.
        if (QTreeWidgetItem* item = tree_->itemAt(at)) tree_->setCurrentItem(item);
        treeMenu_->popup(tree_->viewport()->mapToGlobal(at));
    });
    // Each change of the tree selection replaces the list's filter with the selected node's
    // category filter.
    connect(tree_, &QTreeWidget::itemSelectionChanged, this,
            [this] { widgets::RunShowingErrors(this, [this] { categoryChanged(); }); });

    auto* layout = new QVBoxLayout(categoryPane_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addWidget(tree_, 1);
    layout->addWidget(hint);
    return categoryPane_;
}

QWidget* Tchanpin_frm::buildListPane() {
    auto* pane = new QWidget(this);
    grid_ = new widgets::DataGrid(pane);
    grid_->setColumns(listColumns(fontMetrics().horizontalAdvance(QStringLiteral("产"))));
    barcode_ = new QLineEdit(pane);
    fullText_ = new QLineEdit(pane);
    for (QLineEdit* edit : {barcode_, fullText_})
        edit->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("产")) * 12);
    // The barcode field queries the database again. The full-text field below only filters rows
    // that are already loaded.
    connect(barcode_, &QLineEdit::returnPressed, this, [this] {
        widgets::RunShowingErrors(this, [this] {
            barcodeQuery_ = barcode_->text().trimmed();
            reload();
        });
    });
    // The text is captured when Enter is pressed. Only one filter is kept at a time, so a
    // full-text search replaces the category filter, and choosing a node afterwards replaces the
    // search.
    connect(fullText_, &QLineEdit::returnPressed, this, [this] {
        const QString text = fullText_->text();
        applyFilter([text](data::ResultSet& rows) { data::QuickFilter(rows, text); });
    });
    connect(grid_, &widgets::DataGrid::rowActivated, this,
            [this](int row) { widgets::RunShowingErrors(this, [this, row] { rowChosen(row); }); });

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("条形码："), pane));
    search->addWidget(barcode_);
    search->addSpacing(12);
    search->addWidget(new QLabel(QStringLiteral("或者全文检索："), pane));
    search->addWidget(fullText_);
    search->addStretch(1);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(search);
    layout->addWidget(grid_, 1);
    return pane;
}

void Tchanpin_frm::addGridMenu() {
    QMenu* menu = grid_->contextMenu();
    menu->addSeparator();
    // Each menu entry calls a member function through a pointer, wrapped in RunShowingErrors like
    // the toolbar operations.
    auto add = [this, menu](const QString& text, void (Tchanpin_frm::*operation)()) {
        connect(menu->addAction(text), &QAction::triggered, this, [this, operation] {
            widgets::RunShowingErrors(this, [this, operation] { (this->*operation)(); });
        });
    };
    add(QStringLiteral("选定"), &Tchanpin_frm::chooseCurrentRow);
    add(SalesPriceHistoryTitle, &Tchanpin_frm::showSalesPrices);
    add(PurchasePriceHistoryTitle, &Tchanpin_frm::showPurchasePrices);
    add(QStringLiteral("更改类别"), &Tchanpin_frm::changeCategory);
}

// Once call_ is set, rowChosen hands the chosen row to the receiver instead of opening the edit
// form.
void Tchanpin_frm::setChooseMode(const ChooserCall& call, HandoverReceiver receiver) {
    call_ = call;
    receiver_ = std::move(receiver);
    showAsChooser(call.title, call.statusText, call.toolbarVisible);
    categoryPane_->setVisible(call.categoryPaneVisible);
}

// The current filter is applied again after every fresh load, so a category or full-text filter
// survives saves, deletions and barcode queries. The requested code is selected only if it is
// still in the list.
void Tchanpin_frm::reload(const QString& selectCode) {
    data::ResultSet rows = LoadProductList(db_, barcodeQuery_);
    if (filter_) filter_(rows);
    grid_->setRows(std::move(rows));
    if (selectCode.isEmpty()) return;
    const int found = grid_->rows().locate(grid_->rows().columnIndex(u"编号"), selectCode);
    if (found >= 0) grid_->setCurrentRow(found);
}

// The filter is stored for later reloads and applied at once to the grid's current rows, without
// querying the database again.
void Tchanpin_frm::applyFilter(std::function<void(data::ResultSet&)> filter) {
    filter_ = std::move(filter);
    grid_->model()->changeRows(filter_);
}

// The subtree is read when the filter is built, so tree changes made later do not reach a filter
// that is already stored.
std::function<void(data::ResultSet&)> Tchanpin_frm::categoryFilter() const {
    // The selected node heads its subtree: index 0, or -1 (every product) without a node.
    std::vector<CategoryNode> nodes = widgets::TwoxDBTreeMan::SubtreeNodes(selectedItem(tree_));
    return [nodes = std::move(nodes)](data::ResultSet& rows) {
        FilterProductsByCategory(rows, nodes, nodes.empty() ? -1 : 0);
    };
}

void Tchanpin_frm::categoryChanged() {
    applyFilter(categoryFilter());
}

// Index 0 is the selected node at the head of its subtree. With no node, -1 is passed, just as
// categoryFilter does.
CategoryNodeChoice Tchanpin_frm::selectedCategory() const {
    const QTreeWidgetItem* item = selectedItem(tree_);
    return NodeChoice(widgets::TwoxDBTreeMan::SubtreeNodes(item), item ? 0 : -1);
}

// When no row is current, the no-data message is shown and an empty code is returned. Every caller
// stops on that empty code.
QString Tchanpin_frm::currentCode() {
    const int row = grid_->currentRow();
    if (row < 0) widgets::ShowMessage(this, NoDataText);
    return row < 0 ? QString() : grid_->rows().text(row, u"编号");
}

void Tchanpin_frm::chooseCurrentRow() {
    rowChosen(grid_->currentRow());
}

// Outside choose mode, editProduct edits the grid's current row, not the row passed in.
void Tchanpin_frm::rowChosen(int row) {
    if (call_) {
        ChooseRow(*this, db_, *call_, grid_->rows(), row, receiver_);
        return;
    }
    editProduct();
}

// The selected category is checked before the form opens. After a save the list is reloaded with
// the new code selected.
void Tchanpin_frm::newProduct() {
    const CategoryNodeChoice category = selectedCategory();
    const QString refusal = CheckNewProductCategory(db_, category);
    if (!refusal.isEmpty()) {
        widgets::ShowMessage(this, refusal);
        return;
    }
    Tnew_cp_frm form(db_, home_, category.key, this);
    if (form.exec() == QDialog::Accepted) reload(form.savedCode());
}

void Tchanpin_frm::editProduct() {
    // Without a row there is nothing to edit: a blank form could only save nothing.
    const int row = grid_->currentRow();
    if (row < 0) {
        widgets::ShowMessage(this, NoDataText);
        return;
    }
    Tedit_cp_frm form(db_, home_, grid_->rows().text(row, u"编号"), this);
    if (form.exec() == QDialog::Accepted) reload(form.savedCode());
}

// Deletion first runs the database check, then asks for confirmation, then deletes. The result
// message is shown whether or not it succeeded, but the list is reloaded only on success.
void Tchanpin_frm::deleteProduct() {
    const int row = grid_->currentRow();
    if (row < 0) {
        widgets::ShowMessage(this, NothingToDeleteText);
        return;
    }
    const QString code = grid_->rows().text(row, u"编号");
    const QString refusal = CheckProductDeletion(db_, code);
    if (!refusal.isEmpty()) {
        widgets::ShowMessage(this, refusal);
        return;
    }
    const Question question = DeleteProductQuestion(code, grid_->rows().text(row, u"产品名称"));
    if (!widgets::AskOkCancel(this, question.caption, question.text)) return;
    const EntryResult result = DeleteProduct(db_, code);
    if (result.ok) reload();
    widgets::ShowMessage(this, result.message);
}

// "打印" and "设计" both load the template with the rows as shown, so that the designer
// previews what prints and offers the list's fields for new columns.
void Tchanpin_frm::loadListReport(reports::FReport& report) const {
    // The template path is resolved against the home directory.
    report.Load(QDir(home_).filePath(ProductListTemplate));
    // The report gets the rows as the grid shows them, which is the filtered list.
    report.setData(grid_->shownRows());
}

void Tchanpin_frm::printList() {
    reports::FReport report(this);
    loadListReport(report);
    report.ShowReport();
}

void Tchanpin_frm::designList() {
    reports::FReport report(this);
    loadListReport(report);
    report.DesignReport();
}

void Tchanpin_frm::showSalesPrices() {
    const QString code = currentCode();
    if (code.isEmpty()) return;
    showPriceHistory(SalesPriceHistoryTitle, SalesPriceHistoryTitle, SalesPriceHistory(db_, code),
                     this);
}

void Tchanpin_frm::showPurchasePrices() {
    const QString code = currentCode();
    if (code.isEmpty()) return;
    showPriceHistory(PurchasePriceHistoryTitle, PurchasePriceHistoryTitle,
                     PurchasePriceHistory(db_, code), this);
}

// A cancelled category choice changes nothing. After the move, the product stays selected only if
// it still passes the selected node's filter.
void Tchanpin_frm::changeCategory() {
    const QString code = currentCode();
    if (code.isEmpty()) return;
    QString key;
    if (!selectCategory(db_, this, &key, nullptr)) return;
    ChangeProductCategory(db_, code, key);
    // The selected node's filter runs again, so a product moved out of it leaves the list.
    filter_ = categoryFilter();
    reload(code);
}

void Tchanpin_frm::addCategory() {
    const CategoryNodeChoice under = selectedCategory();
    QTreeWidgetItem* parentItem = tree_->currentItem();
    // With no node, or no current tree item, AddCategory is called with an empty name only to get
    // its refusal message.
    if (under.kind == CategoryNodeChoice::Kind::None || !parentItem) {
        widgets::ShowMessage(this, AddCategory(db_, under, {}).message);
        return;
    }
    Tnew_fenlei_frm dialog(under.caption, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const EntryResult result = AddCategory(db_, under, dialog.name());
    if (!result.ok) {
        widgets::ShowMessage(this, result.message);
        return;
    }
    // The new node is added to the tree directly instead of reloading the tree. Its data is -1,
    // the new code and the parent's key, and the parent is expanded so the node can be seen.
    auto* item = new QTreeWidgetItem(parentItem);
    item->setText(0, dialog.name().trimmed());
    widgets::TwoxDBTreeMan::SetNodeData(item, {-1, result.code, under.key});
    parentItem->setExpanded(true);
}

void Tchanpin_frm::renameCategory() {
    const CategoryNodeChoice node = selectedCategory();
    // For the root or for no node, CheckCategoryRename gives the message, called with the current
    // caption.
    if (!node.isCategory()) {
        widgets::ShowMessage(this, CheckCategoryRename(node, node.caption));
        return;
    }
    Tedit_sp_fenlei_frm dialog(node.caption, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // An empty name would leave an invisible node; it is refused before anything is asked.
    if (const QString refusal = CheckCategoryRename(node, dialog.newName()); !refusal.isEmpty()) {
        widgets::ShowMessage(this, refusal);
        return;
    }
    const Question question = RenameCategoryQuestion();
    if (!widgets::AskOkCancel(this, question.caption, question.text)) return;
    const EntryResult result = RenameCategory(db_, node, dialog.newName());
    // The tree shows the trimmed name only after the database rename succeeds.
    if (result.ok) tree_->currentItem()->setText(0, dialog.newName().trimmed());
    widgets::ShowMessage(this, result.message);
}

void Tchanpin_frm::deleteCategory() {
    const CategoryNodeChoice node = selectedCategory();
    // Confirmation is asked only when a node is selected. With no node, DeleteCategory is still
    // called so that its message is shown.
    if (node.kind != CategoryNodeChoice::Kind::None) {
        const Question question = DeleteCategoryQuestion(node);
        if (!widgets::AskOkCancel(this, question.caption, question.text)) return;
    }
    const EntryResult result = DeleteCategory(db_, node);
    if (result.ok) {
        QTreeWidgetItem* item = tree_->currentItem();
        // Only a node without children is removed from the tree. A node that still has children
        // stays until the tree is loaded again.
        if (item && item->childCount() == 0) delete item;
    }
    widgets::ShowMessage(this, result.message);
}

}  // namespace basedata::ui
