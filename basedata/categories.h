// Product categories (table sptype): the trees of the product list and the category chooser,
// adding, renaming and deleting a category, and moving a product to another category.
#pragma once

#include <vector>

#include "basedata/entry_result.h"
#include "data/category_tree.h"
#include "data/database.h"

namespace basedata {

inline const CategoryTreeFields CategoryFields{QStringLiteral("CataID"), QStringLiteral("CataName"),
                                               QStringLiteral("ParentID")};
inline const QString ProductTreeRootText = QStringLiteral("全部产品");
inline const QString ChooserTreeRootText = QStringLiteral("所有");

// The node selected in a category tree, as the category operations see it.
struct CategoryNodeChoice {
    enum class Kind { None, Root, Category };
    Kind kind = Kind::None;
    QString key;      // CataID, for a category
    QString caption;  // the node's text

    bool isRoot() const { return kind == Kind::Root; }
    bool isCategory() const { return kind == Kind::Category; }
};

// The choice for nodes[index]; an index outside the tree means no node is selected, and a node
// without data is the root node.
CategoryNodeChoice NodeChoice(const std::vector<CategoryNode>& nodes, int index);

// The category rows of the product list's tree ("select * from sptype order by ParentID").
data::ResultSet LoadCategories(data::Database& db);

// Adds a category named `name` (trimmed) under the selected node: a category of the top level
// (null parent) under the root node. Returns the new CataID ("T" + six digits) as `code`; the
// screen adds the node under the selected one and clears the name field.
EntryResult AddCategory(data::Database& db, const CategoryNodeChoice& under, const QString& name);

inline const QString EmptyNewCategoryNameText = QStringLiteral("请输入新的分类名称！");

// Asked before a rename is written.
Question RenameCategoryQuestion();
// Why the selected category may not take this name (the root node, an empty name), or an
// empty text when it may; checked before the question is asked.
QString CheckCategoryRename(const CategoryNodeChoice& node, const QString& newName);
// Gives the selected category the trimmed name. The root node cannot be renamed, and an empty
// name is refused as it is when a category is added.
EntryResult RenameCategory(data::Database& db, const CategoryNodeChoice& node,
                           const QString& newName);

// Asked before a deletion is tried.
Question DeleteCategoryQuestion(const CategoryNodeChoice& node);
// Deletes the selected category when it holds neither products nor categories. The root node
// cannot be deleted.
EntryResult DeleteCategory(data::Database& db, const CategoryNodeChoice& node);

// Whether a new product may be added under the selected node: only under a category without
// sub-categories. Returns the refusal, or an empty text when the new product form may open.
QString CheckNewProductCategory(data::Database& db, const CategoryNodeChoice& node);

// Moves a product to a category (any category, leaf or not).
void ChangeProductCategory(data::Database& db, const QString& productCode,
                           const QString& categoryKey);

}  // namespace basedata
