// The result columns of a select as its text shows them: which are money though computed.
//
// A column's declared type gives its kind only where it names a table column; a sum or any
// other expression has none. Money stays money through SUM, TOTAL, MIN, MAX, ABS, IFNULL,
// COALESCE, + and - with numbers, and CCur(...) makes anything money: for such a column the
// names it is built from are kept, and the database reads it as money when they all are.
#include "data/access_sql_level.h"

namespace data::access::detail {

namespace {

bool keepsMoney(const QString& lower) {
    return lower == u"sum" || lower == u"total" || lower == u"min" || lower == u"max" ||
           lower == u"abs" || lower == u"ifnull" || lower == u"coalesce";
}

// Whether nodes [b, e) form an expression whose value is money when its sources are; the
// column names it reads are added to `out`.
bool moneyShape(const Nodes& n, size_t b, size_t e, Translation::ResultColumn& out) {
    bool any = false;
    for (size_t i = b; i < e; ++i) {
        const Node& x = n[i];
        if (!isSignificant(x)) continue;
        any = true;
        if (isOp(x, "+") || isOp(x, "-") || x.tok.kind == Tok::Number || x.tok.kind == Tok::Dot)
            continue;
        if (x.isGroup()) {
            if (!moneyShape(x.children, 0, x.children.size(), out)) return false;
            continue;
        }
        if (!isName(x)) return false;
        size_t next = i + 1;
        while (next < e && !isSignificant(n[next])) ++next;
        if (next < e && n[next].isGroup() && x.tok.kind == Tok::Word) {
            const QString lower = x.tok.text.toLower();
            const Nodes& args = n[next].children;
            if (lower == u"ccur") {
                out.money = true;
            } else if (!keepsMoney(lower)) {
                return false;
            } else {
                size_t from = 0;
                for (size_t k = 0; k <= args.size(); ++k) {
                    if (k < args.size() && args[k].tok.kind != Tok::Comma) continue;
                    if (!moneyShape(args, from, k, out)) return false;
                    from = k + 1;
                }
            }
            i = next;
            continue;
        }
        // A column, perhaps qualified: t.c names c.
        if (next < e && n[next].tok.kind == Tok::Dot) continue;
        out.sources << bareName(x);
    }
    return any;
}

}  // namespace

std::vector<Translation::ResultColumn> resultColumns(const Nodes& n) {
    std::vector<Translation::ResultColumn> columns;
    const std::vector<size_t> sig = significant(n);
    size_t s = 0;
    while (s < sig.size() && !isWord(n[sig[s]], "select")) ++s;
    if (s == sig.size()) return columns;
    ++s;
    if (s < sig.size() && (isWord(n[sig[s]], "distinct") || isWord(n[sig[s]], "all"))) ++s;
    if (s + 1 < sig.size() && isWord(n[sig[s]], "top")) s += 2;
    if (s >= sig.size()) return columns;
    size_t end = sig[s];
    while (end < n.size() && !isWord(n[end], "from")) ++end;
    size_t b = sig[s];
    for (size_t i = b; i <= end; ++i) {
        if (i < end && n[i].tok.kind != Tok::Comma) continue;
        // The item without its "AS alias".
        size_t itemEnd = i;
        std::vector<size_t> itemSig;
        for (size_t k = b; k < i; ++k)
            if (isSignificant(n[k])) itemSig.push_back(k);
        if (itemSig.size() >= 3 && isWord(n[itemSig[itemSig.size() - 2]], "as"))
            itemEnd = itemSig[itemSig.size() - 2];
        if (!itemSig.empty() && isOp(n[itemSig.back()], "*")) break;  // width unknown from here
        Translation::ResultColumn column;
        if (!moneyShape(n, b, itemEnd, column)) column = {};
        columns.push_back(column);
        b = i + 1;
    }
    return columns;
}

}  // namespace data::access::detail
