// The permission tree window: one staff member's rights, or the design of the items.
#pragma once

#include <QDialog>

#include "data/database.h"
#include "users/permission_tree.h"

class QAction;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace users::ui {

// Permission window "权限管理" (TfrmPromise).
class TfrmPromise : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPromise(data::Database& db, QWidget* parent = nullptr);

    // User mode: prepares and loads the grants of the staff member (zyinfo.ID).
    void editUser(qint64 userId, const QString& userName);
    // Design mode: the items without grants, edited through the tree's context menu.
    void designItems();

    QTreeWidget* tree() const { return tree_; }

  private:
    void fill(const std::vector<PermissionNode>& roots);
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const PermissionNode& node);
    std::vector<PermissionNode> nodesUnder(QTreeWidgetItem* parent) const;
    PermissionNode nodeOf(QTreeWidgetItem* item) const;
    void save();
    void showMenu(const QPoint& pos);
    void reloadDesign();

    void newGroup();
    void newItem();
    void rename();
    void describe();
    void remove();

    data::Database& db_;
    qint64 userId_ = 0;
    QTreeWidget* tree_;
    QPushButton* ok_;
    QAction* newGroup_;
    QAction* newItem_;
    QAction* rename_;
    QAction* describe_;
    QAction* remove_;
};

}  // namespace users::ui
