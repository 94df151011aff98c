// The funds status: the tree of kinds, the totals per item and the drill-down.
#include "finance/ui/funds_window.h"

#include <QAction>
#include <QColor>
#include <QDateEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>

#include "basedata/entry_result.h"
#include "finance/items.h"
#include "finance/movement_list.h"
#include "finance/ui/movement_list_window.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace finance::ui {

namespace {

// The grid's column layout and the row style both read this column, so they must name it the same
// way.
const QString TotalColumn = QStringLiteral("发生总金额");
// A negative total's row, in the sky blue of the old screens.
const QColor SkyBlue(0xA6, 0xCA, 0xF0);

}  // namespace

Tgongshi_zijin_frm::Tgongshi_zijin_frm(data::Database& db, app::Session& session,
                                       const QString& home, QWidget* parent)
    : ListScreen(QStringLiteral("本公司资金状况"), QStringLiteral("本公司资金状况"), parent),
      db_(db),
      session_(session),
      home_(home),
      tree_(new QTreeWidget),
      grid_(new widgets::DataGrid) {
    tree_->setObjectName(QStringLiteral("kindTree"));
    tree_->setHeaderHidden(true);
    // "bianhao" is hidden but carries the item code that showDetail hands to the movement list.
    // The footers show the row count and the sum of the totals.
    grid_->setColumns({
        {.field = "bianhao", .hidden = true},
        {.field = "收支项目名称", .width = 220, .footer = widgets::FooterKind::Count},
        {.field = TotalColumn,
         .width = 160,
         .format = widgets::kCurrencyFormat,
         .footer = widgets::FooterKind::Sum,
         .redNegative = true},
    });
    // Called for each row. A total below a default-constructed Money paints the row sky blue;
    // every other row keeps the default style.
    grid_->setRowStyle([](const data::ResultSet& rows, int row) {
        widgets::ResultSetModel::RowStyle style;
        if (rows.money(row, TotalColumn) < data::Money()) style.background = SkyBlue;
        return style;
    });
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(tree_);
    splitter->addWidget(grid_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 900});
    setCentralWidget(splitter);

    // Shows the date edits. "查询" then emits rangeQueryRequested, which queryRange answers.
    enableDateRange();
    // The tree's nodes list every date; "查询" narrows to the range.
    allButton()->hide();
    connect(this, &ListScreen::rangeQueryRequested, this, &Tgongshi_zijin_frm::queryRange);
    connect(addToolButton(QStringLiteral("查看明细")), &QAction::triggered, this,
            [this] { showDetail(); });
    addCloseButton();
    connect(grid_, &widgets::DataGrid::rowActivated, this, &Tgongshi_zijin_frm::showDetail);

    QStringList kinds;
    // If loading the kinds fails, the error is shown and kinds stays empty, so the tree holds only
    // the root node.
    widgets::RunShowingErrors(this, [&] { kinds = LoadFundKinds(db_); });
    auto* root = new QTreeWidgetItem(tree_, {AllItemsText});
    for (const QString& kind : kinds) new QTreeWidgetItem(root, {kind});
    root->setExpanded(true);
    {
        // The root is made current with the tree's signals blocked. The first load comes from the
        // explicit runQuery at the end of the constructor.
        const QSignalBlocker quiet(tree_);
        tree_->setCurrentItem(root);
    }
    // Picking a node, or clicking the node already picked, reads its totals again.
    connect(tree_, &QTreeWidget::currentItemChanged, this, &Tgongshi_zijin_frm::nodePicked);
    connect(tree_, &QTreeWidget::itemClicked, this, &Tgongshi_zijin_frm::nodePicked);
    // The first read uses LoadFundsOnShow. It is stored as query_, so a refresh after a drill-down
    // repeats that same read.
    runQuery([this] { return LoadFundsOnShow(db_); });
}

// Only child nodes carry a kind. The root node (AllItemsText) or no current node gives an empty
// string.
QString Tgongshi_zijin_frm::pickedKind() const {
    const QTreeWidgetItem* node = tree_->currentItem();
    return node && node->parent() ? node->text(0) : QString();
}

void Tgongshi_zijin_frm::nodePicked() {
    // The kind is captured when the node is picked, so a later refresh through query_ reads that
    // same kind.
    runQuery([this, kind = pickedKind()] { return LoadFunds(db_, kind); });
}

void Tgongshi_zijin_frm::queryRange() {
    // Captures the kind and both dates now. For example, kind A with the range 1st to 31st is
    // stored, and later refreshes re-run it with exactly those values.
    runQuery([this, kind = pickedKind(), period = Period{fromEdit()->date(), toEdit()->date()}] {
        return LoadFunds(db_, kind, period);
    });
}

// query_ keeps the last query so that showDetail can repeat it. Errors from the query or from
// filling the grid are shown through RunShowingErrors.
void Tgongshi_zijin_frm::runQuery(std::function<data::ResultSet()> query) {
    query_ = std::move(query);
    widgets::RunShowingErrors(this, [&] { grid_->setRows(query_()); });
}

void Tgongshi_zijin_frm::showDetail(int row) {
    // -1, the default used by "查看明细", means the grid's current row; rowActivated supplies its own
    // row.
    if (row < 0) row = grid_->currentRow();
    // With no current row either, as in an empty grid, the no-data message is shown instead of
    // opening a list.
    if (row < 0) {
        widgets::ShowMessage(this, basedata::NoDataText);
        return;
    }
    const QString item = grid_->rows().text(row, u"bianhao");
    // Opens, as a modal dialog, the movements of just this one item.
    Tgongshi_sz_m_frm list(db_, session_, home_, {MovementScope::Mode::Item, item}, this);
    list.exec();
    // Totals are read again only when the movement list reports a change. The stored query is
    // used, so the same kind and date range apply.
    if (list.changed()) runQuery(query_);
}

}  // namespace finance::ui
