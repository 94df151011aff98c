// A document left open by a process that was killed: the next start cancels it.
#include <csignal>

#include "sales/unfinished_documents.h"
#include "sales_fixture.h"

using namespace salestest;

namespace {

// What the killed run did: a settled sale, then a document with two lines that never got
// settled, then the process died without any clean-up.
void sellThenDie(const QString& path, app::Session session) {
    data::Database db;
    db.open(path);
    sales::DocumentHeader done = sales::OpenSalesDocument(db, session);
    sales::AddLine(db, done.number, Pen, "1.50", "5");
    sales::SettlementAmounts paid;
    paid.fullText = "7.5";
    sales::Settle(db, done, paid);
    const sales::DocumentHeader open = sales::OpenSalesDocument(db, session);
    sales::AddLine(db, open.number, Pen, "1.50", "3");
    sales::AddLine(db, open.number, Notebook, "2.50", "2");
    std::raise(SIGKILL);
}

}  // namespace

TEST_F(SalesTest, DocumentLeftOpenByAKilledProcess_IsCancelledAtTheNextStart) {
    const QString path = db.path();
    db.close();  // the killed run has the file to itself
    EXPECT_EXIT(sellThenDie(path, session), ::testing::KilledBySignal(SIGKILL), "");
    db.open(path);
    ASSERT_EQ(stock(Pen), 92);
    ASSERT_EQ(stock(Notebook), 48);
    const QString day = QDate::currentDate().toString("yyMMdd");

    const std::vector<sales::CancelledDocument> cancelled = sales::CancelUnfinishedDocuments(db);
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0].number, "SF" + day + "000002");
    ASSERT_EQ(cancelled[0].returned.size(), 2u);
    EXPECT_EQ(stock(Pen), 95);
    EXPECT_EQ(stock(Notebook), 50);
    EXPECT_EQ(rowsOf(cancelled[0].number), 0);
    EXPECT_EQ(rowsOf("SF" + day + "000001"), 1);  // the settled sale stays
    EXPECT_EQ(sales::UnfinishedDocumentsText(cancelled),
              "程序上次没有正常结束，下列没有结算的销售单据已经取消：\nSF" + day +
                  "000002：中性笔 0.5mm 黑色（CP000001）退回库存 3，A5 软抄本 "
                  "40页（CP000002）退回库存 2");

    // Nothing is left for the start after that.
    EXPECT_TRUE(sales::CancelUnfinishedDocuments(db).empty());
    EXPECT_EQ(sales::UnfinishedDocumentsText({}), "");
}

TEST_F(SalesTest, EmptyDocumentLeftOpen_IsRemovedAndNamed) {
    const sales::DocumentHeader h = open();
    const auto cancelled = sales::CancelUnfinishedDocuments(db);
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_TRUE(cancelled[0].returned.empty());
    EXPECT_EQ(rowsOf(h.number), 0);
    EXPECT_TRUE(sales::UnfinishedDocumentsText(cancelled).endsWith(h.number + "：没有商品"));
}
