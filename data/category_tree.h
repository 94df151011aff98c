// Category tree: turns a self-referencing table (key, caption, parent key) into tree nodes and a
// node into the keys, filter text and row filter of its whole subtree.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

#include "data/result_set.h"

namespace basedata {

// What a node built from a row remembers of it. Nodes added by hand carry Bookmark -1.
struct TTreeData {
    int Bookmark = -1;    // the row's source row number in its result set
    QString KeyValue;     // the row's key as text
    QString ParentValue;  // the row's parent key as text (empty for a null parent)

    bool operator==(const TTreeData&) const = default;
};

// One node of a built tree. Nodes come in display order (depth first); a node's descendants
// are the nodes after it whose level is greater than its own.
struct CategoryNode {
    QString caption;
    int level = 0;                  // 0 for the top of the tree
    std::optional<TTreeData> data;  // none for the root node added above the top level
};

struct CategoryTreeFields {
    QString key;     // "CataID"
    QString name;    // "CataName"
    QString parent;  // "ParentID"
};

// Failure of the tree (a missing column, a tree without data), with a text to show as it stands.
class CategoryTreeError : public std::runtime_error {
  public:
    explicit CategoryTreeError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

// Builds the nodes from the visible rows of `rows`, which it leaves as they are.
// The rows are taken in order of their parent value (nulls first, stable). With `addRoot` a
// root node captioned `rootText` heads the tree at level 0 and the top level sits below it.
// The top level is the rows whose parent equals the first row's parent (two nulls are equal);
// every node's children follow it depth first, siblings in that parent order. Rows reached from
// no node are left out, and a row whose key is already on the path to it is not repeated, so a
// cycle in the table cannot make the tree endless. Keys and parents compare as the database
// compares them: texts without regard to case, numbers by value.
// Throws CategoryTreeError naming a column that the rows do not have.
std::vector<CategoryNode> BuildCategoryTree(const data::ResultSet& rows,
                                            const CategoryTreeFields& fields, bool addRoot,
                                            const QString& rootText);

// The key of nodes[index] (when it has data) followed by the keys of all its descendants, in
// display order; nodes without data are skipped.
QStringList SubtreeKeys(const std::vector<CategoryNode>& nodes, int index);

// "field = key" for each key, joined by " OR "; with `quote` each key is written as a quoted
// text ('T000001', inner quotes doubled). An empty key list gives an empty text.
QString BuildFilter(const QStringList& keys, const QString& field, bool quote);

// The row filter equivalent to BuildFilter's text: a row passes when its `field` equals one of
// the keys (without regard to case). An empty key list gives no filter (an empty predicate),
// as the empty filter text shows every row. Throws CategoryTreeError when `rows` has no `field`.
data::ResultSet::RowPredicate SubtreeRowFilter(const data::ResultSet& rows, const QStringList& keys,
                                               const QString& field);

}  // namespace basedata
