// Category tree: the shape built from the category table, and a node's subtree as filters.
#include <gtest/gtest.h>

#include "data/category_tree.h"
#include "support/test_db.h"

using basedata::BuildCategoryTree;
using basedata::CategoryNode;
using data::ResultSet;
using K = ResultSet::ColumnKind;

namespace {

// Column names for key, caption and parent, passed to every BuildCategoryTree call below.
const basedata::CategoryTreeFields kFields{"CataID", "CataName", "ParentID"};

// Rows of (CataID, CataName, ParentID); a null QVariant stands for a null parent.
ResultSet categories(const std::vector<std::tuple<QString, QString, QVariant>>& rows) {
    // An in-memory result set with three text columns, so the tree can be tested without a
    // database.
    ResultSet rs({"CataID", "CataName", "ParentID"}, {K::Text, K::Text, K::Text});
    for (const auto& [key, name, parent] : rows) rs.appendRow({key, name, parent});
    return rs;
}

// The tree as lines "level caption", for comparing a whole shape at once.
QStringList shape(const std::vector<CategoryNode>& nodes) {
    QStringList out;
    for (const CategoryNode& n : nodes) out << QString::number(n.level) + " " + n.caption;
    return out;
}

// Skips nodes without data, such as the root. Returns -1 when the key is not in the tree.
int indexOfKey(const std::vector<CategoryNode>& nodes, const QString& key) {
    for (int i = 0; i < int(nodes.size()); ++i)
        if (nodes[i].data && nodes[i].data->KeyValue == key) return i;
    return -1;
}

class CategoryTreeDb : public testsupport::DbTest {
  protected:
    void addCategory(const QString& id, const QString& name, const QVariant& parent) {
        db.exec("insert into sptype (CataID, CataName, ParentID) values (:id, :name, :parent)",
                {{"id", id}, {"name", name}, {"parent", parent}});
    }
    // Sorted by ParentID. SQLite sorts NULL before every other value, so the top-level rows come
    // first.
    ResultSet load() { return db.query("select * from sptype order by ParentID"); }
};

}  // namespace

TEST_F(CategoryTreeDb, EmptyTableGivesOnlyTheRootWhenAskedFor) {
    const ResultSet rows = load();
    // With the root asked for, an empty table still gives the root at level 0. Without it, the
    // result is empty.
    EXPECT_EQ(shape(BuildCategoryTree(rows, kFields, true, "全部产品")), QStringList{"0 全部产品"});
    EXPECT_TRUE(BuildCategoryTree(rows, kFields, false, "所有").empty());
}

TEST_F(CategoryTreeDb, NullParentsFormTheTopLevelAndChildrenFollowDepthFirst) {
    addCategory("T000001", "文具", QVariant());
    addCategory("T000002", "纸品", QVariant());
    addCategory("T000003", "笔", "T000001");
    addCategory("T000004", "铅笔", "T000003");
    addCategory("T000005", "复印纸", "T000002");
    addCategory("T000006", "尺", "T000001");
    const auto nodes = BuildCategoryTree(load(), kFields, true, "全部产品");
    // Depth-first: each node is followed by all of its descendants before its next sibling.
    // Siblings keep row order, so 笔 (inserted before 尺) comes first. The root is level 0 and the
    // top categories are level 1.
    EXPECT_EQ(shape(nodes), QStringList({"0 全部产品", "1 文具", "2 笔", "3 铅笔", "2 尺", "1 纸品",
                                         "2 复印纸"}));
    // The added root carries no row data.
    EXPECT_FALSE(nodes[0].data.has_value());
    ASSERT_TRUE(nodes[3].data.has_value());
    EXPECT_EQ(nodes[3].data->KeyValue, "T000004");
    EXPECT_EQ(nodes[3].data->ParentValue, "T000003");
    // A null parent reads back as an empty ParentValue.
    EXPECT_EQ(nodes[1].data->ParentValue, "");
}

TEST(CategoryTree, SmallestParentValueGivesTheTopLevelAndUnreachedRowsAreLeftOut) {
    // No null parents: the rows under "0" (the smallest parent) are the top level. "T9" hangs
    // under a key nobody has, and the pair T7/T8 point at each other: none of them is reached.
    const ResultSet rows = categories({{"T2", "纸品", "0"},
                                       {"T9", "孤儿", "T404"},
                                       {"T3", "笔", "T1"},
                                       {"T1", "文具", "0"},
                                       {"T7", "甲", "T8"},
                                       {"T8", "乙", "T7"}});
    // Without the root, the top-level rows are at level 0. T3 is placed under T1 even though its
    // row comes before T1's.
    EXPECT_EQ(shape(BuildCategoryTree(rows, kFields, false, "所有")),
              QStringList({"0 纸品", "0 文具", "1 笔"}));
}

TEST(CategoryTree, RowPointingAtItselfOrAnAncestorDoesNotRepeatForever) {
    const ResultSet rows = categories({{"T1", "文具", QVariant()},
                                       {"T2", "笔", "T1"},
                                       {"T1", "文具副本", "T2"},  // a key that is already above it
                                       {"T3", "自指", "T3"}});
    const auto nodes = BuildCategoryTree(rows, kFields, true, "所有");
    // The second "T1" row, whose parent T2 is already below T1, is left out. So is the row whose
    // parent is its own key. The walk ends after 笔.
    EXPECT_EQ(shape(nodes), QStringList({"0 所有", "1 文具", "2 笔"}));
}

TEST(CategoryTree, KeysAndParentsMatchWithoutRegardToCase) {
    const ResultSet rows = categories({{"T1", "文具", QVariant()}, {"T2", "笔", "t1"}});
    // The parent "t1" still finds the key "T1".
    EXPECT_EQ(shape(BuildCategoryTree(rows, kFields, false, "")), QStringList({"0 文具", "1 笔"}));
}

TEST(CategoryTree, MissingColumnIsNamed) {
    const ResultSet rows = categories({{"T1", "文具", QVariant()}});
    try {
        // The caption column is named "Caption", which the result set lacks. The error message
        // must name it.
        BuildCategoryTree(rows, {"CataID", "Caption", "ParentID"}, true, "所有");
        // Reached only when BuildCategoryTree returned without throwing.
        FAIL() << "no error";
    } catch (const basedata::CategoryTreeError& e) {
        EXPECT_TRUE(e.message().contains("Caption"));
    }
}

struct FilterCase {
    const char* key;  // the node picked; "" for the root
    const char* expected;
};

class CategoryFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(CategoryFilter, GivesTheNodeAndItsDescendantsOwnKeyFirst) {
    const ResultSet rows = categories({{"T000001", "文具", QVariant()},
                                       {"T000004", "笔", "T000001"},
                                       {"T000005", "铅笔", "T000004"},
                                       {"T000002", "纸品", QVariant()}});
    const auto nodes = BuildCategoryTree(rows, kFields, true, "全部产品");
    const QString key = GetParam().key;
    // An empty key picks index 0, which is the root because the tree is built with the root.
    const int index = key.isEmpty() ? 0 : indexOfKey(nodes, key);
    ASSERT_GE(index, 0);
    // SubtreeKeys gives the node's own key, then its descendants depth-first. For the root, only
    // its descendants are given. BuildFilter joins the keys as "field = value" terms with OR.
    EXPECT_EQ(basedata::BuildFilter(basedata::SubtreeKeys(nodes, index), "pbianhao", true),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, CategoryFilter,
    ::testing::Values(
        FilterCase{"T000005", "pbianhao = 'T000005'"},
        FilterCase{"T000001",
                   "pbianhao = 'T000001' OR pbianhao = 'T000004' OR pbianhao = 'T000005'"},
        FilterCase{"",
                   "pbianhao = 'T000001' OR pbianhao = 'T000004' OR pbianhao = 'T000005' OR "
                   "pbianhao = 'T000002'"}));

TEST(CategoryTree, FilterTextQuotesAndDoublesInnerQuotesOnlyWhenAsked) {
    // With quoting on, each value is wrapped in single quotes and inner quotes are doubled: O'K
    // becomes 'O''K'.
    EXPECT_EQ(basedata::BuildFilter({"O'K", "T2"}, "pbianhao", true),
              "pbianhao = 'O''K' OR pbianhao = 'T2'");
    // With quoting off, the value is written bare.
    EXPECT_EQ(basedata::BuildFilter({"7"}, "ID", false), "ID = 7");
    // No keys give empty filter text.
    EXPECT_EQ(basedata::BuildFilter({}, "pbianhao", true), "");
}

TEST(CategoryTree, RowFilterKeepsTheProductsOfTheSubtree) {
    const ResultSet cats = categories({{"T000001", "文具", QVariant()},
                                       {"T000004", "笔", "T000001"},
                                       {"T000002", "纸品", QVariant()}});
    const auto nodes = BuildCategoryTree(cats, kFields, true, "全部产品");

    ResultSet products({"bianhao", "pbianhao"}, {K::Text, K::Text});
    products.appendRow({QString("CP1"), QString("T000001")});
    // The row-filter match ignores case, so "t000004" falls in T000001's subtree.
    products.appendRow({QString("CP2"), QString("t000004")});  // case differs
    products.appendRow({QString("CP3"), QString("T000002")});
    products.appendRow({QString("CP4"), QVariant()});

    products.setRowFilter(basedata::SubtreeRowFilter(
        products, basedata::SubtreeKeys(nodes, indexOfKey(nodes, "T000001")), "pbianhao"));
    // CP1 and CP2 are kept. CP3 lies under the other top category, and CP4 has a null category.
    ASSERT_EQ(products.rowCount(), 2);
    EXPECT_EQ(products.text(0, 0), "CP1");
    EXPECT_EQ(products.text(1, 0), "CP2");

    // A subtree without keys is no filter, as the empty filter text is.
    products.setRowFilter(basedata::SubtreeRowFilter(products, {}, "pbianhao"));
    // The empty key list applies no filter, so all four rows show again.
    EXPECT_EQ(products.rowCount(), 4);
    // An unknown column name throws instead of filtering.
    EXPECT_THROW(basedata::SubtreeRowFilter(products, {"T1"}, "nosuch"),
                 basedata::CategoryTreeError);
}
