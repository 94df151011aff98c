// Tokenizer and parenthesis tree of the Access-dialect translator, and its literal converters.
#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include "data/access_sql_internal.h"

namespace data::access::detail {

namespace {

// A character at or above 0x80 that is not whitespace starts a name whether or not it is a letter,
// so Chinese text and other non-ASCII symbols end up inside Word tokens.
bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_' || (c.unicode() >= 0x80 && !c.isSpace());
}

// Digits and "$" only continue a name: "3abc" becomes Number "3" then Word "abc", while "abc3$" is
// one Word.
bool isNameChar(QChar c) {
    return isNameStart(c) || c.isDigit() || c == u'$';
}

// Index just past the closing `close` of a quoted run starting at `from`; a doubled closing
// character stands for itself. -1 when the run does not end.
qsizetype quotedEnd(const QString& s, qsizetype from, QChar close, bool doubling) {
    // Scanning begins after the opening character. In 'it''s' the quote at index 3 is followed by
    // another, so both are skipped, and the quote at index 6 closes the run, giving 7. Brackets
    // and dates pass doubling false, so their first closing character ends them.
    for (qsizetype i = from + 1; i < s.size(); ++i) {
        if (s[i] != close) continue;
        if (doubling && i + 1 < s.size() && s[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

}  // namespace

[[noreturn]] void unsupported(const QString& construct) {
    throw SqlError(QStringLiteral("不支持的语句成分: ") + construct);
}

// Each branch moves j past one token, and push slices s from i to j and then advances i, so the
// token texts joined in order give back `s` unchanged, blanks and comments included.
std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto push = [&](Tok kind, qsizetype end) {
        out.push_back({kind, s.mid(i, end - i)});
        i = end;
    };
    while (i < n) {
        const QChar c = s[i];
        qsizetype j = i + 1;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace()) ++j;
            push(Tok::Space, j);
        } else if (c == u'-' && j < n && s[j] == u'-') {
            while (j < n && s[j] != u'\n') ++j;
            // The scan stops before the line break, which then becomes its own Space token;
            // without a break the comment runs to the end of the input.
            push(Tok::Comment, j);
        } else if (c == u'/' && j < n && s[j] == u'*') {
            const qsizetype close = s.indexOf(QStringLiteral("*/"), j + 1);
            if (close < 0) throw SqlError(QStringLiteral("注释没有结束: ") + s.mid(i, 30));
            push(Tok::Comment, close + 2);
        } else if (c == u'\'' || c == u'"') {
            // Both quote kinds use doubling, so '' inside a single-quoted string and "" inside a
            // double-quoted one do not end it.
            j = quotedEnd(s, i, c, true);
            if (j < 0) throw SqlError(QStringLiteral("字符串没有结束: ") + s.mid(i, 30));
            push(c == u'\'' ? Tok::String : Tok::DString, j);
        } else if (c == u'[') {
            j = quotedEnd(s, i, u']', false);
            if (j < 0) throw SqlError(QStringLiteral("方括号没有结束: ") + s.mid(i, 30));
            push(Tok::Bracket, j);
        } else if (c == u'#') {
            j = quotedEnd(s, i, u'#', false);
            if (j < 0) throw SqlError(QStringLiteral("日期没有结束: ") + s.mid(i, 30));
            push(Tok::Date, j);
        } else if (c == u':' && j < n && isNameChar(s[j])) {
            while (j < n && isNameChar(s[j])) ++j;
            // A colon not followed by a name character is not a Param and falls through to Other.
            push(Tok::Param, j);
        } else if (c.isDigit()) {
            while (j < n && s[j].isDigit()) ++j;
            // The fraction is taken only when a digit follows the dot: "1.5" is one Number, but in
            // "1." the dot becomes a Dot token. A leading minus is never part of a number.
            if (j + 1 < n && s[j] == u'.' && s[j + 1].isDigit()) {
                j += 2;
                while (j < n && s[j].isDigit()) ++j;
            }
            // The exponent is kept only when a digit follows the e and its optional sign; for
            // "2e+" j stays at the e, giving Number "2", Word "e" and Op "+".
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
                if (k < n && s[k].isDigit()) {
                    while (k < n && s[k].isDigit()) ++k;
                    j = k;
                }
            }
            push(Tok::Number, j);
        } else if (isNameStart(c)) {
            while (j < n && isNameChar(s[j])) ++j;
            push(Tok::Word, j);
        } else if (c == u'(') {
            push(Tok::LParen, j);
        } else if (c == u')') {
            push(Tok::RParen, j);
        } else if (c == u',') {
            push(Tok::Comma, j);
        } else if (c == u'.') {
            push(Tok::Dot, j);
        } else if (c == u';') {
            push(Tok::Semicolon, j);
        } else if (QStringLiteral("<>=!|").contains(c)) {
            // Two-character operators: <> <= >= != ||
            if (j < n && QStringLiteral("<>=|").contains(s[j])) {
                const QString two = s.mid(i, 2);
                // Only these five pairs join into one Op; "=<" or "==" stay two one-character Ops,
                // and a lone "!" or "|" is an Op of its own.
                if (two == u"<>" || two == u"<=" || two == u">=" || two == u"!=" || two == u"||")
                    ++j;
            }
            push(Tok::Op, j);
        } else if (QStringLiteral("+-*/\\&^%~").contains(c)) {
            push(Tok::Op, j);
        } else {
            push(Tok::Other, j);
        }
    }
    return out;
}

Nodes buildTree(const std::vector<Token>& tokens) {
    // stack holds the node list of each open level, the outermost first, and opens holds the "("
    // token of each level above it, so stack always has one entry more than opens.
    std::vector<Nodes> stack(1);
    std::vector<Token> opens;
    for (const Token& t : tokens) {
        if (t.kind == Tok::LParen) {
            if (opens.size() >= size_t(MaxNesting))
                throw SqlError(QStringLiteral("括号嵌套太深: 最多 %1 层").arg(MaxNesting));
            opens.push_back(t);
            stack.emplace_back();
        } else if (t.kind == Tok::RParen) {
            if (opens.empty()) throw SqlError(QStringLiteral("括号不匹配: 多了一个 \")\""));
            // The finished group keeps its "(" token as tok and the level's nodes as children; the
            // ")" token is not stored.
            Node group{opens.back(), std::move(stack.back()), {}};
            opens.pop_back();
            stack.pop_back();
            stack.back().push_back(std::move(group));
        } else {
            stack.back().push_back(Node{t, {}, {}});
        }
    }
    if (!opens.empty()) throw SqlError(QStringLiteral("括号不匹配: 缺少 \")\""));
    return std::move(stack.front());
}

QString dateLiteral(const QString& hashed) {
    // Month first as Access reads #..# literals, or year first; an optional time of day.
    static const QRegularExpression re(QStringLiteral(
        R"re(^\s*(?:(\d{1,2})[-/](\d{1,2})[-/](\d{4})|(\d{4})[-/](\d{1,2})[-/](\d{1,2})))re"
        R"re((?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)re"));
    // The first and last characters, the # delimiters, are cut off before matching. Example:
    // "#3/5/2024#" matches month first, so groups 1, 2 and 3 give QDate(2024, 3, 5) and the result
    // is '2024-03-05'.
    const QString inner = hashed.mid(1, hashed.size() - 2);
    const QRegularExpressionMatch m = re.match(inner);
    if (!m.hasMatch()) throw SqlError(QStringLiteral("日期格式不正确: ") + hashed);
    const bool monthFirst = m.capturedLength(1) > 0;
    const QDate date =
        monthFirst ? QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt())
                   : QDate(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    QTime time(0, 0);
    if (m.capturedLength(7) > 0)
        time = QTime(m.captured(7).toInt(), m.captured(8).toInt(), m.captured(9).toInt());
    // Well-formed but impossible values, such as #2/30/2024# or an hour of 25, fail here rather
    // than in the pattern.
    if (!date.isValid() || !time.isValid())
        throw SqlError(QStringLiteral("日期格式不正确: ") + hashed);
    // Dates are stored as YYYY-MM-DD text; a time of day other than midnight is kept after it.
    QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    // An explicit midnight is dropped too, so "#2024-03-05 00:00#" gives the same '2024-03-05' as
    // a bare date.
    if (time != QTime(0, 0)) text += time.toString(QStringLiteral(" HH:mm:ss"));
    return u'\'' + text + u'\'';
}

QString singleQuoted(const QString& doubleQuoted) {
    QString inner = doubleQuoted.mid(1, doubleQuoted.size() - 2);
    // Example: the token "it's ""x""" has the inner text it's ""x"", which becomes it's "x" and
    // then it''s "x", returned as 'it''s "x"'.
    inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

QString bareName(const Node& node) {
    const QString& t = node.tok.text;
    // One character is cut from each end of a Bracket token only; any other kind, a string
    // included, comes back as written.
    return node.tok.kind == Tok::Bracket ? t.mid(1, t.size() - 2) : t;
}

bool isWord(const Node& node, const char* word) {
    return node.tok.kind == Tok::Word &&
           node.tok.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSignificant(const Node& node) {
    return node.tok.kind != Tok::Space && node.tok.kind != Tok::Comment;
}

bool isClockFunction(const QString& lower) {
    return lower == u"date" || lower == u"now" || lower == u"time";
}

QString clockCall(const QString& lower) {
    // date and time keep their names, so only now is renamed, to datetime.
    const QString fn = lower == u"now" ? QStringLiteral("datetime") : lower;
    return fn + QStringLiteral("('now','localtime')");
}

bool isKeyword(const QString& word) {
    static const QSet<QString> keywords = {
        "add",         "all",     "alter",     "and",        "any",     "as",        "asc",
        "between",     "by",      "case",      "cast",       "collate", "column",    "conflict",
        "constraint",  "create",  "cross",     "default",    "delete",  "desc",      "distinct",
        "distinctrow", "do",      "drop",      "else",       "end",     "escape",    "except",
        "exists",      "filter",  "foreign",   "from",       "full",    "glob",      "group",
        "having",      "in",      "index",     "inner",      "insert",  "intersect", "into",
        "is",          "join",    "key",       "left",       "like",    "limit",     "match",
        "mod",         "natural", "not",       "nothing",    "offset",  "on",        "or",
        "order",       "outer",   "over",      "parameters", "percent", "pivot",     "primary",
        "references",  "regexp",  "returning", "right",      "select",  "set",       "some",
        "table",       "then",    "top",       "transform",  "union",   "unique",    "update",
        "using",       "values",  "when",      "where",      "with",
    };
    // The set is built once, on first use, and the word is lowercased first, so any casing of a
    // listed word counts.
    return keywords.contains(word.toLower());
}

}  // namespace data::access::detail
