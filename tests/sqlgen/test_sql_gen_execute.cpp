// Tests of SqlGen writing edited rows to a real database.
#include <gtest/gtest.h>

#include "data/database.h"
#include "data/sql_gen.h"
#include "support/test_db.h"

namespace {

using data::Money;
using data::RowSet;

class SqlGenExecute : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        gen.setTableName("inout");
        // Without a custom field list, execute reads the columns from the inout table through db.
        gen.setKeyField("ID");  // columns come from the table itself
    }
    data::ResultSet lines() {
        return db.query("select ID, cpbh, shuliang, jtjg, beizhu from inout order by ID");
    }
    data::SqlGen gen;
};

TEST_F(SqlGenExecute, InsertUpdateDeleteReachTheTableWithQuotesStoredExactly) {
    // screenOnly is not a column of inout, yet the inserts succeed, so fields without a matching
    // column are skipped.
    RowSet rows({"liushuihao", "cpbh", "shuliang", "jtjg", "riqi", "leibei", "screenOnly"});
    rows.insertRow({"GSJH240305000001", "CP'001", qint64(5),
                    QVariant::fromValue(Money::fromUnits(35000)), QDate(2024, 3, 5), "进货", "x"});
    rows.insertRow({"GSJH240305000001", "CP000002", qint64(1),
                    QVariant::fromValue(Money::fromYuan(2)), QDate(2024, 3, 5), "进货", "y"});
    gen.execute(db, rows);

    data::ResultSet saved = lines();
    ASSERT_EQ(saved.rowCount(), 2);
    EXPECT_EQ(saved.text(0, u"cpbh"), "CP'001");
    EXPECT_EQ(saved.money(0, u"jtjg"), Money::fromUnits(35000));
    EXPECT_EQ(saved.integer(1, u"shuliang"), 1);
    // beizhu is not among the RowSet's fields, so the insert leaves it null.
    EXPECT_TRUE(saved.isNull(0, u"beizhu"));

    // Load them as a screen would, edit one, remove the other.
    RowSet loaded = RowSet::fromResultSet(saved);
    // The quotes, semicolons and comment marker are stored exactly as typed, because the value is
    // passed as a bound parameter.
    loaded.setValue(0, "beizhu", "O'Brien's \"pen\"; drop table inout; --");
    loaded.setValue(0, "shuliang", qint64(6));
    loaded.removeRow(1);
    gen.execute(db, loaded);
    // acceptChanges follows the successful execute so that the RowSet's originals match what was
    // written.
    loaded.acceptChanges();

    saved = lines();
    ASSERT_EQ(saved.rowCount(), 1);
    EXPECT_EQ(saved.text(0, u"beizhu"), "O'Brien's \"pen\"; drop table inout; --");
    EXPECT_EQ(saved.integer(0, u"shuliang"), 6);
    EXPECT_EQ(saved.text(0, u"cpbh"), "CP'001");
    // The QDate is read back as the text 2024-03-05.
    EXPECT_EQ(db.scalar("select riqi from inout").toString(), "2024-03-05");
}

TEST_F(SqlGenExecute, FailingStatementLeavesNothingWritten) {
    db.exec("insert into inout (cpbh, shuliang) values (:c, :q)", {{"c", "CP000001"}, {"q", 1}});
    RowSet rows = RowSet::fromResultSet(lines());
    rows.removeRow(0);
    // Its beizhu is null, so this insert leaves out the bad column and could run on its own.
    rows.insertRow({QVariant(), "CP000002", qint64(2), QVariant(), QVariant()});
    // The non-null beizhu maps to no_such_column, so this third statement fails.
    rows.insertRow({QVariant(), "CP000003", qint64(3), QVariant(), "bad"});
    gen.setUseCustomAffFieldList(true);
    gen.setAffFieldList({"ID", "cpbh", "shuliang", "beizhu=no_such_column"});

    EXPECT_THROW(gen.execute(db, rows), data::SqlError);
    const data::ResultSet after = lines();
    // One row holding CP000001 means the delete and the first insert were undone along with the
    // failing insert.
    ASSERT_EQ(after.rowCount(), 1);
    EXPECT_EQ(after.text(0, u"cpbh"), "CP000001");
}

}  // namespace
