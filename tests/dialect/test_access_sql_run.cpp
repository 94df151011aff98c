// Translated Access statements run on SQLite: TOP N ties, texts, dates and the upgrade's tables.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include "data/database.h"

namespace {

// Each test gets its own temporary directory and database, seeded with six rows whose qty values
// are 10, 9, three 8s and 5. That spread is what the TOP tie cases rely on.
class AccessSqlRun : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.open(dir.filePath("run.db"), true);
        // execNative takes SQLite text as is, so the seed is written in SQLite syntax. Because
        // name uses COLLATE NOCASE, later comparisons such as name = "A" still match 'a'.
        db.execNative(
            "CREATE TABLE s (name TEXT COLLATE NOCASE, qty INTEGER, riqi DATETIME);"
            "INSERT INTO s VALUES ('a', 10, '2024-03-05'), ('b', 9, '2024-03-06'),"
            " ('c', 8, '2024-04-01'), ('d', 8, '2024-04-02'), ('e', 8, '2024-04-03'),"
            " ('f', 5, '2024-05-01');");
    }

    // Collects column c of every row as text, in row order, so whole results can be compared as
    // lists.
    QStringList column(const data::ResultSet& rs, int c = 0) {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, c);
        return out;
    }

    QTemporaryDir dir;
    data::Database db;
};

// Ranking by qty desc gives a rank 1, b rank 2, and c, d, e all rank 3. "top 3" therefore returns
// five rows, while "top 2" returns exactly a and b.
TEST_F(AccessSqlRun, TopKeepsEveryRowTiedAtTheLastPlace) {
    const data::ResultSet three = db.query("select top 3 name, qty from s order by qty desc");
    // Only the requested names are expected, so the __top_rank helper column added by the
    // translation must not reach the caller.
    EXPECT_EQ(three.columnNames(), QStringList({"name", "qty"}));
    ASSERT_EQ(three.rowCount(), 5);
    EXPECT_EQ(column(three).mid(0, 2), QStringList({"a", "b"}));
    QStringList tied = column(three).mid(2);  // rows of one rank come in any order
    tied.sort();
    EXPECT_EQ(tied, QStringList({"c", "d", "e"}));

    EXPECT_EQ(column(db.query("select top 2 name from s order by qty desc")),
              QStringList({"a", "b"}));
    // Without ORDER BY this becomes LIMIT 2, which cuts off at exactly two rows.
    EXPECT_EQ(db.query("select top 2 * from s").rowCount(), 2);
}

TEST_F(AccessSqlRun, TopOfGroupsOrderedByAnAliasOrAPosition) {
    // The added rows give sums of a 10+1=11, f 5+6=11 and b 9, so top 1 ties a and f at rank 1.
    db.execNative("INSERT INTO s VALUES ('a', 1, '2024-06-01'), ('f', 6, '2024-06-02')");
    // Sums: a 11, f 11, b 9, then 8s; the top one is a tie of two groups.
    const char* byAlias =
        "select top 1 name as 名称, sum(qty) as 数量 from s group by name order by 数量 desc";
    const char* byPosition =
        "select top 1 name as 名称, sum(qty) as 数量 from s group by name order by 2 desc";
    // Ordering by the alias 数量 and by position 2 must both resolve to sum(qty) and return the same
    // tie.
    for (const char* sql : {byAlias, byPosition}) {
        QStringList names = column(db.query(sql));
        names.sort();
        EXPECT_EQ(names, QStringList({"a", "f"})) << sql;
    }
}

// The duplicate ('a', 10) row must collapse under DISTINCT before the top 2 are counted, leaving a
// and b rather than a twice.
TEST_F(AccessSqlRun, DistinctTopCountsDistinctRows) {
    db.execNative("INSERT INTO s VALUES ('a', 10, '2024-03-05')");
    const data::ResultSet rs =
        db.query("select distinct top 2 name, qty from s order by qty desc, name");
    EXPECT_EQ(column(rs), QStringList({"a", "b"}));
}

TEST_F(AccessSqlRun, TextsJoinAndDatesCompareAsTheyDidInAccess) {
    // For row a, dated 2024-03-05, Month gives the integer 3 with no leading zero, cStr turns it
    // into '3', and joining with ' 月' gives "3 月". "A" finds the row only because of NOCASE.
    EXPECT_EQ(db.scalar("select cStr(Month(riqi)) + ' 月' from s where name = \"A\"").toString(),
              "3 月");
    EXPECT_EQ(column(db.query("select name from s where name like \"%\"+(:x)+\"%\"", {{"x", "C"}})),
              QStringList({"c"}));
    // The dates read month first, giving March 6 to April 2 inclusive, which picks b (03-06), c
    // (04-01) and d (04-02).
    EXPECT_EQ(column(db.query("select name from s where riqi between #03-06-2024# and "
                              "#4/2/2024# and Year(riqi) = 2024 order by name")),
              QStringList({"b", "c", "d"}));
    // For b, qty is 9, so qty > 9 is false and the else branch 'small' is returned.
    EXPECT_EQ(db.scalar("select IIF(qty > 9, 'big', 'small') from s where name = 'b'").toString(),
              "small");
}

// exec translates the Access text, while execNative does not. Omitted columns take their defaults:
// IsUsed 0 matches False, and InsDate gets the local date in the same yyyy-MM-dd form QDate
// prints.
TEST_F(AccessSqlRun, UpgradeTablesNumberRowsAndKeepDefaults) {
    db.exec(
        "  CREATE TABLE PosCustomer(          ID Integer,          Name   varchar(20),"
        "          IsUsed  Bit default 0,           InsDate Datetime default Date())  ");
    db.exec(" Insert into posCustomer (ID, Name)  Values (1, '第1组') ");
    EXPECT_EQ(db.scalar("select InsDate from PosCustomer where Name = '第1组' and IsUsed = False")
                  .toString(),
              QDate::currentDate().toString("yyyy-MM-dd"));

    // The Identity key becomes AUTOINCREMENT, so the IDs run 1 and 2, row 2 is deleted, and the
    // next insert receives 3.
    db.exec(
        "  CREATE TABLE PosDiscountSetting(  ID Identity(1,1) constraint pk_Idx Primary Key,"
        "  MinMoney Money,  Notes varchar(100)) ");
    db.exec("insert into PosDiscountSetting (MinMoney, Notes) values (10, 'ABC')");
    db.exec("insert into PosDiscountSetting (MinMoney, Notes) values (20, 'x')");
    db.exec("delete * from PosDiscountSetting where MinMoney = 20");
    db.exec("insert into PosDiscountSetting (MinMoney, Notes) values (30, 'y')");
    // A deleted row's number is not handed out again, and texts compare without case.
    EXPECT_EQ(db.scalar("select ID from PosDiscountSetting where MinMoney = 30").toInt(), 3);
    EXPECT_EQ(db.scalar("select ID from PosDiscountSetting where Notes = 'abc'").toInt(), 1);
}

// Promise gets IDs 1 and 2, and user 3 already holds ID 1. Exists = False becomes (-Exists) = 0,
// so only ID 2 is inserted the first time and nothing the second.
TEST_F(AccessSqlRun, ExistsComparedWithFalseAddsOnlyMissingRows) {
    db.exec(
        "CREATE TABLE Promise([ID] counter, PromiseName varchar(50), "
        "CONSTRAINT [idxPri] PRIMARY KEY ([ID]))");
    db.exec(
        "CREATE TABLE UserPromis([ID] counter, [UserID] Integer, [PromiseID] Integer, "
        "[Enabled] Bit, CONSTRAINT [idxPri] PRIMARY KEY ([ID]))");
    db.exec("insert into Promise (PromiseName) values ('x')");
    db.exec("insert into Promise (PromiseName) values ('y')");
    db.exec("INSERT INTO UserPromis (UserID, PromiseID, Enabled)  Values (3, 1, -1) ");
    const char* fill =
        " INSERT INTO UserPromis(UserID, PromiseID, Enabled)   Select 3, ID, False From Promise"
        "  WHERE (Exists (Select * from UserPromis where UserPromis.PromiseID = Promise.ID and"
        " UserID = 3 ) = False) ";
    // exec returns the number of rows changed, which is what makes the second run's 0 prove that
    // nothing was duplicated.
    EXPECT_EQ(db.exec(fill), 1);
    EXPECT_EQ(db.exec(fill), 0);
    // Only the first row was stored as -1; the filled row carries False, which is 0, so one row
    // matches True.
    EXPECT_EQ(db.scalar("select count(*) from UserPromis where Enabled = True").toInt(), 1);
}

}  // namespace
