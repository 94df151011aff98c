// TwoxDBTreeView and its manager: turning built nodes into tree items and back into keys.
#include "widgets/category_tree_view.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <functional>

namespace widgets {
namespace {

// The item data role under which each node keeps its row data.
constexpr int kDataRole = Qt::UserRole + 1;

// Keeps the view from repainting during a rebuild and restores it however the build ends.
class UpdatesPaused {
  public:
    // The earlier state is remembered, so a view that was already paused stays paused when this
    // guard ends.
    explicit UpdatesPaused(QWidget* w) : w_(w), was_(w->updatesEnabled()) {
        w_->setUpdatesEnabled(false);
    }
    ~UpdatesPaused() { w_->setUpdatesEnabled(was_); }
    UpdatesPaused(const UpdatesPaused&) = delete;
    UpdatesPaused& operator=(const UpdatesPaused&) = delete;

  private:
    QWidget* w_;
    bool was_;
};

}  // namespace

TwoxDBTreeMan::TwoxDBTreeMan(TwoxDBTreeView* view) : QObject(view), view_(view) {}

// Returns at once when nothing changes. On activation the data set is checked before active_ is
// set, so the throw leaves the tree inactive. Deactivation only clears the items.
void TwoxDBTreeMan::SetActive(bool active) {
    if (active == active_) return;
    if (!active) {
        ClearNodes();
    } else {
        if (!dataSet_ || dataSet_->columnCount() == 0)
            throw basedata::CategoryTreeError(
                QStringLiteral("%1 没有连接到数据或者数据没有打开！")
                    .arg(view_->objectName() + QStringLiteral(".DBTreeMan")));
        Rebuild();
    }
    active_ = active;
}

void TwoxDBTreeMan::ClearNodes() {
    view_->clear();
}

// Nodes arrive in display order, each with its depth. lastAt holds the most recent item at each
// depth, and a node at level L hangs under lastAt[L-1]. For levels 0,1,2,1 the second level-1 node
// goes under the level-0 item; resize then drops the stale level-2 entry. The build relies on each
// node being at most one level deeper than the one before it.
void TwoxDBTreeMan::Rebuild() {
    ClearNodes();
    if (!dataSet_) return;
    // The view's change handlers stay silent while the nodes are replaced.
    const QSignalBlocker quiet(view_);
    const UpdatesPaused paused(view_);
    const auto nodes = basedata::BuildCategoryTree(*dataSet_, fields_, addRootNode_, rootNodeText_);
    std::vector<QTreeWidgetItem*> lastAt;  // the latest item of each level
    for (const basedata::CategoryNode& node : nodes) {
        QTreeWidgetItem* item = node.level == 0 ? new QTreeWidgetItem(view_)
                                                : new QTreeWidgetItem(lastAt[node.level - 1]);
        item->setText(0, node.caption);
        if (node.data) SetNodeData(item, *node.data);
        lastAt.resize(node.level + 1);
        lastAt[node.level] = item;
    }
    // With a root node added, the root is expanded so the first real level is visible.
    if (addRootNode_ && view_->topLevelItemCount() > 0) view_->topLevelItem(0)->setExpanded(true);
}

// A recursive walk in display order. Levels are relative to the given node, so it is always level
// 0; std::function lets the lambda call itself.
std::vector<basedata::CategoryNode> TwoxDBTreeMan::SubtreeNodes(const QTreeWidgetItem* node) {
    std::vector<basedata::CategoryNode> nodes;
    if (!node) return nodes;
    std::function<void(const QTreeWidgetItem*, int)> collect = [&](const QTreeWidgetItem* item,
                                                                   int level) {
        nodes.push_back({item->text(0), level, NodeData(item)});
        for (int i = 0; i < item->childCount(); ++i) collect(item->child(i), level + 1);
    };
    collect(node, 0);
    return nodes;
}

QStringList TwoxDBTreeMan::SubtreeKeys(const QTreeWidgetItem* node) const {
    // The node is passed at level 0, as SubtreeNodes numbers it.
    return node ? basedata::SubtreeKeys(SubtreeNodes(node), 0) : QStringList();
}

QString TwoxDBTreeMan::BuildFilter(const QTreeWidgetItem* node, const QString& field,
                                   bool quote) const {
    return basedata::BuildFilter(SubtreeKeys(node), field, quote);
}

data::ResultSet::RowPredicate TwoxDBTreeMan::RowFilter(const QTreeWidgetItem* node,
                                                       const data::ResultSet& rows,
                                                       const QString& field) const {
    return basedata::SubtreeRowFilter(rows, SubtreeKeys(node), field);
}

// A missing node, or a node without data of this type, gives nullopt.
std::optional<basedata::TTreeData> TwoxDBTreeMan::NodeData(const QTreeWidgetItem* node) {
    const QVariant v = node ? node->data(0, kDataRole) : QVariant();
    if (!v.canConvert<basedata::TTreeData>()) return std::nullopt;
    return v.value<basedata::TTreeData>();
}

void TwoxDBTreeMan::SetNodeData(QTreeWidgetItem* node, const basedata::TTreeData& data) {
    node->setData(0, kDataRole, QVariant::fromValue(data));
}

// The manager is parented to the view, so it is deleted with the view.
TwoxDBTreeView::TwoxDBTreeView(QWidget* parent)
    : QTreeWidget(parent), manager_(new TwoxDBTreeMan(this)) {
    setColumnCount(1);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
}

// All settings are applied before activation, so a first activation builds from the new values. An
// active tree needs Rebuild to show them.
void TwoxDBTreeView::LoadTree(data::ResultSet dataSet, const QString& keyField,
                              const QString& rootNodeText, bool addRootNode,
                              const QString& nameField, const QString& parentField) {
    manager_->setDataSet(std::move(dataSet));
    manager_->setKeyField(keyField);
    manager_->setNameField(nameField);
    manager_->setParentField(parentField);
    manager_->setAddRootNode(addRootNode);
    manager_->setRootNodeText(rootNodeText);
    manager_->SetActive(true);
}

}  // namespace widgets
