// Translation of the Access dialect: each construct's SQLite text, the refusals, and the cache.
#include <gtest/gtest.h>

#include <ostream>

#include "data/access_sql.h"

using data::SqlError;
using data::access::translate;
using data::access::Translation;
using data::access::TranslationCache;

namespace {

// One row of the table-driven translation test: the name becomes the test's suffix through the
// naming lambda, and the expected SQLite text is compared byte for byte, blanks and line breaks
// included.
struct Case {
    const char* name;
    const char* access;
    const char* sqlite;
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

// The fixture holds nothing; its cases come from the Expressions and Tables instantiations below,
// and every case must translate to a plain statement.
class Translates : public ::testing::TestWithParam<Case> {};

TEST_P(Translates, ToTheExpectedSqlite) {
    const Case& c = GetParam();
    // fromUtf8 is needed because many literals hold Chinese identifiers and texts; a plain const
    // char* conversion would not decode them as UTF-8.
    const Translation t = translate(QString::fromUtf8(c.access));
    // Both the kind and the text are checked, so a case that came back as an ALTER COLUMN result
    // would fail even if its text matched.
    EXPECT_EQ(t.kind, Translation::Kind::Statement);
    EXPECT_EQ(t.sql.toStdString(), c.sqlite);
}

// Worked rules: #03-05-2024# and #3/5/2024# read month first and become '2024-03-05'; a midnight
// time is dropped while 14:30 gains seconds. '+' turns into '||' only in a chain holding a text,
// and a product inside that chain is parenthesised. True and False become -1 and 0, but a column
// named t.true stays. TOP N without ORDER BY becomes LIMIT N before any ';'. With ORDER BY it
// becomes a RANK() window, so rows tied at place N are kept, and an alias or position in ORDER BY
// is replaced by the expression it names.
INSTANTIATE_TEST_SUITE_P(
    Expressions, Translates,
    ::testing::Values(
        Case{"DateMonthFirst", "select * from xf where riqi = #03-05-2024#",
             "select * from xf where riqi = '2024-03-05'"},
        Case{"DateWithSlashes", "where riqi between #3/5/2024# and #12/31/2024#",
             "where riqi between '2024-03-05' and '2024-12-31'"},
        Case{"DateYearFirst", "where riqi >= #2024-03-01#", "where riqi >= '2024-03-01'"},
        Case{"DateAtMidnightDropsTheTime", "values (#2024-3-5 0:00:00#)", "values ('2024-03-05')"},
        Case{"DateWithATimeKeepsIt", "values (#03-05-2024 14:30#)",
             "values ('2024-03-05 14:30:00')"},
        Case{"DoubleQuotedText", "where a = \"it's \"\"x\"\"\"", "where a = 'it''s \"x\"'"},
        Case{"QuotesAndBracketsHideSpecialCharacters",
             "select '#1/1/2024# True + \"x\"', [a True], \"[b]\" from t",
             "select '#1/1/2024# True + \"x\"', [a True], '[b]' from t"},
        Case{"LikeWithTextAroundAParameter",
             "where zhaiyao like \"%\"+(:x)+\"%\" and b like \"%\" + :y",
             "where zhaiyao like '%'||(:x)||'%' and b like '%' || :y"},
        Case{"NumericPlusStays", "update t set kucun = kucun + :n where a = (1 + 2) * 3",
             "update t set kucun = kucun + :n where a = (1 + 2) * 3"},
        Case{"CStrJoinsTexts", "select '第' + cStr(ID) + '组' from PosCustomer",
             "select '第' || CAST(ID AS TEXT) || '组' from PosCustomer"},
        Case{"ParenthesisedTextJoins", "select (\"a\" + b) + c from t",
             "select ('a' || b) || c from t"},
        Case{"ProductInATextChainIsParenthesised", "select 'x' + a * 2 + b.c from t",
             "select 'x' || (a * 2) || b.c from t"},
        Case{"TrueAndFalse", "where IsUsed = True or Enabled = false or t.true = 1",
             "where IsUsed = -1 or Enabled = 0 or t.true = 1"},
        Case{"TodayAndNow", "set IsUsed = 0, InsDate = Date(), t = Now() where d < date( )",
             "set IsUsed = 0, InsDate = date('now','localtime'), t = "
             "datetime('now','localtime') where d < date('now','localtime')"},
        Case{"YearMonthDay", "where Year(x.riqi) = 2024 and Month(riqi) = 3 and Day(riqi) = 5",
             "where CAST(strftime('%Y', x.riqi) AS INTEGER) = 2024 and "
             "CAST(strftime('%m', riqi) AS INTEGER) = 3 and "
             "CAST(strftime('%d', riqi) AS INTEGER) = 5"},
        Case{"MonthNameAsText", "select cStr(Month(x.riqi)) + ' 月' AS sName from xf x",
             "select CAST(CAST(strftime('%m', x.riqi) AS INTEGER) AS TEXT) || ' 月' AS sName "
             "from xf x"},
        Case{"NestedIif", "select IIF(a >= 0, IIF(b Is NULL, 0, b), Abs(a) + c) as 金额 from t",
             "select CASE WHEN a >= 0 THEN CASE WHEN b Is NULL THEN 0 ELSE b END ELSE Abs(a) + c "
             "END as 金额 from t"},
        Case{"SqliteFunctionsStay", "select Max(a), Sum(b), Count(*), Avg(c), Min(d) from t",
             "select Max(a), Sum(b), Count(*), Avg(c), Min(d) from t"},
        Case{"SqliteFormsPassThrough",
             "select CAST(a AS TEXT) || b, coalesce(c, 0), length(d) from t limit 5",
             "select CAST(a AS TEXT) || b, coalesce(c, 0), length(d) from t limit 5"},
        Case{"ExistsComparedToFalse", "WHERE (Exists (Select * from u where u.id = t.id) = False)",
             "WHERE ((-Exists (Select * from u where u.id = t.id)) = 0)"},
        Case{"NotExistsUnchanged", "where not exists(select 1 from u)",
             "where not exists(select 1 from u)"},
        Case{"DeleteStar", "delete * from zhuangwu\r\nwhere unitbianhao=:u",
             "delete from zhuangwu\r\nwhere unitbianhao=:u"},
        Case{"DeleteQualifiedStar", "Delete xf.* From xf Where a = 1",
             "Delete From xf Where a = 1"},
        Case{"UpdateQualifiedTargets",
             "update  zhuangwu set zhuangwu.jieyujine=:j, quankuanjine=:q where zhuangwu.u=:u",
             "update  zhuangwu set jieyujine=:j, quankuanjine=:q where zhuangwu.u=:u"},
        Case{"TopWithoutOrderIsLimit", "select Top 3 * from spinfo where kucun > 0",
             "select * from spinfo where kucun > 0 LIMIT 3"},
        Case{"DistinctTopWithoutOrderIsLimit", "SELECT DISTINCT TOP 2 a FROM t;",
             "SELECT DISTINCT a FROM t LIMIT 2;"},
        Case{"TopWithOrderKeepsTies",
             "Select Top 1 jtjg from inout where cpbh = 'CP1' order by riqi DESC",
             "SELECT * FROM (SELECT jtjg, RANK() OVER (ORDER BY riqi DESC) AS __top_rank from "
             "inout where cpbh = 'CP1') WHERE __top_rank <= 1 ORDER BY __top_rank"},
        Case{"TopOrderedByAliasAndPosition",
             "select top 5 mingcheng as 名称, sum(q) as 数量 from t group by mingcheng "
             "order by 数量 desc, 1",
             "SELECT * FROM (SELECT mingcheng as 名称, sum(q) as 数量, RANK() OVER (ORDER BY "
             "sum(q) DESC, mingcheng) AS __top_rank from t group by mingcheng) WHERE __top_rank "
             "<= 5 ORDER BY __top_rank"},
        Case{"DerivedTableInBrackets",
             "SELECT x.a FROM t, [select a from u where d >= #2024-03-01#]. AS x WHERE t.a = x.a",
             "SELECT x.a FROM t, (select a from u where d >= '2024-03-01') AS x WHERE t.a = x.a"},
        Case{"ChineseNamesBareAndBracketed",
             "select [编号], 客户名称 as [名称] from khinfo where 编号 <> \"普通客户\"",
             "select [编号], 客户名称 as [名称] from khinfo where 编号 <> '普通客户'"},
        Case{"LineBreaksAndBlanksKept", "  select *\r\n  from xf\r\n  where a = True  ",
             "  select *\r\n  from xf\r\n  where a = -1  "}),
    [](const auto& info) { return std::string(info.param.name); });

// CREATE TABLE rewriting: counter and Identity become INTEGER PRIMARY KEY AUTOINCREMENT, and the
// named constraint keying that column is removed. Text types gain COLLATE NOCASE, type names are
// uppercased, Decimal(10, 2) loses its inner blank, and Money becomes CURRENCY. A Date() default
// is wrapped in parentheses, and True becomes -1. A composite key on ordinary columns is kept as
// written. ALTER TABLE ADD gains COLUMN, and the blanks around the statement are trimmed.
INSTANTIATE_TEST_SUITE_P(
    Tables, Translates,
    ::testing::Values(
        Case{"CounterKeyedByNamedConstraint",
             "CREATE TABLE chanpinpic ([编号] counter, [bianhao] varchar(50), [pic] "
             "varchar(200),  CONSTRAINT [idxPri] PRIMARY KEY ([编号]))",
             "CREATE TABLE chanpinpic ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [bianhao] "
             "VARCHAR(50) COLLATE NOCASE, [pic] VARCHAR(200) COLLATE NOCASE)"},
        Case{"IdentityAndMoney",
             "CREATE TABLE P( ID Identity(1,1) constraint pk_Idx Primary Key, M Money, "
             "D Decimal(10, 2), N varchar(100), C Currency, B Bit, T DateTime, F Double)",
             "CREATE TABLE P (ID INTEGER PRIMARY KEY AUTOINCREMENT, M CURRENCY, D DECIMAL(10,2), "
             "N VARCHAR(100) COLLATE NOCASE, C CURRENCY, B BIT, T DATETIME, F DOUBLE)"},
        Case{"CounterWithoutKey", "create table t (id counter, memo1 memo, t1 text, c char(4))",
             "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, memo1 TEXT COLLATE NOCASE, "
             "t1 TEXT COLLATE NOCASE, c CHAR(4) COLLATE NOCASE)"},
        Case{"Defaults",
             "CREATE TABLE PosCustomer( ID Integer, IsUsed Bit default 0, Ok Bit default True, "
             "InsDate Datetime default Date(), N varchar(9) default \"x\", K Integer default -1)",
             "CREATE TABLE PosCustomer (ID INTEGER, IsUsed BIT DEFAULT 0, Ok BIT DEFAULT -1, "
             "InsDate DATETIME DEFAULT (date('now','localtime')), N VARCHAR(9) COLLATE NOCASE "
             "DEFAULT 'x', K INTEGER DEFAULT -1)"},
        Case{"KeyOnOrdinaryColumnsKept",
             "CREATE TABLE k (a varchar(5), b Integer, CONSTRAINT pk PRIMARY KEY (a, b))",
             "CREATE TABLE k (a VARCHAR(5) COLLATE NOCASE, b INTEGER, CONSTRAINT pk PRIMARY KEY "
             "(a, b))"},
        Case{"OtherDdlPassesThrough", "CREATE INDEX xf_riqi ON xf (riqi)",
             "CREATE INDEX xf_riqi ON xf (riqi)"},
        Case{"AddTextColumn", " ALTER TABLE gongshizijin ADD zhanghaobianhao varchar(50) ",
             "ALTER TABLE gongshizijin ADD COLUMN zhanghaobianhao VARCHAR(50) COLLATE NOCASE"},
        Case{"AddNumberColumn", "ALTER TABLE xf ADD COLUMN posDiscount decimal(12,4)",
             "ALTER TABLE xf ADD COLUMN posDiscount DECIMAL(12,4)"}),
    [](const auto& info) { return std::string(info.param.name); });

// ALTER COLUMN does not yield a statement: the result carries the table, the column and a
// translated column definition, and running it is left to the database layer.
TEST(AccessSql, AlterColumnHandsTheNewDefinitionToTheDatabase) {
    const Translation t = translate("ALTER TABLE xf ALTER COLUMN posDiscount Double default 0");
    EXPECT_EQ(t.kind, Translation::Kind::AlterColumn);
    EXPECT_EQ(t.table, "xf");
    EXPECT_EQ(t.column, "posDiscount");
    EXPECT_EQ(t.columnDefinition, "posDiscount DOUBLE DEFAULT 0");

    // The surrounding blanks are ignored, and brackets are stripped from the table and column
    // names but kept in the definition, which still gains COLLATE NOCASE for a varchar.
    const Translation text = translate(" ALTER TABLE [spinfo] ALTER COLUMN [规格] varchar(80) ");
    EXPECT_EQ(text.table, "spinfo");
    EXPECT_EQ(text.column, "规格");
    EXPECT_EQ(text.columnDefinition, "[规格] VARCHAR(80) COLLATE NOCASE");
}

// Each case must make translate throw SqlError, and the message must contain the named fragment.
// For bad dates and unterminated texts, that fragment is the offending input itself.
struct Refusal {
    const char* name;
    const char* access;
    const char* named;  // part of the message
};

std::ostream& operator<<(std::ostream& os, const Refusal& r) {
    return os << r.name;
}

class Refuses : public ::testing::TestWithParam<Refusal> {};

// A successful translation reaches FAIL. Any exception other than SqlError escapes the catch, and
// gtest reports it as a failure too.
TEST_P(Refuses, NamingTheConstruct) {
    const Refusal& r = GetParam();
    try {
        translate(QString::fromUtf8(r.access));
        FAIL() << "translated without error";
    } catch (const SqlError& e) {
        // On a mismatch the whole message is printed, so a refusal that names the wrong construct
        // is easy to see.
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(r.named))) << e.message().toStdString();
    }
}

// Refused forms include functions with no mapping here (Format, Left, Nz, Round), dates that
// cannot exist such as month 13 or February 30, TOP with PERCENT, a parameter count, UNION or an
// ordered subquery, IIF with two arguments, updates through joins or of another table, SELECT
// INTO, DISTINCTROW, unknown column types, and a counter that is not the table's key or is added
// later.
INSTANTIATE_TEST_SUITE_P(
    Constructs, Refuses,
    ::testing::Values(
        Refusal{"TopPercent", "select top 10 percent * from t order by a", "TOP ... PERCENT"},
        Refusal{"TopOfAParameter", "select top :n * from t", "TOP"},
        Refusal{"Format", "select Format(riqi, 'yyyy-mm') from xf", "Format"},
        Refusal{"Left", "select Left(a, 2) from t", "Left"},
        Refusal{"Nz", "select Nz(a, 0) from t", "Nz"},
        Refusal{"RoundsHalvesToEven", "select Round(a, 2) from t", "Round"},
        Refusal{"MonthOutOfRange", "where riqi = #13-05-2024#", "#13-05-2024#"},
        Refusal{"NoSuchDay", "where riqi = #2024-02-30#", "#2024-02-30#"},
        Refusal{"NotADate", "where riqi = #yesterday#", "#yesterday#"},
        Refusal{"UnterminatedDate", "where riqi = #03-05-2024", "#03-05-2024"},
        Refusal{"Ampersand", "select a & b from t", "&"},
        Refusal{"UnterminatedText", "where a = 'abc", "'abc"},
        Refusal{"UnbalancedParenthesis", "select (a from t", "括号"},
        Refusal{"DateArithmetic", "where riqi > Date() - 7", "日期加减"},
        Refusal{"MinusInATextChain", "select 'a' + b - 1 from t", "减号"},
        Refusal{"TopWithUnion", "select top 5 a from t union select b from u", "UNION"},
        Refusal{"OrderedTopInASubquery",
                "select a from t where b in (select top 2 c from u order by c)", "TOP"},
        Refusal{"IifArguments", "select IIF(a, b) from t", "IIF"},
        Refusal{"UpdateWithJoin", "update a inner join b on a.x = b.x set a.y = 1", "UPDATE"},
        Refusal{"UpdateOfAnotherTable", "update a set b.y = 1", "b"},
        Refusal{"MakeTableQuery", "select a into t2 from t", "INTO"},
        Refusal{"Distinctrow", "SELECT DISTINCTROW a FROM t", "DISTINCTROW"},
        Refusal{"UnknownColumnType", "CREATE TABLE t (a OLEObject)", "OLEObject"},
        Refusal{"CounterBesideAnotherKey",
                "CREATE TABLE t (id counter, b Integer, CONSTRAINT pk PRIMARY KEY (b))",
                "自动编号"},
        Refusal{"AddedCounter", "ALTER TABLE t ADD id counter", "自动编号"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reference taken first must stay valid and unchanged after 2000 further insertions, so the
// cache must keep stored translations at fixed addresses. The size works out to 1 + 2000 distinct
// texts = 2001.
TEST(TranslationCache, KeepsEachTextAndItsReferenceWhileOthersAreAdded) {
    TranslationCache cache;
    const Translation& first = cache.get("delete * from xf");
    for (int i = 0; i < 2000; ++i) cache.get(QStringLiteral("select %1 from t").arg(i));
    EXPECT_EQ(first.sql, "delete from xf");
    // The same address shows that a repeated text is found in the cache rather than translated and
    // stored again.
    EXPECT_EQ(&cache.get("delete * from xf"), &first);
    EXPECT_EQ(cache.size(), 2001);
}

// A text that fails to translate throws straight through get and adds no entry, so the size stays
// 0.
TEST(TranslationCache, KeepsNothingForAnUntranslatableText) {
    TranslationCache cache;
    EXPECT_THROW(cache.get("select Format(a) from t"), SqlError);
    EXPECT_EQ(cache.size(), 0);
}

}  // namespace
