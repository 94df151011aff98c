// The upgrade on a database of the older shape, on a current one, and when a step fails.
#include <gtest/gtest.h>

#include "data/maintenance/upgrade.h"
#include "data/schema.h"
#include "old_shape.h"
#include "support/test_db.h"

namespace {

class UpgradeTest : public testsupport::DbTest {
  protected:
    void makeOldShape() { testsupport::makeOldShape(db); }

    // Runs the upgrade with a callback that appends each statement it reports, in order, and
    // returns them.
    QStringList runUpgrade() {
        QStringList log;
        data::TDBUPdate(db, [&](const QString& s) { log << s; }).run();
        return log;
    }

    // Everything a statement can see: tables with their columns and rows, indexes, the version.
    QString dump() {
        QString out;
        const data::ResultSet schema = db.queryNative(
            "SELECT type, name, sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%' ORDER BY "
            "name");
        // Entries that are not tables, such as indexes, add their CREATE text. Tables add their
        // name, each column's name, type, not-null flag, default and key position, and every row
        // value. The user_version is appended last, so equal dumps mean an unchanged file.
        for (int r = 0; r < schema.rowCount(); ++r) {
            const QString name = schema.text(r, 1);
            if (schema.text(r, 0) != u"table") {
                out += schema.text(r, 2) + u'\n';
                continue;
            }
            const data::ResultSet columns = db.queryNative(
                "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(:t)",
                {{"t", name}});
            out += name + u':';
            for (int c = 0; c < columns.rowCount(); ++c)
                for (int f = 0; f < columns.columnCount(); ++f) out += columns.text(c, f) + u' ';
            const data::ResultSet rows =
                db.queryNative(QStringLiteral("SELECT * FROM \"%1\"").arg(name));
            for (int i = 0; i < rows.rowCount(); ++i)
                for (int c = 0; c < rows.columnCount(); ++c) out += rows.text(i, c) + u'|';
            out += u'\n';
        }
        return out + db.queryNative("PRAGMA user_version").text(0, 0);
    }
};

TEST_F(UpgradeTest, OldShape_GainsEveryTableColumnAndIndexOfANewDatabase) {
    makeOldShape();
    const QStringList log = runUpgrade();
    // Log entries are compared as they are passed, including the leading and trailing spaces of
    // this one.
    EXPECT_TRUE(log.contains(" ALTER TABLE xf ADD weixiufei Integer "))
        << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains("update spinfo set top2 = 1000000 where top2 is null"));

    // A new database built by createSchema is the reference. Every one of its tables and columns
    // must exist after the upgrade, and so must every index with its own SQL text, which leaves
    // out automatic indexes.
    data::Database fresh;
    fresh.open(pathIn("fresh.db"), true);
    data::createSchema(fresh);
    for (const QString& table : fresh.tables()) {
        ASSERT_TRUE(db.hasTable(table)) << table.toStdString();
        for (const QString& column : fresh.columns(table))
            EXPECT_TRUE(db.hasColumn(table, column)) << (table + "." + column).toStdString();
    }
    const data::ResultSet indexes = fresh.queryNative(
        "SELECT name FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL");
    for (int r = 0; r < indexes.rowCount(); ++r)
        EXPECT_FALSE(db.queryNative("SELECT 1 FROM sqlite_schema WHERE name = :n",
                                    {{"n", indexes.text(r, 0)}})
                         .isEmpty())
            << indexes.text(r, 0).toStdString();
    EXPECT_EQ(db.queryNative("PRAGMA user_version").value(0, 0).toInt(), data::SchemaVersion);
    // The till's commission rate ends as a double with the default 0.
    const data::ResultSet posDiscount = db.queryNative(
        "SELECT type, dflt_value FROM pragma_table_info('xf') WHERE name = 'posDiscount'");
    EXPECT_EQ(posDiscount.text(0, 0), "DOUBLE");
    EXPECT_EQ(posDiscount.text(0, 1), "0");
}

TEST_F(UpgradeTest, OldShape_ExistingRowsGetWarningLevelsCostsAndRepairFee) {
    makeOldShape();
    // Three products cover the cost rules: a purchase price of 5, no price, and a price of 0 with
    // two purchases.
    db.exec("insert into spinfo (bianhao, jinjia, kucun) values ('CP000001', 5, 3)");
    db.exec("insert into spinfo (bianhao, jinjia, kucun) values ('CP000002', null, 0)");
    db.exec("insert into spinfo (bianhao, jinjia, kucun) values ('CP000003', 0, 0)");
    db.exec(
        "insert into inout (liushuihao, cpbh, riqi, shuliang, leibei, jtjg) values "
        "('GSJH250101000001', 'CP000003', '2025-01-01', 1, '进货', 6)");
    db.exec(
        "insert into inout (liushuihao, cpbh, riqi, shuliang, leibei, jtjg) values "
        "('GSJH250201000001', 'CP000003', '2025-02-01', 1, '进货', 7.5)");
    db.exec(
        "insert into xf (luishuihao, chanpinbianhao, xiaoshoushuliang) values "
        "('SF250101000001', 'CP000001', 1)");
    runUpgrade();

    const data::ResultSet p =
        db.query("select bianhao, bottom2, top2, AvgPrice from spinfo order by bianhao");
    ASSERT_EQ(p.rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(p.integer(r, 1), 0);
        EXPECT_EQ(p.integer(r, 2), 1000000);
    }
    // Money units are ten-thousandths, so 5 gives 50000. CP000003's price of 0 gives way to its
    // latest purchase price of 7.5, giving 75000. That is neither the first purchase of 6 nor the
    // mean of 6.75.
    EXPECT_EQ(p.money(0, 3).units(), 50000);
    EXPECT_EQ(p.money(1, 3).units(), 0);      // no price, no purchase
    EXPECT_EQ(p.money(2, 3).units(), 75000);  // its latest purchase
    EXPECT_EQ(db.scalar("select weixiufei from xf").toInt(), 0);
    // A row added after the upgrade gets posDiscount 0 from the column's new default.
    db.exec("insert into xf (luishuihao) values ('SF250101000002')");
    EXPECT_EQ(
        db.scalar("select posDiscount from xf where luishuihao = 'SF250101000002'").toDouble(),
        0.0);
}

// On a current database only the two repeatable statements are logged, and the dump is unchanged.
// A second run logs the same two statements.
TEST_F(UpgradeTest, CurrentDatabase_LogsOnlyTheTwoRepeatableStepsAndKeepsTheData) {
    db.exec("insert into spinfo (bianhao, AvgPrice, kucun, top2) values ('CP000001', 3, 5, 40)");
    const QString before = dump();
    const QStringList expected = {"update xf set weixiufei = 0 where weixiufei is null",
                                  "ALTER TABLE xf ALTER COLUMN posDiscount Double default 0"};
    EXPECT_EQ(runUpgrade(), expected);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(runUpgrade(), expected);  // and again
}

TEST_F(UpgradeTest, FailingStep_LeavesTheFileAsItWasAndRaisesTheEngineMessage) {
    makeOldShape();
    db.exec("insert into spinfo (bianhao, jinjia) values ('CP000001', 5)");
    // An older file without the company table: the step adding its address column fails after
    // many steps have run.
    db.execNative("DROP TABLE userunit");
    const QString before = dump();
    QStringList log;
    try {
        data::TDBUPdate(db, [&](const QString& s) { log << s; }).run();
        FAIL() << "the upgrade went through";
    } catch (const data::SqlError& e) {
        EXPECT_TRUE(e.message().contains("no such table")) << e.message().toStdString();
    }
    // At least ten statements ran before the failing one, yet the dump is unchanged and no
    // transaction is left open. The whole upgrade was rolled back.
    EXPECT_GE(log.size(), 10);  // the earlier steps did run
    EXPECT_EQ(dump(), before);
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(UpgradeTest, DatabaseOfANewerProgram_IsRefusedUntouched) {
    makeOldShape();
    // With user_version set to 99, the upgrade throws a SqlError and the dump stays the same.
    db.execNative("PRAGMA user_version = 99");
    const QString before = dump();
    EXPECT_THROW(runUpgrade(), data::SqlError);
    EXPECT_EQ(dump(), before);
}

}  // namespace
