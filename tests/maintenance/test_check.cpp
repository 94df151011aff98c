// The database check: a clean shop passes; each broken invariant gives its line.
#include <gtest/gtest.h>

#include "data/maintenance/check.h"
#include "support/test_db.h"

namespace {

// The fixed day every check here is measured against. Number-holding rows dated 2026-12-12 or
// 2026-12-13 count as still open, while one from 2026-12-11 is already reported as a leftover.
const QDate kToday(2026, 12, 13);

class CheckTest : public testsupport::DbTest {
  protected:
    // A shop with a settled sale, a purchase, a return and matching stock.
    void fillCleanShop() {
        // The stock of 6 matches CP000001's movements: a purchase of 10, a purchase return of 2, a
        // sale of 2, a customer return of −1 and a sale of 1 give 10 − 2 − 2 + 1 − 1 = 6. The
        // clean shop gives no warning, so CP000002's 99 for a product without stock keeping is not
        // held against its movements.
        db.exec("insert into spinfo (bianhao, cptype, kucun) values ('CP000001', '计库存产品', 6)");
        db.exec(
            "insert into spinfo (bianhao, cptype, kucun) values ('CP000002', '不计库存产品', 99)");
        db.exec(
            "insert into inout (liushuihao, cpbh, riqi, shuliang, leibei, jtjg) values "
            "('GSJH261201000001', 'CP000001', '2026-12-01', 10, '进货', 2)");
        db.exec(
            "insert into inout (liushuihao, cpbh, riqi, shuliang, leibei, jtjg) values "
            "('GSTH261202000001', 'CP000001', '2026-12-02', 2, '退货', 2)");
        // Two lines under one document number, both with the same date and customer. A quantity of
        // 2 goes to CP000001 and a quantity of 1 goes to CP000002, so the header fields agree
        // across the document.
        for (int qty : {2, 1})
            db.exec(
                "insert into xf (luishuihao, riqi, kehubianhao, chanpinbianhao, xiaoshoushuliang) "
                "values ('SF261203000001', '2026-12-03', 'KH000001', :cp, :qty)",
                {{"cp", qty == 2 ? "CP000001" : "CP000002"}, {"qty", qty}});
        // A customer return is kept in xf with a negative quantity, and that sign is what adds one
        // back to the stock in the trace above.
        db.exec(
            "insert into xf (luishuihao, riqi, kehubianhao, chanpinbianhao, xiaoshoushuliang) "
            "values ('KHTH261204000001', '2026-12-04', 'KH000001', 'CP000001', -1)");
        db.exec(
            "insert into xf (luishuihao, riqi, kehubianhao, chanpinbianhao, xiaoshoushuliang) "
            "values ('SF261204000002', '2026-12-04', 'KH000001', 'CP000001', 1)");
        // Open right now: yesterday's and today's number-holding rows are no leftovers.
        db.exec("insert into xf (luishuihao) values ('SF261212000001')");
        db.exec("insert into xf (luishuihao) values ('SF261213000001')");
    }
    // Runs the whole check on the fixture's database with kToday. Keeps only the texts of one
    // level, in the order the check returns them.
    QStringList lines(data::CheckLine::Level level) {
        QStringList out;
        for (const data::CheckLine& l : data::CheckShopDatabase(db, kToday))
            if (l.level == level) out << l.text;
        return out;
    }
};

TEST_F(CheckTest, CleanShop_GivesOnlyOkLines) {
    fillCleanShop();
    const auto all = data::CheckShopDatabase(db, kToday);
    EXPECT_FALSE(data::HasFault(all));
    EXPECT_EQ(lines(data::CheckLine::Level::Warning), QStringList());
    // Four is the number of checks that report Ok on this shop, so this count changes whenever
    // that set of checks changes.
    EXPECT_EQ(lines(data::CheckLine::Level::Ok).size(), 4);
}

// One test case: a name for the test, a native SQL statement that breaks one invariant of the
// clean shop, the level its line must have, and the exact line text.
struct Breakage {
    const char* name;
    const char* statement;
    data::CheckLine::Level level;
    const char* line;
};

class BrokenShop : public CheckTest, public ::testing::WithParamInterface<Breakage> {};

TEST_P(BrokenShop, GivesItsLine) {
    fillCleanShop();
    db.execNative(QString::fromUtf8(GetParam().statement));
    const QStringList found = lines(GetParam().level);
    // Exactly one line of the expected level must appear, so a breakage that triggers a second
    // report of the same level fails here. The message prints every line that was found.
    ASSERT_EQ(found.size(), 1) << found.join('\n').toStdString();
    EXPECT_EQ(found[0], QString::fromUtf8(GetParam().line));
    // HasFault must agree with the case's level. The hand-set stock case, which is only a Warning,
    // must leave it false.
    EXPECT_EQ(data::HasFault(data::CheckShopDatabase(db, kToday)),
              GetParam().level == data::CheckLine::Level::Fault);
}

// The extra sale line makes three lines, one of which lacks date and customer, hence "1 of 3". The
// extra purchase line lacks a quantity, hence "1 of 2". Placeholder dates come from the six digits
// after the prefix, for example KHTH261101000001 from 2026-11-01. A placeholder row that carries a
// product value is still reported. A stock of 7 against the 6 from movements is a Warning, not a
// Fault. The lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Invariants, BrokenShop,
    ::testing::Values(
        Breakage{"LineOfASettledSaleWithoutHeader",
                 "INSERT INTO xf (luishuihao, chanpinbianhao, xiaoshoushuliang) VALUES "
                 "('SF261203000001', 'CP000003', 1)",
                 data::CheckLine::Level::Fault,
                 "document SF261203000001 (xf): 1 of 3 lines without date or customer"},
        Breakage{"SaleWithTwoCustomers",
                 "UPDATE xf SET kehubianhao = 'KH000002' WHERE luishuihao = 'SF261203000001' "
                 "AND chanpinbianhao = 'CP000002'",
                 data::CheckLine::Level::Fault,
                 "document SF261203000001 (xf): lines with different dates or customers"},
        Breakage{"PurchaseLineWithoutQuantity",
                 "INSERT INTO inout (liushuihao, cpbh, riqi, leibei) VALUES "
                 "('GSJH261201000001', 'CP000002', '2026-12-01', '进货')",
                 data::CheckLine::Level::Fault,
                 "document GSJH261201000001 (inout): 1 of 2 lines without product, date, quantity "
                 "or kind"},
        Breakage{"SalesPlaceholderOfTwoDaysAgo",
                 "INSERT INTO xf (luishuihao) VALUES ('SF261211000003')",
                 data::CheckLine::Level::Fault,
                 "number-holding row SF261211000003 (xf) from 2026-12-11"},
        Breakage{
            "ReturnPlaceholderOfLastMonth",
            "INSERT INTO xf (luishuihao, chanpinbianhao) VALUES ('KHTH261101000001', '产品编号')",
            data::CheckLine::Level::Fault,
            "number-holding row KHTH261101000001 (xf) from 2026-11-01"},
        Breakage{"PurchaseReturnPlaceholderOfLastYear",
                 "INSERT INTO inout (liushuihao, cpbh) VALUES ('GSTH251213000001', '产品编号')",
                 data::CheckLine::Level::Fault,
                 "number-holding row GSTH251213000001 (inout) from 2025-12-13"},
        Breakage{"StockSetByHand", "UPDATE spinfo SET kucun = 7 WHERE bianhao = 'CP000001'",
                 data::CheckLine::Level::Warning, "stock CP000001: 7 on hand, movements give 6"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
