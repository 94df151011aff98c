// Category operations over sptype, with the rules that keep the tree whole.
#include "basedata/categories.h"

#include "data/codes.h"

namespace basedata {

namespace {

const QString SelectLayerText = QStringLiteral("请选择层");

// True when at least one product row has this category as its pbianhao; the rows themselves are
// not used.
bool hasProducts(data::Database& db, const QString& key) {
    return !db.query(QStringLiteral("select * from spinfo where pbianhao =:pbianhao "),
                     {{"pbianhao", key}})
                .isEmpty();
}

// True when any category names this key as its ParentID, meaning the category has children.
bool hasSubCategories(data::Database& db, const QString& key) {
    return !db.query(QStringLiteral("select * from sptype where ParentID =:ParentID "),
                     {{"ParentID", key}})
                .isEmpty();
}

}  // namespace

// An index outside the list, such as -1 for no selection, gives a default-constructed choice. A
// node without data is the root; any other node carries its category key.
CategoryNodeChoice NodeChoice(const std::vector<CategoryNode>& nodes, int index) {
    if (index < 0 || index >= int(nodes.size())) return {};
    const CategoryNode& node = nodes[index];
    if (!node.data) return {CategoryNodeChoice::Kind::Root, {}, node.caption};
    return {CategoryNodeChoice::Kind::Category, node.data->KeyValue, node.caption};
}

data::ResultSet LoadCategories(data::Database& db) {
    // Sorted by ParentID, so the rows come grouped by parent.
    return db.query(QStringLiteral("select * from sptype order by ParentID"));
}

EntryResult AddCategory(data::Database& db, const CategoryNodeChoice& under, const QString& name) {
    // Checks run in this order: a node is selected, then the trimmed name is not empty, then,
    // inside the transaction, a chosen parent category still exists.
    if (under.kind == CategoryNodeChoice::Kind::None) return EntryResult::refused(SelectLayerText);
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return EntryResult::refused(QStringLiteral("请输入要添加的分类名称！"));
    data::Transaction tx(db);
    // A parent that was deleted meanwhile would leave the new category out of every tree.
    if (under.isCategory() &&
        db.scalar(QStringLiteral("select CataID from sptype where CataID=:CataID"),
                  {{"CataID", under.key}})
            .isNull())
        return EntryResult::refused(SelectLayerText);
    // The key is drawn in the same transaction as the insert. Under the root the parent is stored
    // as NULL, which marks a top-level category.
    const QString key =
        data::NextCode(db, QStringLiteral("CataID"), QStringLiteral("sptype"), QStringLiteral("T"));
    db.exec(QStringLiteral("insert into sptype (CataID,ParentID,CataName) "
                           "values  (:CataID,:ParentID,:CataName)"),
            {{"CataID", key},
             {"ParentID", under.isCategory() ? QVariant(under.key) : QVariant()},
             {"CataName", trimmed}});
    tx.commit();
    // Success carries no message and returns the new key.
    return EntryResult::done({}, key);
}

Question RenameCategoryQuestion() {
    return {QStringLiteral("询问："), QStringLiteral("真的要修改此分类名称吗？")};
}

// RenameCategory runs the same check, so a refusal shown before the question is asked is enforced
// again on the write.
QString CheckCategoryRename(const CategoryNodeChoice& node, const QString& newName) {
    if (node.isRoot()) return QStringLiteral("对不起，第一层不能改动！");
    if (!node.isCategory()) return SelectLayerText;
    if (newName.trimmed().isEmpty()) return EmptyNewCategoryNameText;
    return {};
}

EntryResult RenameCategory(data::Database& db, const CategoryNodeChoice& node,
                           const QString& newName) {
    const QString refusal = CheckCategoryRename(node, newName);
    if (!refusal.isEmpty()) return EntryResult::refused(refusal);
    // The trimmed name is stored, matching the check that rejects blank names.
    db.exec(QStringLiteral("UPDATE sptype SET CataName = :CataName WHERE CataID = :CataID "),
            {{"CataName", newName.trimmed()}, {"CataID", node.key}});
    return EntryResult::done(ChangedText);
}

Question DeleteCategoryQuestion(const CategoryNodeChoice& node) {
    return {QStringLiteral("询问：真的要删除此分类名称吗？"), node.caption};
}

EntryResult DeleteCategory(data::Database& db, const CategoryNodeChoice& node) {
    if (node.isRoot()) return EntryResult::refused(QStringLiteral("对不起，第一层不能删除！"));
    if (!node.isCategory()) return EntryResult::refused(SelectLayerText);
    data::Transaction tx(db);
    // A category can be deleted only when it has neither products nor sub-categories. Both checks
    // run inside the transaction, and a refusal returns before commit.
    if (hasProducts(db, node.key))
        return EntryResult::refused(
            QStringLiteral("该分类下还有产品，如果要删除，请先删除该分类下面的产品！"));
    if (hasSubCategories(db, node.key))
        return EntryResult::refused(
            QStringLiteral("该分类下还有分类，如果要删除，请先删除该分类下面的分类！"));
    db.exec(QStringLiteral("delete * from sptype where CataID=:CataID "), {{"CataID", node.key}});
    tx.commit();
    return EntryResult::done(QStringLiteral("删除分类，成功！"));
}

// Products may be added only under a leaf category. No selection, the root and any category with
// children are each refused with their own message; an empty string means the node is allowed.
QString CheckNewProductCategory(data::Database& db, const CategoryNodeChoice& node) {
    if (node.kind == CategoryNodeChoice::Kind::None)
        return QStringLiteral("请点选一下您要新增产品所属的分类，谢谢！");
    if (node.isRoot())
        return QStringLiteral(
            "对不起，只能在某一个类别里面新增具体的产品，如果还没有产品类别，"
            "请选添加产品的分类！");
    if (hasSubCategories(db, node.key))
        return QStringLiteral("对不起，只能在最后一个类别里面新增具体的产品！");
    return {};
}

void ChangeProductCategory(data::Database& db, const QString& productCode,
                           const QString& categoryKey) {
    // Neither key is checked here, so a product code that matches no row updates nothing.
    db.exec(QStringLiteral("update spinfo set pbianhao =:pbianhao where bianhao=:bianhao"),
            {{"pbianhao", categoryKey}, {"bianhao", productCode}});
}

}  // namespace basedata
