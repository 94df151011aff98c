// TwoxDBTreeView: loading, activating, clearing, its error text, and filtering a grid by a node.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "support/test_db.h"
#include "widgets/category_tree_view.h"
#include "widgets/data_grid.h"
#include "widgets/typing.h"

using widgets::TwoxDBTreeView;

namespace {

// Four categories: two at the top with a null parent, one under the first, and one under that. The
// tree therefore has three levels below the root.
class TreeViewTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        addCategory("T000001", "文具", QVariant());
        addCategory("T000002", "纸品", QVariant());
        addCategory("T000003", "笔", "T000001");
        addCategory("T000004", "铅笔", "T000003");
        // The object name appears in the text of the load error checked below.
        tree.setObjectName("tvGoodsType");
    }
    void addCategory(const QString& id, const QString& name, const QVariant& parent) {
        db.exec("insert into sptype (CataID, CataName, ParentID) values (:id, :name, :parent)",
                {{"id", id}, {"name", name}, {"parent", parent}});
    }
    data::ResultSet categories() { return db.query("select * from sptype order by ParentID"); }
    // Loads with CataID as key, CataName as caption and ParentID as parent. When addRoot is true a
    // root with rootText is placed above the top-level categories.
    void load(const QString& rootText = "全部产品", bool addRoot = true) {
        tree.LoadTree(categories(), "CataID", rootText, addRoot, "CataName", "ParentID");
    }
    // Counts items at every depth. The const_cast is there because QTreeWidgetItemIterator takes a
    // non-const tree.
    int nodeCount() const {
        int n = 0;
        for (QTreeWidgetItemIterator it(const_cast<TwoxDBTreeView*>(&tree)); *it; ++it) ++n;
        return n;
    }
    QTreeWidgetItem* node(const QString& caption) const {
        const auto found = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    TwoxDBTreeView tree;
};

}  // namespace

TEST_F(TreeViewTest, LoadsTheCategoriesUnderAnExpandedRoot) {
    load();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), "全部产品");
    EXPECT_TRUE(root->isExpanded());
    // The added root carries no NodeData, while every category node carries its key, its parent
    // and a bookmark into the data set.
    EXPECT_FALSE(widgets::TwoxDBTreeMan::NodeData(root).has_value());
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), "文具");
    EXPECT_EQ(root->child(0)->child(0)->child(0)->text(0), "铅笔");
    const auto pencil = widgets::TwoxDBTreeMan::NodeData(node("铅笔"));
    ASSERT_TRUE(pencil.has_value());
    EXPECT_EQ(pencil->KeyValue, "T000004");
    EXPECT_EQ(pencil->ParentValue, "T000003");
    // The bookmark indexes the tree's own data set, so the caption can be read back from the row.
    EXPECT_EQ(tree.DBTreeMan()->DataSet()->text(pencil->Bookmark, u"CataName"), "铅笔");
}

TEST_F(TreeViewTest, ActivatingTwiceKeepsOneSetOfNodesAndDeactivatingClearsThem) {
    load();
    // Five nodes: the root plus four categories. Activating an active tree again adds no
    // duplicates.
    EXPECT_EQ(nodeCount(), 5);
    tree.DBTreeMan()->SetActive(true);
    EXPECT_EQ(nodeCount(), 5);
    // Loading an active tree only changes its settings: no rebuild, the old root stays.
    addCategory("T000005", "胶水", "T000001");
    // On an active tree the new row and root text only change settings. The node count and old
    // root stay, while RootNodeText already reports the new text.
    load("所有", true);
    EXPECT_EQ(nodeCount(), 5);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "全部产品");
    EXPECT_EQ(tree.DBTreeMan()->RootNodeText(), "所有");

    tree.DBTreeMan()->SetActive(false);
    EXPECT_FALSE(tree.DBTreeMan()->Active());
    EXPECT_EQ(nodeCount(), 0);
    tree.DBTreeMan()->SetActive(true);  // now the new settings and rows show
    // Reactivating rebuilds from the last load: the root "所有" plus five categories makes 6 nodes.
    EXPECT_EQ(nodeCount(), 6);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "所有");
}

TEST_F(TreeViewTest, WithoutOpenDataTheErrorNamesTheViewAndTheTreeStaysInactive) {
    // An empty ResultSet counts as data that is not open. LoadTree throws a CategoryTreeError
    // whose message starts with the view's objectName, and the tree stays inactive and empty.
    try {
        tree.LoadTree(data::ResultSet(), "CataID", "所有", true, "CataName", "ParentID");
        FAIL() << "no error";
    } catch (const basedata::CategoryTreeError& e) {
        EXPECT_EQ(e.message(), "tvGoodsType.DBTreeMan 没有连接到数据或者数据没有打开！");
    }
    EXPECT_FALSE(tree.DBTreeMan()->Active());
    EXPECT_EQ(nodeCount(), 0);
}

TEST_F(TreeViewTest, ChangeHandlersStaySilentDuringTheBuild) {
    // The spy is attached before loading, so any currentItemChanged emitted while items are built
    // would be counted.
    QSignalSpy changed(&tree, &QTreeWidget::currentItemChanged);
    load();
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(TreeViewTest, PickingANodeFiltersTheProductGridToItsSubtree) {
    load();
    db.exec(
        "insert into spinfo (bianhao, mingcheng, pbianhao) values ('CP1', 'HB铅笔', 'T000004')");
    db.exec(
        "insert into spinfo (bianhao, mingcheng, pbianhao) values ('CP2', '文件夹', 'T000001')");
    db.exec("insert into spinfo (bianhao, mingcheng, pbianhao) values ('CP3', 'A4纸', 'T000002')");
    widgets::DataGrid grid;
    grid.setRows(db.query("select bianhao, mingcheng, pbianhao from spinfo order by bianhao"));

    // As the product list does it: the root means no filter, any other node its subtree.
    QObject::connect(&tree, &QTreeWidget::currentItemChanged, [&](QTreeWidgetItem* item) {
        // The root passes an empty predicate, which shows every row. Any other node gets a
        // predicate on pbianhao covering its subtree.
        grid.setRowFilter(item == tree.topLevelItem(0)
                              ? data::ResultSet::RowPredicate()
                              : tree.DBTreeMan()->RowFilter(item, grid.rows(), "pbianhao"));
    });
    tree.setCurrentItem(node("文具"));
    // The text form lists the node's own key, then each descendant's key, joined by OR. For 文具
    // that is T000001, its child T000003 and grandchild T000004.
    EXPECT_EQ(tree.DBTreeMan()->BuildFilter(node("文具"), "pbianhao", true),
              "pbianhao = 'T000001' OR pbianhao = 'T000003' OR pbianhao = 'T000004'");
    // CP1 (T000004) and CP2 (T000001) fall inside the subtree; CP3 under 纸品 does not.
    ASSERT_EQ(grid.shownRowCount(), 2);
    EXPECT_EQ(grid.rows().text(0, 0), "CP1");
    EXPECT_EQ(grid.rows().text(1, 0), "CP2");
    tree.setCurrentItem(node("纸品"));
    EXPECT_EQ(grid.shownRowCount(), 1);
    // The root removes the filter, so all three products show.
    tree.setCurrentItem(tree.topLevelItem(0));
    EXPECT_EQ(grid.shownRowCount(), 3);
}
