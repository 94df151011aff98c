// The net purchases: the category tree and the rows of the work table.
#include "purchase/ui/net_purchase_window.h"

#include <QDateEdit>
#include <QPushButton>

#include "widgets/category_tree_view.h"
#include "widgets/data_grid.h"
#include "widgets/heading_band.h"
#include "widgets/messages.h"

namespace purchase::ui {

Tjinhuo_shiji_frm::Tjinhuo_shiji_frm(const PurchaseEnv& env, QWidget* parent)
    : RankingScreen(
          env, NetPurchaseTexts(), new widgets::TwoxDBTreeView, QStringLiteral("实际进货数量"),
          [db = &env.db](const std::optional<Period>& p, bool top10) {
              return LoadNetPurchases(*db, p, top10);
          },
          parent),
      tree_(findChild<widgets::TwoxDBTreeView*>()) {
    tree_->setObjectName(QStringLiteral("categoryTree"));
    grid()->setColumns({
        {.field = "编号", .width = 100},
        {.field = "产品名称", .width = 200, .footer = widgets::FooterKind::Label},
        {.field = "条形码", .width = 130},
        {.field = "型号", .width = 90},
        {.field = "规格", .width = 90},
        {.field = "描述", .width = 120},
        {.field = "实际进货数量", .width = 110, .footer = widgets::FooterKind::Sum},
        {.field = "进货数量", .width = 90, .footer = widgets::FooterKind::Sum},
        {.field = "退货数量", .width = 90, .footer = widgets::FooterKind::Sum},
    });
    // The heading band 数量 spans columns 6 to 8, counting from 0: 实际进货数量, 进货数量 and 退货数量.
    widgets::AddHeadingBand(grid(), {{QStringLiteral("数量"), 6, 8}});
    // "全部" also puts both dates back to today.
    connect(allButton(), &QPushButton::clicked, this, [this] {
        // "全部" puts both date pickers back on today.
        fromEdit()->setDate(QDate::currentDate());
        toEdit()->setDate(QDate::currentDate());
    });
    widgets::RunShowingErrors(this, [&] {
        // The categories come from spType through its CataID, CataName and ParentID columns. A
        // failure is shown, and the tree then stays empty.
        tree_->LoadTree(env_.db.query(QStringLiteral("Select * from spType")),
                        QStringLiteral("CataID"), QStringLiteral("所有"), true,
                        QStringLiteral("CataName"), QStringLiteral("ParentID"));
    });
    // The count check keeps an empty tree from being indexed; only the first top-level node is
    // expanded.
    if (tree_->topLevelItemCount() > 0) tree_->topLevelItem(0)->setExpanded(true);
    // Each click on a node filters the rows again through rowsShown.
    connect(tree_, &QTreeWidget::itemClicked, this, [this] { rowsShown(); });
    reload();
}

Tjinhuo_shiji_frm::~Tjinhuo_shiji_frm() {
    // On destruction the tree's manager is switched off.
    tree_->DBTreeMan()->SetActive(false);
}

void Tjinhuo_shiji_frm::rowsShown() {
    QTreeWidgetItem* node = tree_->currentItem();
    // With no node, or with a top-level node, the filter is cleared and every product shows.
    if (!node || !node->parent()) {
        grid()->clearRowFilter();
        return;
    }
    // The manager builds the filter from the node and the pBianhao column of the loaded rows.
    grid()->setRowFilter(
        tree_->DBTreeMan()->RowFilter(node, grid()->rows(), QStringLiteral("pBianhao")));
}

}  // namespace purchase::ui
