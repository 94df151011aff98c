// Permission tree data: building the tree, preparing, loading and saving grants, design edits.
#include "users/permission_tree.h"

#include <QSet>
#include <map>

namespace users {

namespace {

// Reads one Promise row into a node without children. When enabledColumn is negative, as with
// LoadPermissionItems, which selects no Enabled column, the grant is false.
PermissionNode nodeFromRow(const data::ResultSet& rows, int r, int enabledColumn) {
    PermissionNode node;
    node.id = rows.integer(r, u"ID");
    node.parentId = rows.integer(r, u"ParentID");
    node.name = rows.text(r, u"PromiseName");
    node.description = rows.text(r, u"Description");
    node.enabled = enabledColumn >= 0 && rows.integer(r, enabledColumn) != 0;
    return node;
}

using ChildRows = std::map<qint64, std::vector<int>>;  // ParentID -> rows, in row order

// Depth-first: each child row is built, its own subtree is filled recursively, and then it is
// appended, so siblings keep the row order of byParent.
void addChildren(PermissionNode& node, const data::ResultSet& rows, const ChildRows& byParent,
                 int enabledColumn, QSet<qint64>& seen) {
    const auto it = byParent.find(node.id);
    if (it == byParent.end()) return;
    for (int r : it->second) {
        PermissionNode child = nodeFromRow(rows, r, enabledColumn);
        // seen is shared across the whole build, so a node id that was already placed, for example
        // through a ParentID cycle, is not added a second time.
        if (seen.contains(child.id)) continue;  // a row pointing back up would never end
        seen.insert(child.id);
        addChildren(child, rows, byParent, enabledColumn, seen);
        node.children.push_back(std::move(child));
    }
}

// Writes in pre-order, a parent before its children. A group's Enabled comes from IsFullyGranted:
// a group whose items are true and false is saved as false.
void saveNodes(data::Database& db, qint64 userId, const std::vector<PermissionNode>& nodes) {
    for (const PermissionNode& node : nodes) {
        db.exec(QStringLiteral("INSERT INTO UserPromis (UserID, PromiseID, Enabled)  "
                               "Values (:userid, :promiseid, :enabled) "),
                {{"userid", userId}, {"promiseid", node.id}, {"enabled", IsFullyGranted(node)}});
        saveNodes(db, userId, node.children);
    }
}

}  // namespace

// The roots are the rows that share the first row's ParentID. Because callers order the rows by
// ParentID, this is the smallest ParentID, 0 for groups. Rows whose ParentID names no placed node
// are not reached and are left out.
std::vector<PermissionNode> BuildPermissionTree(const data::ResultSet& rows) {
    std::vector<PermissionNode> roots;
    // The empty case must return here, because row 0 is read below.
    if (rows.isEmpty()) return roots;
    const int enabledColumn = rows.columnIndex(u"Enabled");
    ChildRows byParent;
    for (int r = 0; r < rows.rowCount(); ++r) byParent[rows.integer(r, u"ParentID")].push_back(r);
    QSet<qint64> seen;
    // The key came from row 0, so the lookup always finds at least that row.
    for (int r : byParent[rows.integer(0, u"ParentID")]) {
        PermissionNode root = nodeFromRow(rows, r, enabledColumn);
        // Roots go into seen as well, so a row that points back to a root is skipped.
        seen.insert(root.id);
        addChildren(root, rows, byParent, enabledColumn, seen);
        roots.push_back(std::move(root));
    }
    return roots;
}

// Only missing UserPromis rows are inserted, with Enabled false, so existing grants are kept. Call
// this before LoadUserPermissionTree, whose inner join leaves out any item without a grant row.
void PrepareGrants(data::Database& db, qint64 userId) {
    db.exec(QStringLiteral(
                " INSERT INTO UserPromis(UserID, PromiseID, Enabled)   Select :userid, ID, False "
                "From Promise  WHERE (Exists (Select * from UserPromis where "
                "UserPromis.PromiseID = Promise.ID and UserID = :userid ) = False) "),
            {{"userid", userId}});
}

std::vector<PermissionNode> LoadUserPermissionTree(data::Database& db, qint64 userId) {
    // ID as a second key keeps the order of equal ParentIDs stable from one load to the next.
    return BuildPermissionTree(db.query(
        QStringLiteral(" SELECT U.UserID, U.PromiseID, U.Enabled, P.PromiseName, P.ParentID, "
                       "P.Description, P.ID  FROM Promise AS P INNER JOIN UserPromis AS U ON "
                       "P.ID=U.PromiseID WHERE U.UserID = :userid order by p.ParentID, P.ID"),
        {{"userid", userId}}));
}

// Recursive. A leaf, or a group with no items, uses its own flag. A group with items true and true
// is granted; with items true and false it is not.
bool IsFullyGranted(const PermissionNode& node) {
    if (node.children.empty()) return node.enabled;
    for (const PermissionNode& child : node.children) {
        if (!IsFullyGranted(child)) return false;
    }
    return true;
}

// All of the user's rows are deleted and the tree is written again, in one transaction, so a
// reader never sees a half-saved set of grants.
void SaveGrants(data::Database& db, qint64 userId, const std::vector<PermissionNode>& roots) {
    data::Transaction tx(db);
    db.exec(QStringLiteral("Delete from UserPromis WHERE UserID = :userid"), {{"userid", userId}});
    saveNodes(db, userId, roots);
    tx.commit();
}

// No Enabled column is selected, so every node's enabled is false.
std::vector<PermissionNode> LoadPermissionItems(data::Database& db) {
    return BuildPermissionTree(db.query(QStringLiteral(
        "SELECT ID,  ParentID, PromiseName, Description FROM Promise ORDER BY ParentID, ID")));
}

// A group is an item whose ParentID is 0; see isGroup.
qint64 NewPermissionGroup(data::Database& db, const QString& name) {
    return NewPermissionItem(db, 0, name);
}

// Returns the new row id, or 0 when the trimmed name is empty and nothing is inserted.
qint64 NewPermissionItem(data::Database& db, qint64 groupId, const QString& name) {
    if (name.trimmed().isEmpty()) return 0;
    db.exec(QStringLiteral("INSERT INTO Promise(ParentID, PromiseName) Values (:parentid, :name)"),
            {{"parentid", groupId}, {"name", name.trimmed()}});
    return db.lastInsertRowId();
}

bool RenamePermission(data::Database& db, qint64 id, const QString& name) {
    if (name.trimmed().isEmpty()) return false;
    db.exec(QStringLiteral("UPDATE Promise SET PromiseName = :name WHERE ID = :id "),
            {{"name", name.trimmed()}, {"id", id}});
    return true;
}

void DescribePermission(data::Database& db, qint64 id, const QString& description) {
    db.exec(QStringLiteral("UPDATE Promise SET Description = :description WHERE ID = :id"),
            {{"description", description.trimmed()}, {"id", id}});
}

// For a group, one statement removes the group row and the rows whose ParentID is its id.
// UserPromis rows are not touched.
void DeletePermission(data::Database& db, const PermissionNode& node) {
    if (node.isGroup()) {
        db.exec(QStringLiteral("Delete from Promise where ParentID = :id or ID = :id"),
                {{"id", node.id}});
    } else {
        db.exec(QStringLiteral("Delete From Promise where ID = :id"), {{"id", node.id}});
    }
}

}  // namespace users
