// Category tree: building the nodes from rows, and a node's subtree as keys and filters.
#include "data/category_tree.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <memory>

namespace basedata {
namespace {

// One text per distinct value under that comparison; a null gets a text no value can have.
QString matchKey(const QVariant& v) {
    // A null gets a text unlike any value's text, so it matches only another null and never an
    // empty text. Values compare by their case-folded ValueText, so "ab" and "AB" share a key.
    if (v.isNull()) return QStringLiteral("\x01null");
    return QStringLiteral("=") + data::ValueText(v).toCaseFolded();
}

int columnOf(const data::ResultSet& rows, const QString& field) {
    const int c = rows.columnIndex(field);
    if (c < 0) throw CategoryTreeError(QStringLiteral("分类数据中没有列: %1").arg(field));
    return c;
}

}  // namespace

std::vector<CategoryNode> BuildCategoryTree(const data::ResultSet& rows,
                                            const CategoryTreeFields& fields, bool addRoot,
                                            const QString& rootText) {
    std::vector<CategoryNode> nodes;
    // The root is added before any column is checked, so a result without columns returns just the
    // root, or nothing, instead of throwing.
    if (addRoot) nodes.push_back({rootText, 0, std::nullopt});
    if (rows.columnCount() == 0) return nodes;
    const int keyCol = columnOf(rows, fields.key);
    const int nameCol = columnOf(rows, fields.name);
    const int parentCol = columnOf(rows, fields.parent);
    if (rows.isEmpty()) return nodes;

    std::vector<int> order(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) order[r] = r;
    // The stable sort keeps rows with equal parents in result order, and that becomes the sibling
    // order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return data::CompareValues(rows.value(a, parentCol), rows.value(b, parentCol)) < 0;
    });

    // Rows by parent value, each group in sorted order (so siblings keep the sorted order).
    QHash<QString, std::vector<int>> children;
    for (int r : order) children[matchKey(rows.value(r, parentCol))].push_back(r);

    QSet<QString> path;  // keys of the nodes above the one being added
    std::function<void(int, int)> add = [&](int row, int level) {
        const QVariant key = rows.value(row, keyCol);
        const QString keyMatch = matchKey(key);
        // The check comes before the push, so a looping row gets no node. Example: key 1 with a
        // null parent, key 2 under 1, and another key 1 under 2: the second key 1 finds 1 on the
        // path.
        if (!key.isNull() && path.contains(keyMatch)) return;  // a cycle back to an ancestor
        const QVariant parent = rows.value(row, parentCol);
        nodes.push_back({rows.text(row, nameCol), level,
                         TTreeData{rows.sourceRow(row), rows.text(row, keyCol),
                                   parent.isNull() ? QString() : rows.text(row, parentCol)}});
        // A null key is referred to by no row: such a node has no children.
        if (key.isNull()) return;
        const auto found = children.constFind(keyMatch);
        if (found == children.constEnd()) return;
        // path is filled only around the recursion into the children, so it holds just the
        // ancestors; two siblings with the same key are both added.
        path.insert(keyMatch);
        for (int child : *found) add(child, level + 1);
        path.remove(keyMatch);
    };

    const int topLevel = addRoot ? 1 : 0;
    // The top level shares the parent of the first sorted row, the least parent value: parents
    // null, null, 1 give the two null-parent rows.
    for (int row : children.value(matchKey(rows.value(order.front(), parentCol))))
        add(row, topLevel);
    return nodes;
}

QStringList SubtreeKeys(const std::vector<CategoryNode>& nodes, int index) {
    QStringList keys;
    if (index < 0 || index >= int(nodes.size())) return keys;
    const int level = nodes[index].level;
    if (nodes[index].data) keys << nodes[index].data->KeyValue;
    // This relies on depth-first order: for levels 0, 1, 2, 1 and index 1, the scan collects
    // indices 1 and 2 and stops at index 3.
    for (int i = index + 1; i < int(nodes.size()) && nodes[i].level > level; ++i)
        if (nodes[i].data) keys << nodes[i].data->KeyValue;
    return keys;
}

QString BuildFilter(const QStringList& keys, const QString& field, bool quote) {
    QStringList terms;
    terms.reserve(keys.size());
    for (const QString& key : keys) {
        // Example: keys A1 and O'K, field CataID and quote give CataID = 'A1' OR CataID = 'O''K'.
        const QString value =
            quote ? QLatin1Char('\'') +
                        QString(key).replace(QLatin1Char('\''), QStringLiteral("''")) +
                        QLatin1Char('\'')
                  : key;
        terms << field + QStringLiteral(" = ") + value;
    }
    return terms.join(QStringLiteral(" OR "));
}

data::ResultSet::RowPredicate SubtreeRowFilter(const data::ResultSet& rows, const QStringList& keys,
                                               const QString& field) {
    // The column is looked up before the empty-key test, so a missing field throws even with no
    // keys.
    const int column = columnOf(rows, field);
    if (keys.isEmpty()) return {};
    auto wanted = std::make_shared<QSet<QString>>();
    for (const QString& key : keys) wanted->insert(matchKey(key));
    auto texts = std::make_shared<data::TextTest>(
        rows, column, [wanted](const QString& t) { return wanted->contains(matchKey(t)); });
    // Every copy of the predicate shares one set and one TextTest. A non-negative TextTest result
    // decides at once, 1 meaning a pass; otherwise the source value is compared, and a null never
    // passes.
    return [column, wanted, texts](const data::ResultSet& rs, int sourceRow) {
        if (const int hit = (*texts)(rs, sourceRow); hit >= 0) return hit == 1;
        const QVariant v = rs.sourceValue(sourceRow, column);
        return !v.isNull() && wanted->contains(matchKey(v));
    };
}

}  // namespace basedata
