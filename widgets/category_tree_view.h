// TwoxDBTreeView: the category tree view over a self-referencing result set, with its manager.
#pragma once

#include <QTreeWidget>
#include <optional>

#include "data/category_tree.h"
#include "data/result_set.h"

Q_DECLARE_METATYPE(basedata::TTreeData)

namespace widgets {

class TwoxDBTreeView;

// TwoxDBTreeMan: fills its view from the data set (built by basedata::BuildCategoryTree) and
// turns a node into its subtree's keys, filter text and row filter.
class TwoxDBTreeMan : public QObject {
    Q_OBJECT

  public:
    explicit TwoxDBTreeMan(TwoxDBTreeView* view);

    QString KeyField() const { return fields_.key; }
    void setKeyField(const QString& field) { fields_.key = field; }
    QString NameField() const { return fields_.name; }
    void setNameField(const QString& field) { fields_.name = field; }
    QString ParentField() const { return fields_.parent; }
    void setParentField(const QString& field) { fields_.parent = field; }
    bool AddRootNode() const { return addRootNode_; }
    void setAddRootNode(bool add) { addRootNode_ = add; }
    QString RootNodeText() const { return rootNodeText_; }
    void setRootNodeText(const QString& text) { rootNodeText_ = text; }
    // The rows the tree is built from; a result set without columns counts as not open.
    const std::optional<data::ResultSet>& DataSet() const { return dataSet_; }
    void setDataSet(std::optional<data::ResultSet> rows) { dataSet_ = std::move(rows); }

    bool Active() const { return active_; }
    // True builds the tree, false clears it; nothing when already in that state. Activating
    // without an open data set throws basedata::CategoryTreeError
    // "<view name>.DBTreeMan 没有连接到数据或者数据没有打开！" and leaves the tree inactive.
    void SetActive(bool active);
    void ClearNodes();
    void Rebuild();

    // The node (level 0) and its descendants as the category operations take them, in display
    // order; none for no node.
    static std::vector<basedata::CategoryNode> SubtreeNodes(const QTreeWidgetItem* node);
    // The node's key (when it came from a row) and its descendants' keys, in display order.
    QStringList SubtreeKeys(const QTreeWidgetItem* node) const;
    // "field = 'key' OR …" over SubtreeKeys; empty for no keys.
    QString BuildFilter(const QTreeWidgetItem* node, const QString& field, bool quote) const;
    // The same condition as a row filter for `rows` (an empty predicate for no keys).
    data::ResultSet::RowPredicate RowFilter(const QTreeWidgetItem* node,
                                            const data::ResultSet& rows,
                                            const QString& field) const;

    // The row data hung on a node; nothing for the root node and nodes added by hand without.
    static std::optional<basedata::TTreeData> NodeData(const QTreeWidgetItem* node);
    static void SetNodeData(QTreeWidgetItem* node, const basedata::TTreeData& data);

  private:
    TwoxDBTreeView* view_;
    basedata::CategoryTreeFields fields_;
    bool addRootNode_ = true;
    QString rootNodeText_ = QStringLiteral("所有");
    std::optional<data::ResultSet> dataSet_;
    bool active_ = false;
};

// TwoxDBTreeView: a read-only tree of categories; callers pick their own node icons and react
// to the node picked (selection change or a click) by filtering their rows.
class TwoxDBTreeView : public QTreeWidget {
    Q_OBJECT

  public:
    explicit TwoxDBTreeView(QWidget* parent = nullptr);

    TwoxDBTreeMan* DBTreeMan() const { return manager_; }
    // Sets the data set, fields and root node, then activates the tree. On a tree that is
    // already active only the settings change; it is not rebuilt.
    void LoadTree(data::ResultSet dataSet, const QString& keyField, const QString& rootNodeText,
                  bool addRootNode, const QString& nameField, const QString& parentField);

  private:
    TwoxDBTreeMan* manager_;
};

}  // namespace widgets
