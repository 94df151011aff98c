// Names and prefixes spliced into statement text: quoted as names, matched literally.
#include <gtest/gtest.h>

#include "data/codes.h"
#include "data/sql_gen.h"
#include "support/test_db.h"

using testsupport::DbTest;

namespace {

// One parameter row: name labels the test instance, prefix is handed to NextCode, and next is the
// code it must return.
struct PrefixCase {
    const char* name;
    const char* prefix;
    const char* next;
};

// gtest prints a parameter with this operator, so failure messages show the case label rather than
// the raw prefix bytes.
std::ostream& operator<<(std::ostream& os, const PrefixCase& c) {
    return os << c.name;
}

class NextCodePrefix : public DbTest, public ::testing::WithParamInterface<PrefixCase> {};

}  // namespace

// The prefix is text to match, not a pattern: % and _ in it stand for themselves.
TEST_P(NextCodePrefix, MatchesThePrefixLiterally) {
    // Worked cases against these seeds: with "K_" only K_000002 begins with the literal text, so
    // the answer is K_000003. A wildcard reading of _ would also take in KH000005. No seed begins
    // with "%" or "_", so those prefixes start at 000001. "A\\" (A followed by a backslash)
    // matches A\000004 and gives A\000005.
    for (const char* code : {"KH000005", "K_000002", "AB000009", "A\\000004"})
        db.exec("insert into khinfo (编号) values (:c)", {{"c", QString::fromLatin1(code)}});
    // Arguments run column, table, prefix; the prefix goes through fromUtf8 so the backslash and
    // symbols arrive unchanged.
    EXPECT_EQ(data::NextCode(db, "编号", "khinfo", QString::fromUtf8(GetParam().prefix)),
              QString::fromUtf8(GetParam().next));
}

// The naming lambda turns each PrefixCase::name into the instance name, for example
// Prefixes/NextCodePrefix.MatchesThePrefixLiterally/Underscore.
INSTANTIATE_TEST_SUITE_P(Prefixes, NextCodePrefix,
                         ::testing::Values(PrefixCase{"Percent", "%", "%000001"},
                                           PrefixCase{"Underscore", "K_", "K_000003"},
                                           PrefixCase{"UnderscoreAlone", "_", "_000001"},
                                           PrefixCase{"Backslash", "A\\", "A\\000005"},
                                           PrefixCase{"Plain", "KH", "KH000006"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbTest, NextCodeQuotesItsNames) {
    // The table and column names hold ] and `, the characters that end a bracket-quoted or
    // backtick-quoted name. execNative creates them with double quotes, as SQLite reads them
    // directly.
    db.execNative(R"(CREATE TABLE "a]b" ("c]d" TEXT, "e`f" TEXT))");
    db.execNative(R"(INSERT INTO "a]b" VALUES ('X000003', 'Y000007'))");
    // Each column is read under its own prefix: X000003 becomes X000004, and Y000007 in the other
    // column becomes Y000008.
    EXPECT_EQ(data::NextCode(db, "c]d", "a]b", "X"), "X000004");
    EXPECT_EQ(data::NextCode(db, "e`f", "a]b", "Y"), "Y000008");
    // A name that tries to be statement text is only a name that does not exist.
    EXPECT_THROW(data::NextCode(db, "编号 from khinfo; --", "khinfo", "KH"), data::SqlError);
    // A table argument carrying a where clause is rejected with SqlError instead of widening the
    // query.
    EXPECT_THROW(data::NextDocNo(db, "luishuihao", "xf where 1=1 --", "SF"), data::SqlError);
    // khinfo is still there, so nothing after the ; or -- in those names ran as a statement.
    EXPECT_TRUE(db.hasTable("khinfo"));
}

TEST_F(DbTest, SqlGenQuotesItsTableName) {
    // ID is left null in the row, so only cpbh carries data; ID is named below as the key field.
    data::RowSet rows({"ID", "cpbh"});
    rows.insertRow({QVariant(), "CP000001"});
    data::SqlGen gen;
    gen.setKeyField("ID");
    // The custom field list limits the generated INSERT to cpbh alone.
    gen.setUseCustomAffFieldList(true);
    gen.setAffFieldList({"cpbh"});
    gen.setGenSqlTypes(data::SqlGen::Insert);

    gen.setTableName("inout (cpbh) values ('x'); delete from xf; --");
    // This xf row is the target of the delete hidden in the table name; the count check below
    // shows whether it ran.
    db.exec("insert into xf (luishuihao) values ('SF1')");
    EXPECT_THROW(gen.execute(db, rows), data::SqlError);
    // Still one row: the whole name was taken as one table name that does not exist, so the delete
    // never ran.
    EXPECT_EQ(db.scalar("select count(*) from xf").toInt(), 1);

    gen.setTableName("in]out");
    // A ] inside the name would end bracket quoting early; generate, given the database, throws
    // instead of producing broken text.
    EXPECT_THROW(gen.generate(rows, &db), data::SqlError);

    gen.setTableName("inout");
    // Exactly 19 characters: "INSERT INTO " (12) plus "[inout]" (7), so this checks the bracket
    // quoting of a plain name.
    EXPECT_EQ(gen.generate(rows, &db).front().sql.left(19), "INSERT INTO [inout]");
    gen.execute(db, rows);
    EXPECT_EQ(db.scalar("select cpbh from inout").toString(), "CP000001");
}
