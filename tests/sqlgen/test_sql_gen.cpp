// Tests of RowSet bookkeeping and of the statements SqlGen makes of the edits.
#include <gtest/gtest.h>

#include "data/sql_error.h"
#include "data/sql_gen.h"

namespace {

using data::Money;
using data::RowSet;
using data::SqlGen;

// Two purchase lines as loaded from inout, and a generator over a custom field list.
class SqlGenTest : public ::testing::Test {
  protected:
    // Row 0 holds ID 1, shuliang 5, jtjg 2 yuan and a null beizhu; row 1 holds ID 2 and a beizhu
    // text, so the tests can edit both a null note and a non-null one.
    void SetUp() override {
        // The field order fixes the indexes: ID is 0, cpbh 1, shuliang 2, jtjg 3 and beizhu 4,
        // which originalValue(0, 2) below relies on.
        rows = RowSet({"ID", "cpbh", "shuliang", "jtjg", "beizhu"});
        rows.appendLoaded({qint64(1), "CP000001", qint64(5),
                           QVariant::fromValue(Money::fromYuan(2)), QVariant()});
        rows.appendLoaded(
            {qint64(2), "CP000002", qint64(1), QVariant::fromValue(Money::fromYuan(3)), "旧备注"});
        gen.setTableName("inout");
        gen.setKeyField("ID");
        // With the custom list on, generate works without a database; the error cases show that
        // with it off, generate raises the connection message instead.
        gen.setUseCustomAffFieldList(true);
        gen.setAffFieldList({"ID", "cpbh", "shuliang", "jtjg", "beizhu"});
    }

    // Keeps the parameters in their bound order, so a comparison checks their numbering as well as
    // their names.
    static QStringList paramNames(const data::BoundStatement& st) {
        QStringList names;
        for (const data::Param& p : st.params) names << p.name;
        return names;
    }
    // Takes the first parameter of that name; a missing one is reported as a non-fatal failure and
    // yields a null QVariant, so the caller's comparison fails as well.
    static QVariant param(const data::BoundStatement& st, const QString& name) {
        for (const data::Param& p : st.params)
            if (p.name == name) return p.value;
        ADD_FAILURE() << "no parameter " << name.toStdString();
        return {};
    }

    RowSet rows;
    SqlGen gen;
};

TEST_F(SqlGenTest, UpdateSetsOnlyChangedColumnsAndFindsRowByKey) {
    // Setting jtjg to the same amount leaves it out of SET, while shuliang and beizhu each get a
    // numbered placeholder.
    rows.setValue(0, "shuliang", qint64(7));
    rows.setValue(0, "beizhu", "O'Brien");
    rows.setValue(0, "jtjg", QVariant::fromValue(Money::fromYuan(2)));  // same value again
    EXPECT_EQ(rows.state(0), RowSet::State::Modified);
    // Index 2 is shuliang: its original stays 5 after the edit to 7, and the UPDATE is decided by
    // comparing against it.
    EXPECT_EQ(rows.originalValue(0, 2), qint64(5));

    const auto sts = gen.generate(rows);
    ASSERT_EQ(sts.size(), 1u);
    // The quote in O'Brien reaches only the parameter value, never the statement text.
    EXPECT_EQ(sts[0].sql,
              "UPDATE [inout] SET\r\n    [shuliang] = :p1, \r\n    [beizhu] = :p2\r\n"
              "WHERE \r\n    [ID]=:k ");
    EXPECT_EQ(paramNames(sts[0]), QStringList({"p1", "p2", "k"}));
    EXPECT_EQ(param(sts[0], "p1"), qint64(7));
    EXPECT_EQ(param(sts[0], "p2"), "O'Brien");
    // The key parameter is named k, not numbered, and carries the row's loaded ID 1.
    EXPECT_EQ(param(sts[0], "k"), qint64(1));
}

TEST_F(SqlGenTest, RowsWithNothingToWriteGiveNoStatement) {
    rows.setValue(1, "shuliang", qint64(9));
    // Worked case: 1 → 9 → 1 ends equal to the original, so the state is Modified but no column
    // differs and no UPDATE is made.
    rows.setValue(1, "shuliang", qint64(1));  // back to the loaded value: still Modified
    rows.setValue(0, "beizhu", QVariant());   // null stays null
    EXPECT_EQ(rows.state(1), RowSet::State::Modified);
    // insertRow takes fewer values than there are fields and returns the new row's index.
    const int added = rows.insertRow({QVariant(), "CP000009"});
    // A row inserted and removed before any save is dropped without entering deletedRows.
    rows.removeRow(added);  // never saved, so nothing to delete either
    EXPECT_TRUE(rows.deletedRows().empty());
    EXPECT_TRUE(gen.generate(rows).empty());
}

TEST_F(SqlGenTest, InsertWritesOnlyNonNullFields) {
    // ID and jtjg are null, so the column list holds only the three non-null fields, in field-list
    // order, numbered p1 to p3.
    rows.insertRow({QVariant(), "CP000003", qint64(4), QVariant(), "含'引号"});
    const auto sts = gen.generate(rows);
    ASSERT_EQ(sts.size(), 1u);
    EXPECT_EQ(sts[0].sql,
              "INSERT INTO [inout] \r\n     ([cpbh], [shuliang], [beizhu]) \r\nVALUES \r\n"
              "     (:p1, :p2, :p3) ");
    EXPECT_EQ(param(sts[0], "p1"), "CP000003");
    EXPECT_EQ(param(sts[0], "p2"), qint64(4));
    EXPECT_EQ(param(sts[0], "p3"), "含'引号");
}

TEST_F(SqlGenTest, DeleteAndUpdateUseTheKeyBeforeEditing) {
    // Row 0's key moves from 1 to 99, yet the UPDATE below finds the row by 1 and does not write
    // ID.
    rows.setValue(0, "ID", qint64(99));
    rows.setValue(0, "cpbh", "CP000010");
    // Row 1's key is edited to 98 before removal, and the DELETE still uses the loaded 2.
    rows.setValue(1, "ID", qint64(98));
    rows.removeRow(1);
    ASSERT_EQ(rows.deletedRows().size(), 1u);

    const auto sts = gen.generate(rows);
    // The update comes first and the delete last.
    ASSERT_EQ(sts.size(), 2u);
    EXPECT_FALSE(sts[0].sql.contains("[ID] ="));  // the key itself is never set
    EXPECT_EQ(param(sts[0], "k"), qint64(1));
    EXPECT_EQ(sts[1].sql, "DELETE FROM [inout] WHERE [ID] = :k ");
    EXPECT_EQ(paramNames(sts[1]), QStringList({"k"}));
    EXPECT_EQ(param(sts[1], "k"), qint64(2));
}

TEST_F(SqlGenTest, StatementsFollowRowOrderThenDeletesAndObeyGenTypes) {
    // Removing row 0 shifts ID 2 to index 0, which is why the next edit targets row 0.
    rows.removeRow(0);                         // delete of ID 1
    rows.setValue(0, "shuliang", qint64(2));   // update of ID 2
    rows.insertRow({QVariant(), "CP000004"});  // insert

    auto kinds = [&] {
        QStringList k;
        // section(u' ', 0, 0) keeps the first word of each statement, which is its kind.
        for (const auto& st : gen.generate(rows)) k << st.sql.section(u' ', 0, 0);
        return k;
    };
    EXPECT_EQ(kinds(), QStringList({"UPDATE", "INSERT", "DELETE"}));
    // The gen types act as a bit mask: only the flagged kinds are produced, and they keep the same
    // relative order.
    gen.setGenSqlTypes(SqlGen::Delete);
    EXPECT_EQ(kinds(), QStringList({"DELETE"}));
    gen.setGenSqlTypes(SqlGen::Insert | SqlGen::Update);
    EXPECT_EQ(kinds(), QStringList({"UPDATE", "INSERT"}));

    // After acceptChanges the delete is forgotten, the inserted row counts as saved, and the
    // current values become the originals.
    rows.acceptChanges();
    gen.setGenSqlTypes(SqlGen::Insert | SqlGen::Update | SqlGen::Delete);
    EXPECT_TRUE(gen.generate(rows).empty());
    EXPECT_FALSE(rows.hasChanges());
    // Row 1 is the row inserted above; it now produces an UPDATE with only cpbh in SET, not an
    // INSERT.
    rows.setValue(1, "cpbh", "CP000005");  // compared with the values saved, not first loaded
    const auto sts = gen.generate(rows);
    ASSERT_EQ(sts.size(), 1u);
    EXPECT_TRUE(sts[0].sql.contains("[cpbh] = :p1"));
    EXPECT_EQ(paramNames(sts[0]), QStringList({"p1", "k"}));
}

TEST_F(SqlGenTest, FieldListMapsRowSetFieldsToTableColumns) {
    RowSet lines({"lineId", "code", "qty", "screenOnly"});
    lines.appendLoaded({qint64(7), "CP000001", qint64(1), "x"});
    lines.setValue(0, "qty", qint64(3));
    lines.setValue(0, "screenOnly", "y");
    lines.insertRow({QVariant(), "CP000002", qint64(2), "z"});
    // Row 0 was edited before removal, yet it yields only a DELETE, keyed by its lineId 7 mapped
    // to ID.
    lines.removeRow(0);
    // Each entry maps a RowSet field to a column as field=column, with spaces on either side
    // trimmed; the empty entry and missing, which the RowSet lacks, give nothing, and screenOnly,
    // absent from the list, is never written.
    gen.setAffFieldList({"lineId=ID", " code = cpbh", "", "qty=shuliang", "missing=beizhu"});

    const auto sts = gen.generate(lines);
    ASSERT_EQ(sts.size(), 2u);
    // The new row's null lineId is left out, and code and qty land in cpbh and shuliang.
    EXPECT_EQ(sts[0].sql,
              "INSERT INTO [inout] \r\n     ([cpbh], [shuliang]) \r\nVALUES \r\n     (:p1, :p2) ");
    EXPECT_EQ(param(sts[0], "p2"), qint64(2));
    EXPECT_EQ(sts[1].sql, "DELETE FROM [inout] WHERE [ID] = :k ");
    EXPECT_EQ(param(sts[1], "k"), qint64(7));
}

// One failing configuration and the exact message its SqlError must carry.
struct ErrorCase {
    const char* table;
    const char* key;
    bool customList;
    const char* message;
};

class SqlGenErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SqlGenErrors, RaiseTheirMessages) {
    const ErrorCase& c = GetParam();
    RowSet rows({"ID"});
    rows.appendLoaded({qint64(1)});
    rows.removeRow(0);  // a delete, which needs the key
    SqlGen gen;
    gen.setTableName(c.table);
    gen.setKeyField(c.key);
    gen.setUseCustomAffFieldList(c.customList);
    gen.setAffFieldList({"ID"});
    // Reaching FAIL means generate returned normally.
    try {
        gen.generate(rows);
        FAIL() << "no error";
    } catch (const data::SqlError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
    }
}

// The first two cases share one message for an empty table name or an empty key; the third turns
// the custom list off; the fourth names a key that the RowSet's single ID field does not contain.
INSTANTIATE_TEST_SUITE_P(
    Messages, SqlGenErrors,
    ::testing::Values(ErrorCase{"", "ID", true, "没有设置TableName 或者KeyField!"},
                      ErrorCase{"inout", "", true, "没有设置TableName 或者KeyField!"},
                      ErrorCase{"inout", "ID", false, "SQLGen Require a ADOConnection Object!"},
                      ErrorCase{"inout", "liushuihao", true, "数据集中没有关键字段: liushuihao"}));

}  // namespace
