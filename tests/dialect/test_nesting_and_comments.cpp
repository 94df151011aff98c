// The translator against hostile shapes: deep nesting, many nested groups, and both comment forms.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <ostream>

#include "data/access_sql.h"

using data::SqlError;
using data::access::translate;

namespace {

// The expected texts show each comment becoming a single blank while a line comment's line break
// stays, so an apostrophe inside a comment never opens a text. The MinusSigns case shows that a
// single '-', as in "- -1" or "b-c", is never read as a comment.
struct Comment {
    const char* name;
    const char* access;
    const char* sqlite;
};

std::ostream& operator<<(std::ostream& os, const Comment& c) {
    return os << c.name;
}

class CommentsAreDropped : public ::testing::TestWithParam<Comment> {};

// A statement nested `depth` times by one construct around a column.
struct Nesting {
    const char* name;
    const char* open;   // written `depth` times before the column
    const char* close;  // written `depth` times after it
};

std::ostream& operator<<(std::ostream& os, const Nesting& n) {
    return os << n.name;
}

// Builds, for example with Iif at depth 2, "select iif(1, iif(1, riqi, 0), 0) from xf".
QString nested(const Nesting& n, int depth) {
    return QStringLiteral("select ") + QString::fromUtf8(n.open).repeated(depth) +
           QStringLiteral("riqi") + QString::fromUtf8(n.close).repeated(depth) +
           QStringLiteral(" from xf");
}

class DeepNesting : public ::testing::TestWithParam<Nesting> {};

// Returns the SqlError message, or an empty string if translation succeeded, so a later contains
// check fails when nothing was refused. Other exceptions are not caught.
QString errorOf(const QString& sql) {
    try {
        translate(sql);
    } catch (const SqlError& e) {
        return e.message();
    }
    return {};
}

}  // namespace

TEST_P(CommentsAreDropped, AndTheRestTranslatesAsWithout) {
    const Comment& c = GetParam();
    EXPECT_EQ(translate(QString::fromUtf8(c.access)).sql.toStdString(), c.sqlite);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CommentsAreDropped,
    ::testing::Values(
        Comment{"TopBeforeALineComment", "select top 5 * from xf -- the latest",
                "select * from xf LIMIT 5  "},
        Comment{"TopOrderByBeforeALineComment",
                "select top 1 a -- first\n from t order by a -- sort",
                "SELECT * FROM (SELECT a, RANK() OVER (ORDER BY a) AS __top_rank from t) "
                "WHERE __top_rank <= 1 ORDER BY __top_rank  "},
        Comment{"ApostropheInABlockComment", "select a /* it's the code */ from t where b = 'x'",
                "select a   from t where b = 'x'"},
        Comment{"ApostropheInALineComment", "select a -- it's\nfrom t", "select a  \nfrom t"},
        Comment{"MinusSignsStayOperators", "select a - -1, b-c from t",
                "select a - -1, b-c from t"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommentsAreDropped, AnUnfinishedBlockCommentIsRefused) {
    EXPECT_TRUE(errorOf("select a /* no end from t").contains("注释没有结束"));
}

TEST_P(DeepNesting, UpToTheEngineLimitTranslatesAndDeeperIsRefused) {
    const Nesting& n = GetParam();
    EXPECT_NO_THROW(translate(nested(n, data::access::MaxNesting)));
    const QString error = errorOf(nested(n, data::access::MaxNesting + 1));
    EXPECT_TRUE(error.contains("嵌套太深")) << error.toStdString();
    // Far deeper input is refused as quickly, without recursing over it.
    EXPECT_TRUE(errorOf(nested(n, 50000)).contains("嵌套太深"));
}

INSTANTIATE_TEST_SUITE_P(Constructs, DeepNesting,
                         ::testing::Values(Nesting{"Parentheses", "(", ")"},
                                           Nesting{"CStr", "cstr(", ")"},
                                           Nesting{"Year", "year(", ")"},
                                           Nesting{"Iif", "iif(1, ", ", 0)"},
                                           Nesting{"TextJoins", "('a' + ", ")"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each level asks whether the groups inside it hold texts; answering afresh at every level made
// the work grow with the square of the depth.
TEST(DeepNesting, WorkGrowsWithTheSizeOfTheStatementNotTheSquareOfItsDepth) {
    // Thirty groups, each 1000 parentheses deep, are joined by '+'. translate is called without a
    // catch, so this depth must be accepted, and the whole run must finish within 3000 ms.
    const QString group = QStringLiteral("(").repeated(1000) + QStringLiteral("riqi") +
                          QStringLiteral(")").repeated(1000);
    QStringList groups;
    for (int i = 0; i < 30; ++i) groups << group;
    const QString sql =
        QStringLiteral("select ") + groups.join(QStringLiteral(" + ")) + QStringLiteral(" from xf");
    QElapsedTimer timer;
    timer.start();
    translate(sql);
    EXPECT_LT(timer.elapsed(), 3000);
}
