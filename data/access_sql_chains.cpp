// Operand chains joined by + and -, which decide where + joins texts, and small node tests.
#include <QSet>

#include "data/access_sql_level.h"

namespace data::access::detail {

// Matches only operator tokens whose text equals op exactly, so a string or word whose text is "+"
// never counts as the operator.
bool isOp(const Node& n, const char* op) {
    return n.tok.kind == Tok::Op && n.tok.text == QLatin1String(op);
}

// Both "<>" and "!=" count as inequality; the set is built once, on the first call.
bool isComparison(const Node& n) {
    static const QSet<QString> ops = {"=", "<>", "<", ">", "<=", ">=", "!="};
    return n.tok.kind == Tok::Op && ops.contains(n.tok.text);
}

// A bracketed identifier is always a name; a plain word is one only when it is not a keyword, so
// "from" or "where" is not taken as an operand.
bool isName(const Node& n) {
    return n.tok.kind == Tok::Bracket || (n.tok.kind == Tok::Word && !isKeyword(n.tok.text));
}

// Returns positions in n rather than nodes, so callers can skip what isSignificant rejects and
// still edit by index.
std::vector<size_t> significant(const Nodes& n) {
    std::vector<size_t> out;
    for (size_t i = 0; i < n.size(); ++i)
        if (isSignificant(n[i])) out.push_back(i);
    return out;
}

namespace {

// Declared ahead because additiveChains and the parenthesis tests call each other for nested
// parentheses.
bool isTextGroup(const Node& group);

}  // namespace

// Keeps only chains holding at least one + or -, so a lone operand yields none. For 'a' + b * c
// the result is one chain: term ['a'] marked text, term [b * c] marked compound, and plus holding
// the index of the +.
std::vector<Chain> additiveChains(const Nodes& n) {
    std::vector<Chain> chains;
    Chain chain;
    Term term;
    bool inTerm = false;
    // True at the start and after each operator, so a + or - seen then is a sign: in "-1 + x" the
    // - and the 1 form one term.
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
    // Opens a term at i when none is open, otherwise stretches the open term's last index to i.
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
            // After an operand, + or - is binary: the term closes and only + positions are kept,
            // since only they can become text joins; a - just flags the chain.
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
        // After a dot a column name follows, so expectOperand stays true and t.c stays one term.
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
        // A parenthesis right after a non-keyword word is that word's argument list and joins its
        // term; after a keyword such as IN it counts as a separate operand.
        const bool callArgs = k == Tok::LParen && prev != npos && n[prev].tok.kind == Tok::Word &&
                              !isKeyword(n[prev].tok.text);
        if (!expectOperand && !callArgs) closeChain();  // two operands in a row end the chain
        extend(i);
        // Flags are OR-ed because a term may span several nodes; a date literal marks the term as
        // a date but not as text.
        if (k == Tok::String || k == Tok::DString || k == Tok::Date) {
            term.text = term.text || k != Tok::Date;
            term.date = term.date || k == Tok::Date;
        } else if (k == Tok::LParen && !callArgs && isTextGroup(x)) {
            term.text = true;
        } else if (callArgs) {
            const QString f = n[prev].tok.text.toLower();
            // Only a cStr call makes text, and a clock function only counts as a date with empty
            // parentheses; other calls leave both flags as they were.
            term.text = term.text || f == u"cstr";
            term.date = term.date || (isClockFunction(f) && significant(x.children).empty());
        }
        expectOperand = false;
    }
    // Keeps a chain that runs to the end of the nodes.
    closeChain();
    return chains;
}

namespace {

bool textGroupOf(const Nodes& children);

// True when the whole content of a parenthesis is a text: 'a', cStr(x) or 'a' + x.
bool isTextGroup(const Node& group) {
    // The answer is stored on the node the first time, so repeated scans of the same parenthesis
    // compute it once.
    if (!group.textGroup) group.textGroup = textGroupOf(group.children);
    return *group.textGroup;
}

// Empty parentheses are not text. With several nodes, exactly one chain must span from the first
// significant node to the last and hold a text term: ('a' + x) is text, (x = 'a' + y) is not,
// since its chain starts at 'a'.
bool textGroupOf(const Nodes& children) {
    const std::vector<size_t> sig = significant(children);
    if (sig.empty()) return false;
    const Node& first = children[sig.front()];
    if (sig.size() == 1)
        return first.tok.kind == Tok::String || first.tok.kind == Tok::DString ||
               (first.isGroup() && isTextGroup(first));
    if (sig.size() == 2 && isWord(first, "cstr") && children[sig[1]].isGroup()) return true;
    const std::vector<Chain> chains = additiveChains(children);
    if (chains.size() != 1) return false;
    const Chain& c = chains.front();
    if (c.terms.front().first != sig.front() || c.terms.back().last != sig.back()) return false;
    for (const Term& t : c.terms)
        if (t.text) return true;
    return false;
}

}  // namespace

}  // namespace data::access::detail
