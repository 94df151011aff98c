// One parenthesis level of a statement being rewritten, and the operand chains found in it.
#pragma once

#include <optional>

#include "data/access_sql_internal.h"

namespace data::access::detail {

constexpr size_t npos = size_t(-1);

bool isOp(const Node& n, const char* op);
bool isComparison(const Node& n);
// Indices of the nodes that are not blanks.
std::vector<size_t> significant(const Nodes& n);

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

std::vector<Chain> additiveChains(const Nodes& n);

// The nodes of one level with the edits the rewriting passes decided on; rendering applies
// them and rewrites nested parentheses in turn.
class Level {
  public:
    Level(const Nodes& nodes, bool statement);

    QString render() const { return whole_ ? *whole_ : range(0, n_.size()); }
    // The comma-separated parts of this level, rendered and trimmed (function arguments).
    std::vector<QString> parts() const;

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

    QString node(size_t i) const;
    QString range(size_t b, size_t e) const;

    // The passes, in the order the constructor runs them.
    void words(bool calls);
    // The group of the call the word at `i` starts when it is one to rewrite; npos otherwise.
    size_t wordAt(size_t i, bool calls);
    void function(size_t word, size_t group);
    bool rewritesCall(size_t word, size_t group) const;
    void replaceCall(size_t word, size_t group, const std::vector<QString>& args);
    void derivedTables();
    void chains();
    void existsCompared();
    void deleteStar();
    void updateSet();
    void selects();
    void top(size_t select, size_t top, bool distinct);

    const Nodes& n_;
    bool statement_;
    std::vector<Edit> edits_;
    std::vector<size_t> sig_;
    std::optional<QString> whole_;  // the whole level, when TOP rebuilt it
};

}  // namespace data::access::detail
