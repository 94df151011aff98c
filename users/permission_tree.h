// The permission tree: groups and items of table Promise, and one staff member's grants.
#pragma once

#include <QString>
#include <vector>

#include "data/database.h"

namespace users {

// One node of the tree: a group (ParentID 0) or an item of a group.
struct PermissionNode {
    qint64 id = 0;
    qint64 parentId = 0;
    QString name;
    QString description;
    bool enabled = false;  // the user's grant; a group with items shows and saves theirs
    std::vector<PermissionNode> children;

    bool isGroup() const { return parentId == 0; }
};

// Builds the tree from rows ordered by ParentID (columns ID, ParentID, PromiseName,
// Description, and Enabled when present): the first row's ParentID marks the roots, and each
// node's children are the rows whose ParentID is its ID, in row order.
std::vector<PermissionNode> BuildPermissionTree(const data::ResultSet& rows);

// User mode. PrepareGrants adds an ungranted row for every item the user (zyinfo.ID) has no
// row for; LoadUserPermissionTree reads the user's tree with the grants.
void PrepareGrants(data::Database& db, qint64 userId);
std::vector<PermissionNode> LoadUserPermissionTree(data::Database& db, qint64 userId);

// A node counts as granted when it is ticked fully: an item by its own flag, a group with
// items only when every item is granted (a mixed group is not).
bool IsFullyGranted(const PermissionNode& node);

// Replaces the user's grant rows by one row per node of the tree, groups included, in tree
// order, in one transaction.
void SaveGrants(data::Database& db, qint64 userId, const std::vector<PermissionNode>& roots);

// Design mode: the whole tree without grants, and its changes. Names and descriptions are
// trimmed; an empty name changes nothing (0 or false is returned), an empty description is
// stored.
std::vector<PermissionNode> LoadPermissionItems(data::Database& db);
qint64 NewPermissionGroup(data::Database& db, const QString& name);
qint64 NewPermissionItem(data::Database& db, qint64 groupId, const QString& name);
bool RenamePermission(data::Database& db, qint64 id, const QString& name);
void DescribePermission(data::Database& db, qint64 id, const QString& description);
// A group goes with its items; users' grant rows stay (the tree no longer shows them).
void DeletePermission(data::Database& db, const PermissionNode& node);

}  // namespace users
