// Permission tree window: tri-state boxes per group and item; user mode saves the ticks as
// grants, design mode adds, renames, describes and deletes groups and items.
#include "users/ui/permission_tree_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "users/ui/permission_item_delegate.h"
#include "widgets/messages.h"
#include "widgets/title_panel.h"

namespace users::ui {

namespace {

// IdRole, DescriptionRole (Qt::UserRole + 1) and ParentIdRole are three separate roles on column
// 0.
constexpr int IdRole = Qt::UserRole;
constexpr int ParentIdRole = Qt::UserRole + 2;

}  // namespace

// The constructor builds the tree, the buttons and the menu actions, but chooses no mode. Either
// editUser or designItems must be called before the window is shown.
TfrmPromise::TfrmPromise(data::Database& db, QWidget* parent)
    : QDialog(parent),
      db_(db),
      tree_(new QTreeWidget(this)),
      ok_(new QPushButton(QStringLiteral("确定(&Y)"), this)),
      newGroup_(new QAction(QStringLiteral("新建权限组"), this)),
      newItem_(new QAction(QStringLiteral("新建权限项目"), this)),
      rename_(new QAction(QStringLiteral("编辑名称"), this)),
      describe_(new QAction(QStringLiteral("编辑描述"), this)),
      remove_(new QAction(QStringLiteral("删除"), this)) {
    setWindowTitle(QStringLiteral("权限管理"));

    auto* title = new widgets::TitlePanel(QStringLiteral("权限管理"), this);

    tree_->setHeaderHidden(true);
    // The delegate's parent is the tree, so it is deleted with it.
    tree_->setItemDelegate(new PermissionItemDelegate(tree_));
    tree_->setUniformRowHeights(true);
    // One column as wide as the view; a long description is shortened with "…".
    tree_->header()->setSectionResizeMode(QHeaderView::Stretch);

    auto* close = new QPushButton(QStringLiteral("关闭(&C)"), this);
    ok_->setAutoDefault(false);
    close->setAutoDefault(false);
    // 确定 stores the grants; 关闭 rejects and stores nothing.
    connect(ok_, &QPushButton::clicked, this, &TfrmPromise::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    // Zero side margins let the title panel reach the window's edges; the body adds its own 9 px
    // margins.
    layout->setContentsMargins(0, 0, 0, 9);
    layout->addWidget(title);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(9, 0, 9, 0);
    body->addWidget(tree_, 1);
    body->addLayout(buttons);
    layout->addLayout(body, 1);

    connect(newGroup_, &QAction::triggered, this, &TfrmPromise::newGroup);
    connect(newItem_, &QAction::triggered, this, &TfrmPromise::newItem);
    connect(rename_, &QAction::triggered, this, &TfrmPromise::rename);
    connect(describe_, &QAction::triggered, this, &TfrmPromise::describe);
    connect(remove_, &QAction::triggered, this, &TfrmPromise::remove);
    // This signal fires only under Qt::CustomContextMenu, which designItems sets. In user mode the
    // tree has no menu.
    connect(tree_, &QWidget::customContextMenuRequested, this, &TfrmPromise::showMenu);

    resize(480, 620);
}

// userId_ is kept for save(). The grants are prepared before the tree is loaded. If either step
// throws, 确定 is disabled, so a tree that failed to load is never saved.
void TfrmPromise::editUser(qint64 userId, const QString& userName) {
    userId_ = userId;
    setWindowTitle(QStringLiteral("更改用户权限, 当前用户:") + userName);
    if (!widgets::RunShowingErrors(this, QStringLiteral("读取用户权限失败"), [&] {
            PrepareGrants(db_, userId);
            fill(LoadUserPermissionTree(db_, userId));
        }))
        ok_->setEnabled(false);
}

// In design mode each menu action writes straight to the database, so 确定 stays disabled.
void TfrmPromise::designItems() {
    ok_->setEnabled(false);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    reloadDesign();
}

// The whole tree is rebuilt from the database, so a node just created shows with its stored id.
void TfrmPromise::reloadDesign() {
    widgets::RunShowingErrors(this, QStringLiteral("读取权限项目失败"),
                              [&] { fill(LoadPermissionItems(db_)); });
}

void TfrmPromise::fill(const std::vector<PermissionNode>& roots) {
    tree_->clear();
    for (const PermissionNode& root : roots) addNode(nullptr, root);
    tree_->expandAll();
}

// Builds the node and, recursively, its children. The id, parent id and description are stored in
// roles so nodeOf can rebuild the node.
QTreeWidgetItem* TfrmPromise::addNode(QTreeWidgetItem* parent, const PermissionNode& node) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, node.name);
    item->setData(0, IdRole, node.id);
    item->setData(0, ParentIdRole, node.parentId);
    item->setData(0, DescriptionRole, node.description);
    // Top-level nodes are groups, with a folder icon and a bold name; all deeper nodes get a file
    // icon.
    const bool group = parent == nullptr;
    item->setIcon(0, style()->standardIcon(group ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    if (group) {
        QFont bold = tree_->font();
        bold.setBold(true);
        item->setFont(0, bold);
    }
    // A box with items follows them (ticked, empty or mixed); ticking it ticks them all.
    Qt::ItemFlags flags = item->flags() | Qt::ItemIsUserCheckable;
    // Only a node with children gets the automatic three-state box; an empty group has a plain
    // box.
    if (!node.children.empty()) flags |= Qt::ItemIsAutoTristate;
    item->setFlags(flags);
    item->setCheckState(0, node.enabled ? Qt::Checked : Qt::Unchecked);
    for (const PermissionNode& child : node.children) addNode(item, child);
    return item;
}

// Builds a PermissionNode back from an item's roles, text and box, together with all the nodes
// under it.
PermissionNode TfrmPromise::nodeOf(QTreeWidgetItem* item) const {
    PermissionNode node;
    node.id = item->data(0, IdRole).toLongLong();
    node.parentId = item->data(0, ParentIdRole).toLongLong();
    node.name = item->text(0);
    node.description = item->data(0, DescriptionRole).toString();
    // A partly ticked box counts as not enabled. Example: a group with 2 of 3 items ticked gives a
    // group with enabled false and two children with enabled true.
    node.enabled = item->checkState(0) == Qt::Checked;
    node.children = nodesUnder(item);
    return node;
}

// A null parent means the top-level items, that is, the groups.
std::vector<PermissionNode> TfrmPromise::nodesUnder(QTreeWidgetItem* parent) const {
    std::vector<PermissionNode> nodes;
    const int count = parent ? parent->childCount() : tree_->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        nodes.push_back(nodeOf(parent ? parent->child(i) : tree_->topLevelItem(i)));
    }
    return nodes;
}

// The whole tree goes to SaveGrants. If it throws, accept() is skipped and the window stays open.
void TfrmPromise::save() {
    widgets::RunShowingErrors(this, QStringLiteral("保存用户权限失败"), [&] {
        SaveGrants(db_, userId_, nodesUnder(nullptr));
        accept();
    });
}

// The actions belong to the window and are reused. The menu works on the current item, not on the
// item under the cursor.
void TfrmPromise::showMenu(const QPoint& pos) {
    QTreeWidgetItem* current = tree_->currentItem();
    // An item can only be added under a group, so this action needs a top-level current item.
    newItem_->setEnabled(current && current->parent() == nullptr);
    rename_->setEnabled(current != nullptr);
    describe_->setEnabled(current != nullptr);
    remove_->setEnabled(current != nullptr);
    QMenu menu(this);
    menu.addAction(newGroup_);
    menu.addAction(newItem_);
    menu.addSeparator();
    menu.addAction(rename_);
    menu.addAction(describe_);
    menu.addSeparator();
    menu.addAction(remove_);
    menu.exec(tree_->viewport()->mapToGlobal(pos));
}

// Cancel ends here. The tree is reloaded only when NewPermissionGroup returns non-zero; the name
// goes in as typed.
void TfrmPromise::newGroup() {
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("新权限组"), QStringLiteral("在这里输入组名称:"),
                              QLineEdit::Normal, QString(), &ok);
    if (!ok) return;
    widgets::RunShowingErrors(this, QStringLiteral("新建权限组失败"), [&] {
        if (NewPermissionGroup(db_, name) != 0) reloadDesign();
    });
}

// The guard matches the menu's rule: a new item needs a group as the current item.
void TfrmPromise::newItem() {
    QTreeWidgetItem* group = tree_->currentItem();
    if (!group || group->parent()) return;
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("新权限项目"),
                                               QStringLiteral("在这里输入项目名称:"),
                                               QLineEdit::Normal, QString(), &ok);
    if (!ok) return;
    widgets::RunShowingErrors(this, QStringLiteral("新建权限项目失败"), [&] {
        if (NewPermissionItem(db_, group->data(0, IdRole).toLongLong(), name) != 0) reloadDesign();
    });
}

// The node's text changes only when RenamePermission returns true, and it then shows the trimmed
// name.
void TfrmPromise::rename() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item) return;
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("重命名"), QStringLiteral("在这里输入新名称:"),
                              QLineEdit::Normal, item->text(0), &ok);
    if (!ok) return;
    widgets::RunShowingErrors(this, QStringLiteral("重命名权限失败"), [&] {
        if (RenamePermission(db_, item->data(0, IdRole).toLongLong(), name)) {
            item->setText(0, name.trimmed());
        }
    });
}

// The return value of DescribePermission is not checked. The stored description is replaced with
// the trimmed text unless the call throws.
void TfrmPromise::describe() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item) return;
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, QStringLiteral("权限描述"), QStringLiteral("在这里输入描述:"),
                              QLineEdit::Normal, item->data(0, DescriptionRole).toString(), &ok);
    if (!ok) return;
    widgets::RunShowingErrors(this, QStringLiteral("保存权限描述失败"), [&] {
        DescribePermission(db_, item->data(0, IdRole).toLongLong(), text);
        item->setData(0, DescriptionRole, text.trimmed());
    });
}

// The question differs for a group and an item. Cancel ends here.
void TfrmPromise::remove() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item) return;
    const QString question =
        item->parent()
            ? QStringLiteral("确定要删除权限项目“%1”吗？").arg(item->text(0))
            : QStringLiteral("确定要删除权限组“%1”和它的全部项目吗？").arg(item->text(0));
    if (!widgets::AskOkCancel(this, QStringLiteral("询问：删除"), question)) return;
    widgets::RunShowingErrors(this, QStringLiteral("删除权限失败"), [&] {
        // The node is passed with all its children, so a group goes with its items. The tree item
        // is deleted only if this call does not throw.
        DeletePermission(db_, nodeOf(item));
        delete item;
    });
}

}  // namespace users::ui
