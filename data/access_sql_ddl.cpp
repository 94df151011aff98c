// CREATE TABLE and ALTER TABLE of the Access dialect (the upgrade's DDL), turned into SQLite.
#include <QStringList>
#include <optional>

#include "data/access_sql_internal.h"

namespace data::access::detail {

namespace {

using Sig = std::vector<const Node*>;

// Returns pointers into nodes for the range [begin, end), valid only while nodes lives; end
// defaults to no limit.
Sig significantNodes(const Nodes& nodes, size_t begin = 0, size_t end = size_t(-1)) {
    Sig out;
    for (size_t i = begin; i < nodes.size() && i < end; ++i)
        if (isSignificant(nodes[i])) out.push_back(&nodes[i]);
    return out;
}

// The comma-separated parts of a parenthesis, each as its significant nodes.
std::vector<Sig> elements(const Nodes& children) {
    // i runs up to children.size() so the part after the last comma is kept; empty parentheses
    // give one empty part and "a,,b" gives an empty middle part.
    std::vector<Sig> out;
    size_t begin = 0;
    for (size_t i = 0; i <= children.size(); ++i)
        if (i == children.size() || children[i].tok.kind == Tok::Comma) {
            out.push_back(significantNodes(children, begin, i));
            begin = i + 1;
        }
    return out;
}

// Joins token texts with single spaces, dropping the original layout; used for messages and for
// constraint column text such as "[a] DESC".
QString textOf(const Sig& s, size_t from = 0) {
    QStringList parts;
    for (size_t i = from; i < s.size(); ++i) parts << s[i]->tok.text;
    return parts.join(u' ');
}

// Out-of-range positions give false, so callers can probe i + 1 without a bounds check.
bool at(const Sig& s, size_t i, const char* word) {
    return i < s.size() && isWord(*s[i], word);
}

// sql is the full SQLite declaration; text marks the text types and autoNumber the counter types
// that definition() writes as the key.
struct ColumnType {
    QString sql;
    bool text = false;
    bool autoNumber = false;
};

// Type names of Access DDL and their SQLite declarations. SQLite derives the column's
// affinity from the declared name: CURRENCY, BIT, DECIMAL and DATETIME give NUMERIC,
// DOUBLE gives REAL, the text types TEXT.
ColumnType mapType(const Node& word, const Node* args) {
    // Arguments are written without spaces, so (10, 2) becomes "(10,2)".
    const QString lower = word.tok.text.toLower();
    QString size;
    if (args) {
        QStringList parts;
        for (const Sig& e : elements(args->children)) parts << textOf(e).remove(u' ');
        size = u'(' + parts.join(u',') + u')';
    }
    // Types that take no size refuse arguments: LONG(4) is reported rather than dropped.
    auto plain = [&](const char* sql) {
        if (args) unsupported(QStringLiteral("列类型 ") + word.tok.text + size);
        return ColumnType{QLatin1String(sql)};
    };
    // Counter(seed, step) and Identity(seed, step) number rows themselves.
    if (lower == u"counter" || lower == u"autoincrement" || lower == u"identity")
        return {QStringLiteral("INTEGER"), false, true};
    if (lower == u"integer" || lower == u"int" || lower == u"long") return plain("INTEGER");
    if (lower == u"smallint" || lower == u"short") return plain("SMALLINT");
    if (lower == u"byte" || lower == u"tinyint") return plain("TINYINT");
    if (lower == u"double" || lower == u"float") return plain("DOUBLE");
    if (lower == u"single" || lower == u"real") return plain("REAL");
    if (lower == u"currency" || lower == u"money") return plain("CURRENCY");
    if (lower == u"bit" || lower == u"yesno" || lower == u"logical") return plain("BIT");
    if (lower == u"datetime" || lower == u"date") return plain("DATETIME");
    // DECIMAL keeps its size, so DECIMAL(10, 2) becomes DECIMAL(10,2).
    if (lower == u"decimal" || lower == u"numeric") return {QStringLiteral("DECIMAL") + size};
    // Text compares without regard to case, as it did in Access.
    if (lower == u"varchar" || lower == u"nvarchar" || lower == u"text" || lower == u"char" ||
        lower == u"nchar") {
        // CHAR(10) gives "CHAR(10) COLLATE NOCASE", TEXT(50) gives VARCHAR(50), and TEXT without a
        // size gives plain TEXT.
        const bool fixed = lower == u"char" || lower == u"nchar";
        const QString name = fixed  ? QStringLiteral("CHAR")
                             : args ? QStringLiteral("VARCHAR")
                                    : QStringLiteral("TEXT");
        return {name + size + QStringLiteral(" COLLATE NOCASE"), true};
    }
    if (lower == u"memo" || lower == u"longtext" || lower == u"longchar")
        return {QStringLiteral("TEXT COLLATE NOCASE"), true};
    unsupported(QStringLiteral("列类型 ") + word.tok.text);
}

// Reads one value starting at s[i] and moves i past what it used, so parseColumn resumes after it:
// DEFAULT -5 consumes two nodes and yields "-5".
QString defaultValue(const Sig& s, size_t& i) {
    const Node& x = *s[i];
    ++i;
    switch (x.tok.kind) {
        case Tok::Number:
        case Tok::String:
            return x.tok.text;
        case Tok::DString:
            return singleQuoted(x.tok.text);
        case Tok::Date:
            return dateLiteral(x.tok.text);
        case Tok::LParen:
            // An expression default is rewritten by the expression translator and kept in
            // parentheses, the only form in which SQLite accepts an expression as a default.
            return u'(' + rewrite(x.children, false) + u')';
        case Tok::Op:
            if ((x.tok.text == u"-" || x.tok.text == u"+") && i < s.size() &&
                s[i]->tok.kind == Tok::Number)
                return x.tok.text + s[i++]->tok.text;
            break;
        case Tok::Word: {
            const QString lower = x.tok.text.toLower();
            // True is -1, as in Access.
            if (lower == u"true") return QStringLiteral("-1");
            if (lower == u"false") return QStringLiteral("0");
            if (lower == u"null") return QStringLiteral("NULL");
            // A clock function counts only with empty parentheses, e.g. Now(); the call is wrapped
            // in parentheses for the same reason as other expression defaults.
            if (isClockFunction(lower) && i < s.size() && s[i]->isGroup() &&
                significantNodes(s[i]->children).empty()) {
                ++i;
                return u'(' + clockCall(lower) + u')';
            }
            break;
        }
        default:
            break;
    }
    unsupported(QStringLiteral("DEFAULT ") + x.tok.text);
}

// bare is the name without brackets, used for case-insensitive matching against constraint
// columns.
struct Column {
    QString name;  // as written, brackets kept
    QString bare;
    ColumnType type;
    QString constraints;  // " DEFAULT 0 NOT NULL" ...
    bool primaryKey = false;
};

// name type[(args)] [DEFAULT value] [CONSTRAINT name] [PRIMARY KEY] [NOT NULL] [UNIQUE]
Column parseColumn(const Sig& s) {
    // A column needs a name followed by a type word.
    if (s.size() < 2 || !isName(*s[0]) || s[1]->tok.kind != Tok::Word)
        unsupported(QStringLiteral("列定义 ") + textOf(s));
    Column c;
    c.name = s[0]->tok.text;
    c.bare = bareName(*s[0]);
    size_t i = 2;
    // An optional size group directly after the type is consumed before the clauses.
    const Node* args = i < s.size() && s[i]->isGroup() ? s[i++] : nullptr;
    c.type = mapType(*s[1], args);
    while (i < s.size()) {
        // Clauses may come in any order and repeat. DEFAULT and CONSTRAINT without a following
        // node fall through to the refusal, and a lone NULL is accepted and adds nothing.
        if (at(s, i, "default") && i + 1 < s.size()) {
            ++i;
            c.constraints += QStringLiteral(" DEFAULT ") + defaultValue(s, i);
        } else if (at(s, i, "constraint") && i + 1 < s.size()) {
            i += 2;  // the name of a column constraint is not kept
        } else if (at(s, i, "primary") && at(s, i + 1, "key")) {
            c.primaryKey = true;
            i += 2;
        } else if (at(s, i, "not") && at(s, i + 1, "null")) {
            c.constraints += QStringLiteral(" NOT NULL");
            i += 2;
        } else if (at(s, i, "null")) {
            ++i;
        } else if (at(s, i, "unique")) {
            c.constraints += QStringLiteral(" UNIQUE");
            ++i;
        } else {
            unsupported(QStringLiteral("列定义 ") + textOf(s, i));
        }
    }
    return c;
}

// The column definition as SQLite takes it. An auto-numbered column becomes INTEGER PRIMARY
// KEY AUTOINCREMENT: SQLite then numbers new rows and, like Access, never hands out a number
// again after its row is deleted. The seed and step of IDENTITY(seed, step) cannot be kept:
// numbering starts at 1 and goes up by 1.
QString definition(const Column& c) {
    // For an auto-numbered column, the declared type and any DEFAULT, NOT NULL or UNIQUE on it are
    // not emitted.
    if (c.type.autoNumber) return c.name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    return c.name + u' ' + c.type.sql +
           (c.primaryKey ? QStringLiteral(" PRIMARY KEY") : QString()) + c.constraints;
}

struct TableConstraint {
    QString name;         // "CONSTRAINT [idxPri] " or empty
    QString kind;         // "PRIMARY KEY" or "UNIQUE"
    QStringList columns;  // as written
    QStringList bare;
};

// Returns nullopt only when the element starts with none of CONSTRAINT, PRIMARY KEY or UNIQUE, so
// the caller reads it as a column. After "CONSTRAINT name", anything but a key kind is refused.
std::optional<TableConstraint> parseTableConstraint(const Sig& s) {
    size_t i = 0;
    TableConstraint t;
    if (at(s, 0, "constraint")) {
        if (s.size() < 2) unsupported(textOf(s));
        t.name = QStringLiteral("CONSTRAINT ") + s[1]->tok.text + u' ';
        i = 2;
    }
    if (at(s, i, "primary") && at(s, i + 1, "key")) {
        t.kind = QStringLiteral("PRIMARY KEY");
        i += 2;
    } else if (at(s, i, "unique")) {
        t.kind = QStringLiteral("UNIQUE");
        ++i;
    } else if (i == 0) {
        return std::nullopt;  // a column
    } else {
        unsupported(QStringLiteral("约束 ") + textOf(s));
    }
    // After the kind, exactly one parenthesised column list must remain.
    if (i + 1 != s.size() || !s[i]->isGroup()) unsupported(QStringLiteral("约束 ") + textOf(s));
    for (const Sig& col : elements(s[i]->children)) {
        // Each entry is a name, optionally followed by ASC or DESC, which stays in columns as
        // written.
        const bool ordered = col.size() == 2 && (at(col, 1, "asc") || at(col, 1, "desc"));
        if (col.empty() || !isName(*col[0]) || (col.size() != 1 && !ordered))
            unsupported(QStringLiteral("约束 ") + textOf(s));
        t.columns << textOf(col);
        t.bare << bareName(*col[0]);
    }
    return t;
}

}  // namespace

Translation translateCreateTable(const Nodes& nodes) {
    // Trailing semicolons are dropped; the rest must be four significant nodes, the third a name
    // and the fourth the parenthesised list.
    Sig s = significantNodes(nodes);
    while (!s.empty() && s.back()->tok.kind == Tok::Semicolon) s.pop_back();
    if (s.size() != 4 || !isName(*s[2]) || !s[3]->isGroup())
        unsupported(QStringLiteral("CREATE TABLE 的写法"));

    std::vector<Column> columns;
    std::vector<TableConstraint> constraints;
    for (const Sig& e : elements(s[3]->children)) {
        if (e.empty()) unsupported(QStringLiteral("CREATE TABLE 中的空项"));
        if (auto t = parseTableConstraint(e))
            constraints.push_back(*t);
        else
            columns.push_back(parseColumn(e));
    }

    // An auto-numbered column is the table's key; a primary-key constraint naming it alone
    // is carried by the column itself.
    const Column* counter = nullptr;
    // At most one counter column is allowed.
    for (const Column& c : columns) {
        if (!c.type.autoNumber) continue;
        if (counter) unsupported(QStringLiteral("一个表中有两个自动编号列"));
        counter = &c;
    }
    // A PRIMARY KEY constraint naming only the counter is dropped because definition() already
    // makes that column the key. Any other PRIMARY KEY is refused, whether a constraint or a
    // column clause on another column. UNIQUE constraints stay.
    if (counter) {
        for (auto it = constraints.begin(); it != constraints.end();) {
            if (it->kind != QLatin1String("PRIMARY KEY")) {
                ++it;
            } else if (it->bare.size() == 1 &&
                       it->bare[0].compare(counter->bare, Qt::CaseInsensitive) == 0) {
                // erase returns the following element, so this branch does not advance it.
                it = constraints.erase(it);
            } else {
                unsupported(QStringLiteral("自动编号列不是主键"));
            }
        }
        // Compared by address because counter points into columns.
        for (const Column& c : columns)
            if (c.primaryKey && &c != counter) unsupported(QStringLiteral("自动编号列不是主键"));
    }

    // Column definitions come before table constraints, the order SQLite's CREATE TABLE requires.
    QStringList parts;
    for (const Column& c : columns) parts << definition(c);
    for (const TableConstraint& t : constraints)
        parts << t.name + t.kind + QStringLiteral(" (") + t.columns.join(QStringLiteral(", ")) +
                     u')';
    Translation out;
    out.sql = QStringLiteral("CREATE TABLE ") + s[2]->tok.text + QStringLiteral(" (") +
              parts.join(QStringLiteral(", ")) + u')';
    return out;
}

Translation translateAlterTable(const Nodes& nodes) {
    Sig s = significantNodes(nodes);
    while (!s.empty() && s.back()->tok.kind == Tok::Semicolon) s.pop_back();
    // Needs at least ALTER TABLE, a table name and ADD or ALTER.
    if (s.size() < 4 || !isName(*s[2])) unsupported(QStringLiteral("ALTER TABLE 的写法"));
    const bool add = at(s, 3, "add");
    if (!add && !at(s, 3, "alter")) unsupported(QStringLiteral("ALTER TABLE ") + s[3]->tok.text);
    size_t first = 4;
    // The COLUMN keyword is optional.
    if (at(s, first, "column")) ++first;
    if (at(s, first, "constraint")) unsupported(QStringLiteral("ALTER TABLE ... CONSTRAINT"));
    // The rest is one column definition; "ALTER TABLE t ADD" leaves nothing, and parseColumn
    // refuses it.
    const Column c = parseColumn(Sig(s.begin() + qsizetype(first), s.end()));
    // Counters and keys are refused for both ADD and ALTER.
    if (c.type.autoNumber || c.primaryKey)
        unsupported(QStringLiteral("ALTER TABLE 增改自动编号列或主键"));

    Translation out;
    if (add) {
        out.sql = QStringLiteral("ALTER TABLE ") + s[2]->tok.text + QStringLiteral(" ADD COLUMN ") +
                  definition(c);
        return out;
    }
    // SQLite cannot change a column's type: the database rebuilds the table with this column.
    out.kind = Translation::Kind::AlterColumn;
    out.table = bareName(*s[2]);
    out.column = c.bare;
    out.columnDefinition = definition(c);
    return out;
}

}  // namespace data::access::detail
