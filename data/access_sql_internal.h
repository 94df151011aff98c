// Internals of the Access-dialect translator: tokens, the parenthesis tree and the rewriters.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "data/access_sql.h"

namespace data::access::detail {

enum class Tok {
    Space,      // blanks, tabs, line breaks
    Comment,    // -- to the end of the line, or /* ... */
    Word,       // identifier or keyword, Chinese included
    Bracket,    // [name]
    String,     // 'text'
    DString,    // "text"
    Number,     // 12, 3.5, 1e3
    Date,       // #03-05-2024#
    Param,      // :name
    Op,         // + - * / = <> <= >= < > and the like
    LParen,     // (
    RParen,     // )
    Comma,      // ,
    Dot,        // .
    Semicolon,  // ;
    Other,      // anything else, kept as written
};

struct Token {
    Tok kind;
    QString text;  // exactly as written
};

// A token, or a parenthesised group holding what stands between "(" and ")".
struct Node {
    Token tok;  // for a group: the "(" token
    std::vector<Node> children;
    bool isGroup() const { return tok.kind == Tok::LParen; }
    // Whether a group holds a text, worked out once: each level asks about the groups inside
    // it, and asking again at every level would make deep nesting quadratic.
    mutable std::optional<bool> textGroup;
};
using Nodes = std::vector<Node>;

std::vector<Token> tokenize(const QString& sql);
// Nests the tokens by parentheses; unbalanced or too deeply nested parentheses raise SqlError.
Nodes buildTree(const std::vector<Token>& tokens);
inline Nodes parse(const QString& sql) {
    return buildTree(tokenize(sql));
}

// "#03-05-2024#" (also #3/5/2024#, #2024-03-05#, with an optional time) -> "'2024-03-05'".
QString dateLiteral(const QString& hashed);
// "text" in double quotes -> 'text' in single quotes.
QString singleQuoted(const QString& doubleQuoted);
// The name without its brackets: "[编号]" -> "编号".
QString bareName(const Node& node);

bool isWord(const Node& node, const char* word);  // case-insensitive keyword test
bool isKeyword(const QString& word);              // a reserved word, not a name
bool isName(const Node& node);                    // in brackets, or a word that is no keyword

// Date, Now and Time, the clock functions of Access (lower-case name).
bool isClockFunction(const QString& lower);
// The clock function's value as SQLite computes it: Now() -> datetime('now','localtime').
QString clockCall(const QString& lower);
bool isSignificant(const Node& node);  // anything but blanks and comments

[[noreturn]] void unsupported(const QString& construct);

// Rewrites a statement or a nested part of one. `statement` is set for the outermost level,
// where whole-statement forms (DELETE *, UPDATE ... SET t.c, TOP ... ORDER BY) are handled.
QString rewrite(const Nodes& nodes, bool statement);

// The outermost select's result columns, as far as the text tells their kind.
std::vector<Translation::ResultColumn> resultColumns(const Nodes& nodes);

// CREATE TABLE and ALTER TABLE.
Translation translateCreateTable(const Nodes& nodes);
Translation translateAlterTable(const Nodes& nodes);

}  // namespace data::access::detail
