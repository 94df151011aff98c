// Category rules: adding under a node, the protected root, refused deletions, the leaf rule for
// new products, and the product list's category filter.
#include "basedata/categories.h"
#include "basedata/products.h"
#include "basedata_fixture.h"

using basedata::CategoryNodeChoice;
using Kind = basedata::CategoryNodeChoice::Kind;

namespace {

// A default-constructed choice stands for "no node selected". Operations refuse it with a prompt
// to pick a node first.
const CategoryNodeChoice kNone{};
// The root choice carries no key, only the root caption shown in the product tree.
const CategoryNodeChoice kRoot{Kind::Root, {}, "全部产品"};
// Builds a choice for an existing or made-up category key. The caption matters only where a
// message or question echoes it back.
CategoryNodeChoice category(const QString& key, const QString& caption = {}) {
    return {Kind::Category, key, caption};
}

// The trees the product list and the category chooser show.
std::vector<basedata::CategoryNode> productTree(data::Database& db) {
    // The product list's tree is built with a root node (true), so index 0 is the root and the
    // categories follow from index 1.
    return basedata::BuildCategoryTree(basedata::LoadCategories(db), basedata::CategoryFields, true,
                                       basedata::ProductTreeRootText);
}
// The chooser's tree is built without a root node (false), so its indexes start directly at the
// first category.
std::vector<basedata::CategoryNode> chooserTree(data::Database& db) {
    return basedata::BuildCategoryTree(basedata::LoadCategories(db), basedata::CategoryFields,
                                       false, basedata::ChooserTreeRootText);
}

class CategoryTest : public basedatatest::BaseDataTest {
  protected:
    // 文具 (T000001) > 笔 (T000002) > 铅笔 (T000003); 纸品 (T000004) at the top level.
    void addTree() {
        // Codes are given explicitly here, so the tests can name them. T000001 and T000002 are
        // inner nodes, and T000003 and T000004 are leaves.
        addCategory("T000001", "文具");
        addCategory("T000002", "笔", "T000001");
        addCategory("T000003", "铅笔", "T000002");
        addCategory("T000004", "纸品");
    }
};

}  // namespace

TEST_F(CategoryTest, AddUnderRootStoresNullParentAndUnderCategoryItsKey) {
    // Surrounding spaces are trimmed before storing, so "  文具 " is stored as "文具". The first
    // category of an empty table gets T000001 and the next one T000002.
    auto top = basedata::AddCategory(db, kRoot, "  文具 ");
    ASSERT_TRUE(top.ok) << top.message.toStdString();
    EXPECT_EQ(top.code, "T000001");
    auto child = basedata::AddCategory(db, category(top.code), "笔");
    ASSERT_TRUE(child.ok);
    EXPECT_EQ(child.code, "T000002");

    const auto rows = db.query("select * from sptype order by CataID");
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_TRUE(rows.isNull(0, u"ParentID"));
    EXPECT_EQ(rows.text(0, u"CataName"), "文具");
    EXPECT_EQ(rows.text(1, u"ParentID"), "T000001");

    // The new category shows in the tree under its parent.
    const auto nodes = productTree(db);
    // Three nodes: the root, 文具, and 笔 nested one level deeper at level 2.
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].caption, "全部产品");
    EXPECT_EQ(nodes[1].caption, "文具");
    EXPECT_EQ(nodes[2].caption, "笔");
    EXPECT_EQ(nodes[2].level, 2);
}

TEST_F(CategoryTest, AddIsRefusedWithoutNodeOrName) {
    // Each refusal comes back as a message and leaves the table untouched: no node, a blank name,
    // and a parent key that is not in sptype.
    EXPECT_EQ(basedata::AddCategory(db, kNone, "文具").message, "请选择层");
    EXPECT_EQ(basedata::AddCategory(db, kRoot, "   ").message, "请输入要添加的分类名称！");
    // A parent that no longer exists would hang the category outside every tree.
    EXPECT_EQ(basedata::AddCategory(db, category("T000404"), "笔").message, "请选择层");
    EXPECT_EQ(count("select count(*) from sptype"), 0);
}

TEST_F(CategoryTest, RootCanBeNeitherRenamedNorDeleted) {
    addTree();
    // The root is refused both for renaming and for deleting. Nothing is written, so all four
    // categories remain.
    auto r = basedata::RenameCategory(db, kRoot, "新名字");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "对不起，第一层不能改动！");
    r = basedata::DeleteCategory(db, kRoot);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "对不起，第一层不能删除！");
    EXPECT_EQ(count("select count(*) from sptype"), 4);
}

TEST_F(CategoryTest, RenameWritesTheTrimmedName) {
    addTree();
    // Only the row with the chosen key changes, and it gets the trimmed name. Its parent 文具 keeps
    // its name.
    const auto r = basedata::RenameCategory(db, category("T000002", "笔"), " 钢笔 ");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, "修改成功！");
    EXPECT_EQ(db.scalar("select CataName from sptype where CataID='T000002'").toString(), "钢笔");
    EXPECT_EQ(db.scalar("select CataName from sptype where CataID='T000001'").toString(), "文具");
    // The confirmation question asked before renaming is a fixed text that does not depend on the
    // node.
    EXPECT_EQ(basedata::RenameCategoryQuestion().text, "真的要修改此分类名称吗？");
}

TEST_F(CategoryTest, RenameToAnEmptyNameIsRefusedAndKeepsTheName) {
    addTree();
    // Empty, spaces-only and tab-only names all count as blank after trimming. Each is refused and
    // the stored name stays 笔.
    for (const char* blank : {"", "   ", "\t"}) {
        const auto r = basedata::RenameCategory(db, category("T000002", "笔"), blank);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "请输入新的分类名称！");
    }
    EXPECT_EQ(db.scalar("select CataName from sptype where CataID='T000002'").toString(), "笔");
}

TEST_F(CategoryTest, DeleteIsRefusedWithProductsOrSubCategories) {
    addTree();
    addProduct("CP000001", "铅笔HB", "T000003");
    struct Case {
        QString key;
        QString message;
    };
    // T000003 holds a product. T000001 and T000002 each still have a child category, so they get
    // the sub-category message. Each refused delete leaves all four rows.
    const Case cases[] = {
        {"T000003", "该分类下还有产品，如果要删除，请先删除该分类下面的产品！"},
        {"T000001", "该分类下还有分类，如果要删除，请先删除该分类下面的分类！"},
        {"T000002", "该分类下还有分类，如果要删除，请先删除该分类下面的分类！"},
    };
    for (const Case& c : cases) {
        const auto r = basedata::DeleteCategory(db, category(c.key));
        EXPECT_FALSE(r.ok) << c.key.toStdString();
        EXPECT_EQ(r.message, c.message) << c.key.toStdString();
    }
    EXPECT_EQ(count("select count(*) from sptype"), 4);

    // 纸品 has neither products nor children, so it is the only one of the four that can be deleted.
    // Afterwards three rows remain.
    const auto r = basedata::DeleteCategory(db, category("T000004", "纸品"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, "删除分类，成功！");
    EXPECT_EQ(count("select count(*) from sptype where CataID='T000004'"), 0);
    EXPECT_EQ(count("select count(*) from sptype"), 3);

    // The delete question shows the node's caption as its text, so the caption passed in must be
    // the name to display.
    const auto q = basedata::DeleteCategoryQuestion(category("T000004", "纸品"));
    EXPECT_EQ(q.caption, "询问：真的要删除此分类名称吗？");
    EXPECT_EQ(q.text, "纸品");
}

TEST_F(CategoryTest, NewProductsOnlyUnderACategoryWithoutSubCategories) {
    addTree();
    struct Case {
        CategoryNodeChoice node;
        QString message;
    };
    // The leaf rule: no node, the root, and the inner nodes 文具 and 笔 are each refused with their
    // own message. Leaves return an empty message, which means allowed.
    const Case cases[] = {
        {kNone, "请点选一下您要新增产品所属的分类，谢谢！"},
        {kRoot,
         "对不起，只能在某一个类别里面新增具体的产品，如果还没有产品类别，"
         "请选添加产品的分类！"},
        {category("T000001"), "对不起，只能在最后一个类别里面新增具体的产品！"},
        {category("T000002"), "对不起，只能在最后一个类别里面新增具体的产品！"},
        {category("T000003"), ""},
        {category("T000004"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(basedata::CheckNewProductCategory(db, c.node), c.message)
            << c.node.key.toStdString();
}

TEST_F(CategoryTest, NodeChoiceTellsRootFromCategoryAndNoNode) {
    addTree();
    const auto nodes = productTree(db);
    // NodeChoice maps a tree index to a choice. -1 gives no node and 0 gives the root. In
    // depth-first order, 铅笔 sits at 3: root 0, 文具 1, 笔 2, 铅笔 3, 纸品 4.
    EXPECT_EQ(basedata::NodeChoice(nodes, -1).kind, Kind::None);
    EXPECT_EQ(basedata::NodeChoice(nodes, 0).kind, Kind::Root);
    const auto pencil = basedata::NodeChoice(nodes, 3);
    EXPECT_EQ(pencil.kind, Kind::Category);
    EXPECT_EQ(pencil.key, "T000003");
    EXPECT_EQ(pencil.caption, "铅笔");

    // The chooser's tree has no root node: its first node is a category.
    const auto chooser = chooserTree(db);
    // The four categories without a root, so index 0 is already 文具.
    ASSERT_EQ(chooser.size(), 4u);
    EXPECT_EQ(basedata::NodeChoice(chooser, 0).key, "T000001");
}

TEST_F(CategoryTest, CategoryFilterShowsTheNodeAndItsDescendants) {
    addTree();
    addProduct("CP000001", "文具盒", "T000001");
    addProduct("CP000002", "钢笔", "T000002");
    addProduct("CP000003", "铅笔HB", "T000003");
    addProduct("CP000004", "复印纸", "T000004");
    const auto nodes = productTree(db);
    auto list = basedata::LoadProductList(db);
    // The codes are sorted so the checks do not depend on the order in which the list holds its
    // rows.
    auto codes = [&list] {
        QStringList out;
        for (int r = 0; r < list.rowCount(); ++r) out << list.text(r, u"编号");
        out.sort();
        return out;
    };
    // Each call filters from the whole list again rather than narrowing the previous result. Going
    // from 笔 (two products) to 文具 brings back CP000001, and the root shows all four rows.
    basedata::FilterProductsByCategory(list, nodes, 2);  // 笔
    EXPECT_EQ(codes(), QStringList({"CP000002", "CP000003"}));
    basedata::FilterProductsByCategory(list, nodes, 1);  // 文具
    EXPECT_EQ(codes(), QStringList({"CP000001", "CP000002", "CP000003"}));
    basedata::FilterProductsByCategory(list, nodes, 0);  // the root
    EXPECT_EQ(list.rowCount(), 4);
}

TEST_F(CategoryTest, ChangeCategoryMovesOnlyTheNamedProduct) {
    addTree();
    addProduct("CP000001", "钢笔", "T000002");
    addProduct("CP000002", "复印纸", "T000004");
    // A code that would break out of a quoted statement matches no product.
    basedata::ChangeProductCategory(db, "x\" or \"1\"=\"1", "T000001");
    basedata::ChangeProductCategory(db, "x' or '1'='1", "T000001");
    EXPECT_EQ(count("select count(*) from spinfo where pbianhao='T000001'"), 0);
    // Moving a product is not held to the leaf rule. CP000001 moves to 文具 even though 文具 has
    // children, and CP000002 is untouched.
    basedata::ChangeProductCategory(db, "CP000001", "T000001");  // a category that has children
    EXPECT_EQ(db.scalar("select pbianhao from spinfo where bianhao='CP000001'").toString(),
              "T000001");
    EXPECT_EQ(db.scalar("select pbianhao from spinfo where bianhao='CP000002'").toString(),
              "T000004");
}
