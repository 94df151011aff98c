// TOP N of the Access dialect: LIMIT N, or a RANK() window that keeps the rows tied at the
// last place.
#include <QStringList>

#include "data/access_sql_level.h"

namespace data::access::detail {

// TOP N without ORDER BY is LIMIT N. With ORDER BY, Access returns every row that ties with
// the Nth on the sort keys, which RANK() reproduces:
//   SELECT * FROM (SELECT cols, RANK() OVER (ORDER BY keys) AS __top_rank FROM ...)
//   WHERE __top_rank <= N ORDER BY __top_rank
// With DISTINCT the rows are made distinct first and ranked after. The database layer hides
// result columns whose names start with "__".
void Level::top(size_t select, size_t topWord, bool distinct) {
    const size_t num = nextSig(topWord);
    const QString count = num < n_.size() ? n_[num].tok.text : QString();
    bool ok = false;
    const int n = count.toInt(&ok);
    if (num >= n_.size() || n_[num].tok.kind != Tok::Number || !ok || n <= 0)
        unsupported(QStringLiteral("TOP ") + count);
    if (sigIs(nextSig(num), "percent")) unsupported(QStringLiteral("TOP ... PERCENT"));
    size_t order = npos;
    size_t from = npos;
    for (size_t i : sig_) {
        if (sigIs(i, "union") || sigIs(i, "except") || sigIs(i, "intersect"))
            unsupported(QStringLiteral("TOP 与 UNION 合用"));
        if (i <= num) continue;
        if (from == npos && sigIs(i, "from")) from = i;
        if (sigIs(i, "order") && sigIs(nextSig(i), "by")) order = i;
    }
    if (order == npos) {
        drop(topWord);
        drop(num);
        size_t last = sig_.back();
        while (last != npos && n_[last].tok.kind == Tok::Semicolon) last = prevSig(last);
        edits_[last].after += QStringLiteral(" LIMIT ") + QString::number(n);
        return;
    }
    if (!statement_ || select != sig_.front())
        unsupported(QStringLiteral("子查询或 INSERT 中的 TOP ... ORDER BY"));
    if (from == npos) unsupported(QStringLiteral("没有 FROM 的 TOP ... ORDER BY"));

    // The select list, each item with its alias.
    struct Item {
        size_t begin, end;  // the expression, without "AS alias"
        QString alias;
        bool star = false;
    };
    std::vector<Item> items;
    auto splitCommas = [&](size_t b, size_t e) {
        std::vector<std::pair<size_t, size_t>> out;
        for (size_t i = b; i <= e; ++i)
            if (i == e || n_[i].tok.kind == Tok::Comma) {
                out.emplace_back(b, i);
                b = i + 1;
            }
        return out;
    };
    auto sigIn = [&](size_t b, size_t e) {
        std::vector<size_t> out;
        for (size_t i = b; i < e; ++i)
            if (isSignificant(n_[i])) out.push_back(i);
        return out;
    };
    for (auto [b, e] : splitCommas(num + 1, from)) {
        Item item{b, e, {}, false};
        const std::vector<size_t> s = sigIn(b, e);
        if (s.size() >= 3 && isWord(n_[s[s.size() - 2]], "as")) {
            item.alias = bareName(n_[s.back()]).toLower();
            item.end = s[s.size() - 2];
        }
        item.star = !s.empty() && isOp(n_[s.back()], "*");
        items.push_back(item);
    }

    // The sort keys; an output alias or a column position stands for its expression.
    size_t end = n_.size();
    while (end > 0 && (!isSignificant(n_[end - 1]) || n_[end - 1].tok.kind == Tok::Semicolon))
        --end;
    std::vector<std::pair<QString, QString>> keys;  // expression, " DESC" or " ASC" or ""
    for (auto [b, e] : splitCommas(nextSig(nextSig(order)), end)) {
        std::vector<size_t> s = sigIn(b, e);
        QString dir;
        if (!s.empty() && (sigIs(s.back(), "asc") || sigIs(s.back(), "desc"))) {
            dir = u' ' + n_[s.back()].tok.text.toUpper();
            e = s.back();
            s.pop_back();
        }
        if (s.empty()) unsupported(QStringLiteral("空的 ORDER BY 项"));
        QString key = range(b, e).trimmed();
        if (s.size() == 1 && n_[s[0]].tok.kind == Tok::Number) {
            const int pos = n_[s[0]].tok.text.toInt();
            if (pos < 1 || pos > int(items.size()))
                unsupported(QStringLiteral("ORDER BY 列序号 ") + n_[s[0]].tok.text);
            for (int k = 0; k < pos; ++k)
                if (items[k].star) unsupported(QStringLiteral("ORDER BY 列序号与 * 合用"));
            key = range(items[pos - 1].begin, items[pos - 1].end).trimmed();
        } else if (s.size() == 1 && isName(n_[s[0]])) {
            const QString name = bareName(n_[s[0]]).toLower();
            for (const Item& item : items)
                if (item.alias == name) key = range(item.begin, item.end).trimmed();
        }
        keys.emplace_back(key, dir);
    }

    const QString lead = range(0, select);
    const QString list = range(num + 1, from).trimmed();
    const QString rest = range(from, order).trimmed();
    const QString tail = range(end, n_.size());
    const QString filter = QStringLiteral(") WHERE __top_rank <= %1 ORDER BY __top_rank").arg(n);
    QStringList rankKeys;
    QStringList keyColumns;
    for (size_t k = 0; k < keys.size(); ++k) {
        const auto& [key, dir] = keys[k];
        if (!distinct) {
            rankKeys << key + dir;
            continue;
        }
        const QString column = QStringLiteral("__top_k%1").arg(k + 1);
        keyColumns << key + QStringLiteral(" AS ") + column;
        rankKeys << column + dir;
    }
    const QString rank = QStringLiteral("RANK() OVER (ORDER BY ") +
                         rankKeys.join(QStringLiteral(", ")) + QStringLiteral(") AS __top_rank");
    if (!distinct) {
        whole_ = lead + QStringLiteral("SELECT * FROM (SELECT ") + list + QStringLiteral(", ") +
                 rank + u' ' + rest + filter + tail;
    } else {
        whole_ = lead + QStringLiteral("SELECT * FROM (SELECT *, ") + rank +
                 QStringLiteral(" FROM (SELECT DISTINCT ") + list + QStringLiteral(", ") +
                 keyColumns.join(QStringLiteral(", ")) + u' ' + rest + u')' + filter + tail;
    }
}

}  // namespace data::access::detail
