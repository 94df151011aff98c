// Saving on a full disk and on a read-only database: the save fails at whichever write the disk
// refuses, with a message a shop owner can act on, writes nothing half, and succeeds once there is
// space again. The fault VFS of the trials plays the disk.
#include "data/codes.h"
#include "fault_vfs.h"
#include "pos/till_groups.h"
#include "pos/till_sale.h"
#include "purchase/purchase_entry.h"
#include "sales/sales_fixture.h"

using namespace salestest;

namespace {

// Saves that stop on a full disk must report a message starting with this text.
const QString FullText = QStringLiteral("磁盘已满");

class DiskFullTest : public SalesTest {
  protected:
    void SetUp() override {
        // The trials VFS is installed before the base SetUp opens the database.
        trials::InstallFaultVfs();
        SalesTest::SetUp();
        // Sets each product's barcode to its code, so addByBarcode finds Pen and Notebook by code.
        db.execNative("UPDATE spinfo SET tiaoxingma = bianhao");
        // The program's own durability: write-ahead log, every commit synced.
        db.execNative("PRAGMA synchronous=FULL");
        // Uses the program's own journal and full syncs, so every write the trials count is a real
        // write.
        db.useDurableJournal();
        group = pos::PrepareTillGroups(db);
    }
    // Clears both disk states before the base TearDown closes the database.
    void TearDown() override {
        trials::SetDiskFull(false);
        trials::SetReadOnlyFile({});
        SalesTest::TearDown();
    }
    // Everything a save may touch, to compare before and after a failed one.
    QString snapshot() {
        // Covers sales lines, stock and average price per product, inout, payments, account
        // balances and till customers' use flags, all joined with '|'.
        QStringList parts;
        for (const char* sql :
             {"select count(*), sum(xiaoshoushuliang), count(riqi) from xf",
              "select group_concat(bianhao || ':' || kucun || ':' || AvgPrice) from spinfo",
              "select count(*) from inout", "select count(*) from khjiaofei_m",
              "select group_concat(unitbianhao || ':' || jieyujine || ':' || quankuanjine) "
              "from zhuangwu",
              "select group_concat(ID || ':' || IsUsed) from posCustomer"}) {
            const data::ResultSet rs = db.queryNative(QString::fromLatin1(sql));
            for (int c = 0; c < rs.columnCount(); ++c) parts << rs.text(0, c);
        }
        return parts.join(u'|');
    }
    void expectIntact() {
        EXPECT_EQ(db.queryNative("PRAGMA integrity_check").text(0, 0), QStringLiteral("ok"));
    }
    // Two till lines: Pen × 3 and Notebook × 1.
    pos::PosLineSet tillLines() {
        pos::PosLineSet lines;
        EXPECT_TRUE(lines.addByBarcode(db, Pen).ok);
        EXPECT_TRUE(lines.changeQuantity("3").ok);
        EXPECT_TRUE(lines.addByBarcode(db, Notebook).ok);
        return lines;
    }
    qint64 group = 0;
};

// The disk fills at the first, second, … write of the save, until the save needs no more writes
// than the disk takes: each failed try leaves everything as it was.
TEST_F(DiskFullTest, TillSaleFailingAtAnyWriteWritesNothingAndKeepsTheLines) {
    // Lets 0, 1, 2, … writes through before the disk fills, until a save succeeds. Every failing
    // try must leave the snapshot, the two lines and their empty document number unchanged. The
    // cap of 100 stops a save that never gets through.
    int failures = 0;
    for (long allowed = 0;; ++allowed) {
        ASSERT_LT(allowed, 100) << "the save never got through";
        pos::PosLineSet lines = tillLines();
        const QString before = snapshot();
        trials::FailWritesAfter(allowed);
        try {
            pos::SaveSale(db, lines, {group, session.DefaultCustomerCode, "ZY000001", yuan("7")});
        } catch (const data::SqlError& e) {
            // The disk is given space again at once, so the checks and the next try run without
            // the full-disk state.
            trials::SetDiskFull(false);
            ++failures;
            EXPECT_TRUE(e.message().startsWith(FullText)) << e.message().toStdString();
            EXPECT_EQ(snapshot(), before) << "after failing at write " << allowed;
            ASSERT_EQ(lines.count(), 2);
            EXPECT_EQ(lines.line(0).quantity, 3);
            EXPECT_TRUE(lines.line(0).docNo.isEmpty());
            expectIntact();
            continue;
        }
        trials::SetDiskFull(false);
        // The first try that gets through saves both lines under one document number, and Pen
        // stock drops 100 − 3 = 97.
        EXPECT_EQ(
            count("select count(*) from xf where luishuihao = :n", {{"n", lines.line(0).docNo}}),
            2);
        EXPECT_EQ(stock(Pen), 97);
        break;
    }
    // At least one write must have failed, or the loop proved nothing.
    EXPECT_GT(failures, 0);
    expectIntact();
}

// Pen 20 × 1.50 = 30 plus Notebook 10 × 2.50 = 25 gives 55. With 15 paid now on credit, the
// customer owes 40 once a try gets through.
TEST_F(DiskFullTest, SettlementFailingAtAnyWriteLeavesTheDocumentOpenUntilThereIsSpace) {
    sales::DocumentHeader h = open();
    add(h, Pen, "1.50", "20");
    add(h, Notebook, "2.50", "10");
    sales::SettlementAmounts a;
    a.way = sales::SettlementWay::OnCredit;
    a.paidNowText = "15";
    int failures = 0;
    for (long allowed = 0;; ++allowed) {
        ASSERT_LT(allowed, 100) << "the settlement never got through";
        const QString before = snapshot();
        trials::FailWritesAfter(allowed);
        try {
            const sales::SettlementResult r = sales::Settle(db, h, a);
            trials::SetDiskFull(false);
            ASSERT_TRUE(r.settled) << r.message.toStdString();
            break;
        } catch (const data::SqlError& e) {
            trials::SetDiskFull(false);
            ++failures;
            EXPECT_TRUE(e.message().startsWith(FullText)) << e.message().toStdString();
            EXPECT_EQ(snapshot(), before) << "after failing at write " << allowed;
            expectIntact();
        }
    }
    EXPECT_GT(failures, 0);
    // After settling, both lines carry a date and one payment row exists.
    EXPECT_EQ(count("select count(*) from xf where luishuihao = :n and riqi is not null",
                    {{"n", h.number}}),
              2);
    EXPECT_EQ(count("select count(*) from khjiaofei_m"), 1);
    EXPECT_EQ(account(), (Account{{}, yuan("40")}));
    expectIntact();
}

// The failed add leaves everything as it was; the retry takes 20, so stock goes 100 − 20 = 80.
TEST_F(DiskFullTest, AddingALineOnAFullDiskTakesNoStock) {
    sales::DocumentHeader h = open();
    const QString before = snapshot();
    trials::SetDiskFull(true);
    EXPECT_THROW(sales::AddLine(db, h.number, Pen, "1.50", "20"), data::SqlError);
    trials::SetDiskFull(false);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(sales::AddLine(db, h.number, Pen, "1.50", "20").ok);
    EXPECT_EQ(stock(Pen), 80);
}

// Unlike the till save, SavePurchase does not throw: it returns ok false with a message starting
// with its prefix followed by the disk-full text. Its retry adds 10, giving 110.
TEST_F(DiskFullTest, PurchaseOnAFullDiskSaysSoAndSavesOnceThereIsSpace) {
    purchase::PurchaseBatch batch;
    purchase::PurchaseLine& line = batch.line(batch.addProduct(db, Pen));
    line.quantity = 10;
    line.price = yuan("0.9");
    const QString before = snapshot();
    trials::SetDiskFull(true);
    const purchase::PurchaseSaved failed = purchase::SavePurchase(db, batch, QDate::currentDate());
    trials::SetDiskFull(false);
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.message.startsWith(purchase::SaveErrorPrefix + FullText))
        << failed.message.toStdString();
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(purchase::SavePurchase(db, batch, QDate::currentDate()).ok);
    EXPECT_EQ(stock(Pen), 110);
}

// A database on read-only media: it opens for reading, and a save says why it cannot write.
TEST_F(DiskFullTest, SavesOnAReadOnlyDatabaseSayWhyAndWriteNothing) {
    // Reopens the same file after marking it read-only in the trials VFS; the database must report
    // itself read-only.
    const QString path = db.path();
    db.close();
    trials::SetReadOnlyFile(path);
    db.open(path);
    ASSERT_TRUE(db.isReadOnly());
    const QString before = snapshot();

    pos::PosLineSet lines = tillLines();
    // The till save must throw with the read-only message and keep its two lines.
    try {
        pos::SaveSale(db, lines, {group, session.DefaultCustomerCode, "ZY000001", yuan("7")});
        ADD_FAILURE() << "a till sale was saved on a read-only database";
    } catch (const data::SqlError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("数据库文件是只读的")))
            << e.message().toStdString();
    }
    EXPECT_EQ(lines.count(), 2);
    // Opening a sales document throws and a purchase reports failure; the snapshot afterwards
    // shows nothing was written.
    EXPECT_THROW(sales::OpenSalesDocument(db, session), data::SqlError);
    purchase::PurchaseBatch batch;
    batch.line(batch.addProduct(db, Pen)).quantity = 5;
    EXPECT_FALSE(purchase::SavePurchase(db, batch, QDate::currentDate()).ok);
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
