// Permission tree: building, preparing and saving one user's grants, and the design edits.
#include <gtest/gtest.h>

#include "support/test_db.h"
#include "users/permission_tree.h"

using testsupport::DbTest;
using users::PermissionNode;

namespace {

// The user whose grants these tests read and write. User 99 is another user whose rows must stay
// untouched.
constexpr qint64 kUser = 12;

// Returns the stored Enabled value, or 1 when there is no row, so a missing row is told apart from
// -1 (granted) and 0 (not granted).
int grantOf(data::Database& db, qint64 promiseId) {
    const QVariant v = db.scalar("select Enabled from UserPromis where UserID=:u and PromiseID=:p",
                                 {{"u", kUser}, {"p", promiseId}});
    return v.isNull() ? 1 : v.toInt();  // 1: no row
}

// Depth-first search over groups and their children. It returns a pointer into the vector, so the
// pointer must not be kept past a reload of the tree.
PermissionNode* find(std::vector<PermissionNode>& nodes, qint64 id) {
    for (PermissionNode& n : nodes) {
        if (n.id == id) return &n;
        if (PermissionNode* c = find(n.children, id)) return c;
    }
    return nullptr;
}

}  // namespace

TEST_F(DbTest, PrepareGrantsAddsOneUngrantedRowPerItemOnce) {
    // Counts every Promise row, groups included, because PrepareGrants adds a row for each of
    // them.
    const int items = db.scalar("select count(*) from Promise").toInt();
    db.exec("insert into UserPromis (UserID, PromiseID, Enabled) values (:u, 8, -1)",
            {{"u", kUser}});
    db.exec("insert into UserPromis (UserID, PromiseID, Enabled) values (99, 9, -1)");

    // Called twice: the second call finds every row already there, so the count equals items, not
    // twice that.
    users::PrepareGrants(db, kUser);
    users::PrepareGrants(db, kUser);
    EXPECT_EQ(db.scalar("select count(*) from UserPromis where UserID=:u", {{"u", kUser}}).toInt(),
              items);
    EXPECT_EQ(db.scalar("select count(distinct PromiseID) from UserPromis where UserID=:u",
                        {{"u", kUser}})
                  .toInt(),
              items);
    EXPECT_EQ(grantOf(db, 8), -1);  // an existing grant is kept
    // A missing item gets a new row with 0, not granted.
    EXPECT_EQ(grantOf(db, 9), 0);
    // The other user's rows are left as they were.
    EXPECT_EQ(db.scalar("select count(*) from UserPromis where UserID=99").toInt(), 1);
}

TEST_F(DbTest, UserTreeHasTheSevenGroupsWithTheirItems) {
    users::PrepareGrants(db, kUser);
    std::vector<PermissionNode> tree = users::LoadUserPermissionTree(db, kUser);
    ASSERT_EQ(tree.size(), 7u);
    EXPECT_EQ(tree.front().name, "基本数据");
    EXPECT_EQ(tree.front().children.size(), 5u);
    PermissionNode* sales = find(tree, 49);
    ASSERT_NE(sales, nullptr);
    EXPECT_TRUE(sales->isGroup());
    EXPECT_EQ(sales->children.size(), 11u);
    EXPECT_EQ(sales->children.back().name, "开票");
    size_t nodes = 0;
    // Counting each group plus its children covers two levels only, so this equality also shows
    // that no item sits deeper and none is missing.
    for (const PermissionNode& g : tree) nodes += 1 + g.children.size();
    EXPECT_EQ(int(nodes), db.scalar("select count(*) from Promise").toInt());
}

TEST_F(DbTest, SavingStoresMixedGroupAsZeroAndFullGroupAsGranted) {
    users::PrepareGrants(db, kUser);
    std::vector<PermissionNode> tree = users::LoadUserPermissionTree(db, kUser);
    find(tree, 8)->enabled = true;  // one item of 基本数据
    for (PermissionNode& item : find(tree, 49)->children) item.enabled = true;  // all 销售管理
    find(tree, 10)->enabled = true;  // a group's own flag does not outweigh its items

    // A group's stored value comes from its items: group 1 has one of five items enabled and is
    // stored as 0, group 49 has all 11 and is stored as -1, and group 10 has only its own flag set
    // and is stored as 0.
    users::SaveGrants(db, kUser, tree);
    EXPECT_EQ(db.scalar("select count(*) from UserPromis where UserID=:u", {{"u", kUser}}).toInt(),
              db.scalar("select count(*) from Promise").toInt());
    EXPECT_EQ(grantOf(db, 1), 0);  // mixed
    EXPECT_EQ(grantOf(db, 8), -1);
    EXPECT_EQ(grantOf(db, 9), 0);
    EXPECT_EQ(grantOf(db, 10), 0);
    EXPECT_EQ(grantOf(db, 49), -1);
    EXPECT_EQ(grantOf(db, 66), -1);  // 开票 comes with the group

    // Loading again shows what was saved.
    std::vector<PermissionNode> again = users::LoadUserPermissionTree(db, kUser);
    // IsFullyGranted is judged from the reloaded items, so it matches what was saved.
    EXPECT_TRUE(users::IsFullyGranted(*find(again, 49)));
    EXPECT_FALSE(users::IsFullyGranted(*find(again, 1)));
    EXPECT_TRUE(find(again, 8)->enabled);
}

TEST_F(DbTest, NewItemInAGrantedGroupIsNotGrantedByTheGroupRow) {
    users::PrepareGrants(db, kUser);
    std::vector<PermissionNode> tree = users::LoadUserPermissionTree(db, kUser);
    for (PermissionNode& item : find(tree, 59)->children) item.enabled = true;
    users::SaveGrants(db, kUser, tree);

    const qint64 added = users::NewPermissionItem(db, 59, "保质期");
    // This call gives the new item its 0 row; without it the user would have no row for the item.
    users::PrepareGrants(db, kUser);
    tree = users::LoadUserPermissionTree(db, kUser);
    // The stored -1 group row still sets the group's flag, but the new item's 0 row makes the
    // group not fully granted, and saving rewrites the group as 0.
    EXPECT_TRUE(find(tree, 59)->enabled);  // the stored group row
    EXPECT_FALSE(users::IsFullyGranted(*find(tree, 59)));
    users::SaveGrants(db, kUser, tree);
    EXPECT_EQ(grantOf(db, added), 0);
    EXPECT_EQ(grantOf(db, 59), 0);
}

TEST_F(DbTest, DesignEditsAddRenameDescribeAndDelete) {
    // A name of only spaces is refused and returns 0; a padded name is trimmed, as the loaded tree
    // shows.
    EXPECT_EQ(users::NewPermissionGroup(db, "  "), 0);
    const qint64 group = users::NewPermissionGroup(db, " 库房 ");
    // New IDs come after 66, the last of the default items.
    ASSERT_GT(group, 66);
    const qint64 item = users::NewPermissionItem(db, group, "实际库存");
    // A group has ParentID 0, and its items point to the group's ID.
    EXPECT_EQ(db.scalar("select ParentID from Promise where ID=:id", {{"id", group}}).toInt(), 0);
    EXPECT_EQ(db.scalar("select ParentID from Promise where ID=:id", {{"id", item}}).toLongLong(),
              group);

    EXPECT_FALSE(users::RenamePermission(db, item, " "));
    EXPECT_TRUE(users::RenamePermission(db, item, "实际库存查看"));
    users::DescribePermission(db, item, "可以查看库存数量");
    std::vector<PermissionNode> tree = users::LoadPermissionItems(db);
    // Eight groups now, the seven defaults plus the new group, which is placed last.
    ASSERT_EQ(tree.size(), 8u);
    EXPECT_EQ(tree.back().name, "库房");
    ASSERT_EQ(tree.back().children.size(), 1u);
    EXPECT_EQ(tree.back().children.front().name, "实际库存查看");
    EXPECT_EQ(tree.back().children.front().description, "可以查看库存数量");
    // An empty description is stored as an empty string.
    users::DescribePermission(db, item, "");
    EXPECT_EQ(db.scalar("select Description from Promise where ID=:id", {{"id", item}}).toString(),
              "");

    // Deleting an item, then a group with its items; users' grant rows stay.
    users::PrepareGrants(db, kUser);
    // The number of grant rows before the deletions, to show that deleting a permission removes
    // none of them.
    const int grants = db.scalar("select count(*) from UserPromis").toInt();
    // Deleting item 9 leaves its group 1 in place.
    users::DeletePermission(db, *find(tree, 9));
    EXPECT_TRUE(db.scalar("select ID from Promise where ID=9").isNull());
    EXPECT_FALSE(db.scalar("select ID from Promise where ID=1").isNull());
    // Deleting a group also deletes every item under it.
    users::DeletePermission(db, *find(tree, 49));
    EXPECT_EQ(db.scalar("select count(*) from Promise where ID=49 or ParentID=49").toInt(), 0);
    EXPECT_EQ(db.scalar("select count(*) from UserPromis").toInt(), grants);
    EXPECT_EQ(users::LoadUserPermissionTree(db, kUser).size(), 7u);  // 6 defaults + 库房
}
