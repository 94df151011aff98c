// Access-dialect statements turned into SQLite: dispatch by statement kind, and the cache.
#include "data/access_sql.h"

#include "data/access_sql_internal.h"

namespace data::access {

Translation translate(const QString& accessSql) {
    using namespace detail;
    // Only the first two significant nodes decide the kind: "create table" and "alter table" go to
    // the DDL translators, and anything else, such as a select, is rewritten as one statement
    // together with its result columns.
    const Nodes nodes = parse(accessSql);
    std::vector<const Node*> head;
    for (const Node& n : nodes) {
        if (!isSignificant(n)) continue;
        head.push_back(&n);
        if (head.size() == 2) break;
    }
    if (head.size() == 2 && isWord(*head[1], "table")) {
        if (isWord(*head[0], "create")) return translateCreateTable(nodes);
        if (isWord(*head[0], "alter")) return translateAlterTable(nodes);
    }
    Translation out;
    out.sql = rewrite(nodes, true);
    out.resultColumns = resultColumns(nodes);
    return out;
}

const Translation& TranslationCache::get(const QString& accessSql) {
    auto it = cache_.find(accessSql);
    if (it != cache_.end()) return it->second;
    // If translate throws, nothing is inserted, so the same text is translated again, and fails
    // again, on the next call.
    Translation t = translate(accessSql);  // an untranslatable text is not kept
    // Elements of an unordered_map keep their address when later insertions rehash it, which lets
    // the returned reference outlive further calls.
    return cache_.emplace(accessSql, std::move(t)).first->second;
}

}  // namespace data::access
