// Rewrites Access expressions and statements (functions, texts joined with +, True/False,
// derived tables, DELETE *, UPDATE SET t.c, TOP N) into SQLite, one parenthesis level at a time.
#include <QSet>
#include <optional>

#include "data/access_sql_internal.h"

namespace data::access::detail {

namespace {

constexpr size_t npos = size_t(-1);

bool isOp(const Node& n, const char* op) {
    return n.tok.kind == Tok::Op && n.tok.text == QLatin1String(op);
}

bool isComparison(const Node& n) {
    static const QSet<QString> ops = {"=", "<>", "<", ">", "<=", ">=", "!="};
    return n.tok.kind == Tok::Op && ops.contains(n.tok.text);
}

bool isName(const Node& n) {
    return n.tok.kind == Tok::Bracket || (n.tok.kind == Tok::Word && !isKeyword(n.tok.text));
}

// Functions SQLite has with the meaning their name has in Access, or SQLite's own ones that
// a statement may use as they are.
bool isSqliteFunction(const QString& lower) {
    static const QSet<QString> names = {
        "abs",        "avg",           "changes",    "char",         "coalesce",
        "count",      "cume_dist",     "date",       "datetime",     "dense_rank",
        "exp",        "first_value",   "glob",       "group_concat", "ifnull",
        "iif",        "instr",         "julianday",  "lag",          "last_insert_rowid",
        "last_value", "lead",          "length",     "like",         "lower",
        "ltrim",      "max",           "min",        "nth_value",    "ntile",
        "nullif",     "percent_rank",  "printf",     "quote",        "random",
        "rank",       "replace",       "row_number", "rtrim",        "sign",
        "strftime",   "substr",        "substring",  "sum",          "time",
        "total",      "total_changes", "trim",       "typeof",       "unicode",
        "unixepoch",  "upper",         "zeroblob"};
    return names.contains(lower);
}

// Access functions whose SQLite namesakes compute something else: Round rounds halves to
// even in Access, Format formats with Access patterns, Log is the natural logarithm and Hex
// writes a number's hexadecimal digits.
bool differsInSqlite(const QString& lower) {
    static const QSet<QString> names = {"round", "format", "log", "hex"};
    return names.contains(lower);
}

[[noreturn]] void unsupportedFunction(const QString& name) {
    throw SqlError(QStringLiteral("不支持的函数: ") + name);
}

std::vector<size_t> significant(const Nodes& n) {
    std::vector<size_t> out;
    for (size_t i = 0; i < n.size(); ++i)
        if (isSignificant(n[i])) out.push_back(i);
    return out;
}

// One operand of an additive chain: the nodes from `first` to `last`.
struct Term {
    size_t first = 0;
    size_t last = 0;
    bool text = false;      // a text literal, cStr(...) or a parenthesised text chain
    bool compound = false;  // holds * or /, which bind looser than SQLite's ||
    bool date = false;      // a date literal or Date()/Now()/Time()
};

// Operands joined by binary + or - at one parenthesis level.
struct Chain {
    std::vector<Term> terms;
    std::vector<size_t> plus;
    bool minus = false;
};

bool isTextGroup(const Nodes& children);

std::vector<Chain> additiveChains(const Nodes& n) {
    std::vector<Chain> chains;
    Chain chain;
    Term term;
    bool inTerm = false;
    bool expectOperand = true;
    auto closeTerm = [&] {
        if (inTerm) chain.terms.push_back(term);
        inTerm = false;
    };
    auto closeChain = [&] {
        closeTerm();
        if (!chain.plus.empty() || chain.minus) chains.push_back(chain);
        chain = Chain{};
        expectOperand = true;
    };
    auto extend = [&](size_t i) {
        if (!inTerm) term = Term{i, i};
        inTerm = true;
        term.last = i;
    };
    const std::vector<size_t> sig = significant(n);
    for (size_t s = 0; s < sig.size(); ++s) {
        const size_t i = sig[s];
        const size_t prev = s > 0 ? sig[s - 1] : npos;
        const Node& x = n[i];
        const Tok k = x.tok.kind;
        if (isOp(x, "+") || isOp(x, "-")) {
            if (expectOperand) {  // a sign in front of an operand
                extend(i);
                continue;
            }
            closeTerm();
            if (isOp(x, "+"))
                chain.plus.push_back(i);
            else
                chain.minus = true;
            expectOperand = true;
            continue;
        }
        if (isOp(x, "*") || isOp(x, "/") || isOp(x, "%")) {
            if (!inTerm) {  // the * of "select *" or "count(*)"
                closeChain();
                continue;
            }
            extend(i);
            term.compound = true;
            expectOperand = true;
            continue;
        }
        if (k == Tok::Dot) {
            extend(i);
            expectOperand = true;
            continue;
        }
        const bool operand = k == Tok::Bracket || k == Tok::String || k == Tok::DString ||
                             k == Tok::Number || k == Tok::Date || k == Tok::Param ||
                             k == Tok::LParen || isName(x);
        if (!operand) {
            closeChain();
            continue;
        }
        const bool callArgs = k == Tok::LParen && prev != npos && n[prev].tok.kind == Tok::Word &&
                              !isKeyword(n[prev].tok.text);
        if (!expectOperand && !callArgs) closeChain();  // two operands in a row end the chain
        extend(i);
        if (k == Tok::String || k == Tok::DString || k == Tok::Date) {
            term.text = term.text || k != Tok::Date;
            term.date = term.date || k == Tok::Date;
        } else if (k == Tok::LParen && !callArgs && isTextGroup(x.children)) {
            term.text = true;
        } else if (callArgs) {
            const QString f = n[prev].tok.text.toLower();
            term.text = term.text || f == u"cstr";
            const bool clock = f == u"date" || f == u"now" || f == u"time";
            term.date = term.date || (clock && significant(x.children).empty());
        }
        expectOperand = false;
    }
    closeChain();
    return chains;
}

// True when the whole content of a parenthesis is a text: 'a', cStr(x) or 'a' + x.
bool isTextGroup(const Nodes& children) {
    const std::vector<size_t> sig = significant(children);
    if (sig.empty()) return false;
    const Node& first = children[sig.front()];
    if (sig.size() == 1)
        return first.tok.kind == Tok::String || first.tok.kind == Tok::DString ||
               (first.isGroup() && isTextGroup(first.children));
    if (sig.size() == 2 && isWord(first, "cstr") && children[sig[1]].isGroup()) return true;
    const std::vector<Chain> chains = additiveChains(children);
    if (chains.size() != 1) return false;
    const Chain& c = chains.front();
    if (c.terms.front().first != sig.front() || c.terms.back().last != sig.back()) return false;
    for (const Term& t : c.terms)
        if (t.text) return true;
    return false;
}

class Level {
  public:
    Level(const Nodes& nodes, bool statement)
        : n_(nodes), statement_(statement), edits_(nodes.size()), sig_(significant(nodes)) {
        const bool ddlLike = statement_ && !sig_.empty() &&
                             (isWord(n_[sig_[0]], "create") || isWord(n_[sig_[0]], "drop"));
        words(!ddlLike);
        derivedTables();
        chains();
        existsCompared();
        if (statement_) {
            deleteStar();
            updateSet();
        }
        selects();
    }

    QString render() { return whole_ ? *whole_ : range(0, n_.size()); }

    // The comma-separated parts of this level, rendered and trimmed (function arguments).
    std::vector<QString> parts() {
        std::vector<QString> out;
        if (sig_.empty()) return out;
        size_t begin = 0;
        for (size_t i = 0; i <= n_.size(); ++i) {
            if (i == n_.size() || n_[i].tok.kind == Tok::Comma) {
                out.push_back(range(begin, i).trimmed());
                begin = i + 1;
            }
        }
        return out;
    }

  private:
    struct Edit {
        std::optional<QString> text;  // replaces the node when set
        QString before;
        QString after;
    };

    size_t nextSig(size_t i) const {
        for (size_t k = i + 1; k < n_.size(); ++k)
            if (isSignificant(n_[k])) return k;
        return n_.size();
    }
    size_t prevSig(size_t i) const {
        for (size_t k = i; k-- > 0;)
            if (isSignificant(n_[k])) return k;
        return npos;
    }
    bool sigIs(size_t i, const char* word) const { return i < n_.size() && isWord(n_[i], word); }
    void set(size_t i, const QString& text) { edits_[i].text = text; }
    // Removes a node and the blanks that follow it.
    void drop(size_t i) {
        set(i, QString());
        for (size_t k = i + 1; k < n_.size() && !isSignificant(n_[k]); ++k) set(k, QString());
    }

    QString node(size_t i) const {
        const Edit& e = edits_[i];
        if (e.text) return e.before + *e.text + e.after;
        const Node& x = n_[i];
        switch (x.tok.kind) {
            case Tok::DString:
                return e.before + singleQuoted(x.tok.text) + e.after;
            case Tok::Date:
                return e.before + dateLiteral(x.tok.text) + e.after;
            case Tok::LParen:
                return e.before + u'(' + rewrite(x.children, false) + u')' + e.after;
            default:
                return e.before + x.tok.text + e.after;
        }
    }

    QString range(size_t b, size_t e) const {
        QString out;
        for (size_t i = b; i < e && i < n_.size(); ++i) out += node(i);
        return out;
    }

    void words(bool calls) {
        for (size_t i : sig_) {
            const Node& x = n_[i];
            if (x.tok.kind == Tok::Op) {
                // Access operators that SQLite lacks or reads otherwise (& is bitwise there).
                if (x.tok.text == u"&" || x.tok.text == u"\\" || x.tok.text == u"^")
                    unsupported(QStringLiteral("运算符 ") + x.tok.text);
                continue;
            }
            if (x.tok.kind != Tok::Word) continue;
            const QString lower = x.tok.text.toLower();
            if (lower == u"distinctrow" || lower == u"transform" || lower == u"pivot" ||
                lower == u"parameters" || lower == u"mod")
                unsupported(x.tok.text.toUpper());
            const size_t next = nextSig(i);
            const size_t prev = prevSig(i);
            const bool afterDot = prev != npos && n_[prev].tok.kind == Tok::Dot;
            const bool call = next < n_.size() && n_[next].isGroup() && !afterDot;
            if ((lower == u"true" || lower == u"false") && !afterDot && !call) {
                set(i, lower == u"true" ? QStringLiteral("-1") : QStringLiteral("0"));
                continue;
            }
            if (!call || !calls) continue;
            if (isKeyword(lower)) {
                if (lower == u"left" || lower == u"right") unsupportedFunction(x.tok.text);
                continue;  // EXISTS (...), IN (...), VALUES (...)
            }
            if (prev != npos && (sigIs(prev, "into") || sigIs(prev, "table"))) continue;
            function(i, next);
        }
    }

    void function(size_t word, size_t group) {
        const QString& name = n_[word].tok.text;
        const QString lower = name.toLower();
        const bool noArgs = significant(n_[group].children).empty();
        const bool clock = (lower == u"date" || lower == u"now" || lower == u"time") && noArgs;
        const bool datePart = lower == u"year" || lower == u"month" || lower == u"day";
        if (!clock && !datePart && lower != u"cstr" && lower != u"iif") {
            if (differsInSqlite(lower) || !isSqliteFunction(lower)) unsupportedFunction(name);
            return;  // the same function in SQLite
        }
        const std::vector<QString> args = Level(n_[group].children, false).parts();
        auto replace = [&](const QString& text) {
            set(word, text);
            for (size_t k = word + 1; k <= group; ++k) set(k, QString());
        };
        auto needArgs = [&](size_t count) {
            if (args.size() != count)
                unsupported(QStringLiteral("%1 需要 %2 个参数").arg(name).arg(count));
        };
        if (clock) {
            const QString fn = lower == u"now" ? QStringLiteral("datetime") : lower;
            replace(fn + QStringLiteral("('now','localtime')"));
        } else if (datePart) {
            needArgs(1);
            const char* part = lower == u"year" ? "%Y" : lower == u"month" ? "%m" : "%d";
            replace(QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)")
                        .arg(QLatin1String(part), args[0]));
        } else if (lower == u"cstr") {
            needArgs(1);
            replace(QStringLiteral("CAST(%1 AS TEXT)").arg(args[0]));
        } else {
            needArgs(3);
            replace(
                QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(args[0], args[1], args[2]));
        }
    }

    // [select ...]. AS x  ->  (select ...) AS x
    void derivedTables() {
        for (size_t i : sig_) {
            if (n_[i].tok.kind != Tok::Bracket) continue;
            const QString inner = bareName(n_[i]);
            const QString head = inner.trimmed().left(7).toLower();
            if (!head.startsWith(u"select") || (head.size() == 7 && !head[6].isSpace())) continue;
            const size_t dot = nextSig(i);
            if (dot >= n_.size() || n_[dot].tok.kind != Tok::Dot) continue;
            set(i, u'(' + rewrite(parse(inner), false) + u')');
            set(dot, QString());
        }
    }

    // A chain with a text operand joins texts: its + become ||. SQLite's || binds tighter
    // than * and /, so operands holding those are parenthesised.
    void chains() {
        for (const Chain& c : additiveChains(n_)) {
            bool text = false;
            bool date = false;
            for (const Term& t : c.terms) {
                text = text || t.text;
                date = date || t.date;
            }
            if (!text) {
                if (date) unsupported(QStringLiteral("日期加减"));
                continue;
            }
            if (c.minus) unsupported(QStringLiteral("文本连接中的减号"));
            for (size_t p : c.plus) set(p, QStringLiteral("||"));
            for (const Term& t : c.terms) {
                if (!t.compound) continue;
                edits_[t.first].before += u'(';
                edits_[t.last].after += u')';
            }
        }
    }

    // Access's EXISTS gives -1 when true, SQLite's gives 1; they differ only where the
    // result is compared, as in "Exists (...) = False".
    void existsCompared() {
        for (size_t i : sig_) {
            if (!isWord(n_[i], "exists")) continue;
            const size_t group = nextSig(i);
            if (group >= n_.size() || !n_[group].isGroup()) continue;
            const size_t next = nextSig(group);
            const size_t prev = prevSig(i);
            if ((next < n_.size() && isComparison(n_[next])) ||
                (prev != npos && isComparison(n_[prev]))) {
                edits_[i].before += QStringLiteral("(-");
                edits_[group].after += u')';
            }
        }
    }

    // delete * from t, delete t.* from t  ->  delete from t
    void deleteStar() {
        if (sig_.empty() || !isWord(n_[sig_[0]], "delete")) return;
        const size_t a = nextSig(sig_[0]);
        if (a < n_.size() && isOp(n_[a], "*")) {
            drop(a);
            return;
        }
        const size_t dot = nextSig(a);
        const size_t star = nextSig(dot);
        if (a < n_.size() && isName(n_[a]) && dot < n_.size() && n_[dot].tok.kind == Tok::Dot &&
            star < n_.size() && isOp(n_[star], "*")) {
            set(a, QString());
            set(dot, QString());
            drop(star);
        }
    }

    // update t set t.c = ...  ->  update t set c = ... (SQLite takes no qualified targets).
    void updateSet() {
        if (sig_.empty() || !isWord(n_[sig_[0]], "update")) return;
        const size_t table = nextSig(sig_[0]);
        const size_t setWord = nextSig(table);
        if (table >= n_.size() || !isName(n_[table]) || !sigIs(setWord, "set"))
            unsupported(QStringLiteral("UPDATE 多表或表别名"));
        const QString tableName = bareName(n_[table]);
        bool targetNext = true;
        for (size_t i = nextSig(setWord); i < n_.size() && !sigIs(i, "where"); i = nextSig(i)) {
            if (n_[i].tok.kind == Tok::Comma) {
                targetNext = true;
                continue;
            }
            if (!targetNext) continue;
            targetNext = false;
            const size_t dot = nextSig(i);
            if (dot >= n_.size() || n_[dot].tok.kind != Tok::Dot) continue;
            if (bareName(n_[i]).compare(tableName, Qt::CaseInsensitive) != 0)
                unsupported(QStringLiteral("UPDATE 给别的表赋值: ") + n_[i].tok.text);
            set(i, QString());
            set(dot, QString());
        }
    }

    void selects() {
        for (size_t i : sig_) {
            if (!isWord(n_[i], "select")) continue;
            size_t a = nextSig(i);
            for (size_t k = a; k < n_.size() && !sigIs(k, "from") && !sigIs(k, "union");
                 k = nextSig(k))
                if (sigIs(k, "into")) unsupported(QStringLiteral("SELECT ... INTO"));
            bool distinct = false;
            if (sigIs(a, "distinct") || sigIs(a, "all")) {
                distinct = sigIs(a, "distinct");
                a = nextSig(a);
            }
            if (sigIs(a, "top")) top(i, a, distinct);
        }
    }

    void top(size_t select, size_t top, bool distinct);

    const Nodes& n_;
    bool statement_;
    std::vector<Edit> edits_;
    std::vector<size_t> sig_;
    std::optional<QString> whole_;  // the whole level, when TOP rebuilt it
};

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

}  // namespace

QString rewrite(const Nodes& nodes, bool statement) {
    return Level(nodes, statement).render();
}

}  // namespace data::access::detail
