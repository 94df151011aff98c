// Rewrites Access expressions and statements (functions, texts joined with +, True/False,
// derived tables, DELETE *, UPDATE SET t.c) into SQLite, one parenthesis level at a time.
#include <QSet>

#include "data/access_sql_level.h"

namespace data::access::detail {

namespace {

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

}  // namespace

Level::Level(const Nodes& nodes, bool statement)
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

std::vector<QString> Level::parts() const {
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

QString Level::node(size_t i) const {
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
        case Tok::Comment:
            // Comments mean nothing to the engine; a "--" kept in rewritten text could swallow
            // what a rewrite puts after it on the same line.
            return e.before + u' ' + e.after;
        default:
            return e.before + x.tok.text + e.after;
    }
}

QString Level::range(size_t b, size_t e) const {
    QString out;
    for (size_t i = b; i < e && i < n_.size(); ++i) out += node(i);
    return out;
}

// A statement nests functions as deep as the engine allows (1,000 levels), and each level is
// one more turn of Level() -> words() -> function() -> Level(). Only what the turn needs across
// the inner level stays in these frames; the rest is done in the helpers, which are kept out of
// line so that their temporaries are not on the stack once for every level.
void Level::words(bool calls) {
    for (size_t i : sig_)
        if (const size_t group = wordAt(i, calls); group != npos) function(i, group);
}

[[gnu::noinline]] size_t Level::wordAt(size_t i, bool calls) {
    const Node& x = n_[i];
    if (x.tok.kind == Tok::Op) {
        // Access operators that SQLite lacks or reads otherwise (& is bitwise there).
        if (x.tok.text == u"&" || x.tok.text == u"\\" || x.tok.text == u"^")
            unsupported(QStringLiteral("运算符 ") + x.tok.text);
        return npos;
    }
    if (x.tok.kind != Tok::Word) return npos;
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
        return npos;
    }
    if (!call || !calls) return npos;
    if (isKeyword(lower)) {
        if (lower == u"left" || lower == u"right") unsupportedFunction(x.tok.text);
        return npos;  // EXISTS (...), IN (...), VALUES (...)
    }
    if (prev != npos && (sigIs(prev, "into") || sigIs(prev, "table"))) return npos;
    // A function SQLite has as Access has it stays as it is; others are refused here.
    return rewritesCall(i, next) ? next : npos;
}

void Level::function(size_t word, size_t group) {
    replaceCall(word, group, Level(n_[group].children, false).parts());
}

// The functions rewritten for SQLite: the clock, the date parts, CStr, CCur and IIf.
[[gnu::noinline]] bool Level::rewritesCall(size_t word, size_t group) const {
    const QString& name = n_[word].tok.text;
    const QString lower = name.toLower();
    const bool noArgs = significant(n_[group].children).empty();
    const bool clock = isClockFunction(lower) && noArgs;
    const bool datePart = lower == u"year" || lower == u"month" || lower == u"day";
    if (clock || datePart || lower == u"cstr" || lower == u"iif" || lower == u"ccur") return true;
    if (differsInSqlite(lower) || !isSqliteFunction(lower)) unsupportedFunction(name);
    return false;
}

[[gnu::noinline]] void Level::replaceCall(size_t word, size_t group,
                                          const std::vector<QString>& args) {
    const QString& name = n_[word].tok.text;
    const QString lower = name.toLower();
    const bool clock = isClockFunction(lower) && args.empty();
    const bool datePart = lower == u"year" || lower == u"month" || lower == u"day";
    auto replace = [&](const QString& text) {
        set(word, text);
        for (size_t k = word + 1; k <= group; ++k) set(k, QString());
    };
    auto needArgs = [&](size_t count) {
        if (args.size() != count)
            unsupported(QStringLiteral("%1 需要 %2 个参数").arg(name).arg(count));
    };
    if (clock) {
        replace(clockCall(lower));
    } else if (datePart) {
        needArgs(1);
        const char* part = lower == u"year" ? "%Y" : lower == u"month" ? "%m" : "%d";
        replace(QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)")
                    .arg(QLatin1String(part), args[0]));
    } else if (lower == u"cstr") {
        needArgs(1);
        replace(QStringLiteral("CAST(%1 AS TEXT)").arg(args[0]));
    } else if (lower == u"ccur") {
        // Currency keeps four decimals; the database reads the column as money.
        needArgs(1);
        replace(QStringLiteral("ROUND(%1, 4)").arg(args[0]));
    } else {
        needArgs(3);
        replace(QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(args[0], args[1], args[2]));
    }
}

// [select ...]. AS x  ->  (select ...) AS x
void Level::derivedTables() {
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
void Level::chains() {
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
void Level::existsCompared() {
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
void Level::deleteStar() {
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
void Level::updateSet() {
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

void Level::selects() {
    for (size_t i : sig_) {
        if (!isWord(n_[i], "select")) continue;
        size_t a = nextSig(i);
        for (size_t k = a; k < n_.size() && !sigIs(k, "from") && !sigIs(k, "union"); k = nextSig(k))
            if (sigIs(k, "into")) unsupported(QStringLiteral("SELECT ... INTO"));
        bool distinct = false;
        if (sigIs(a, "distinct") || sigIs(a, "all")) {
            distinct = sigIs(a, "distinct");
            a = nextSig(a);
        }
        if (sigIs(a, "top")) top(i, a, distinct);
    }
}

QString rewrite(const Nodes& nodes, bool statement) {
    return Level(nodes, statement).render();
}

}  // namespace data::access::detail
