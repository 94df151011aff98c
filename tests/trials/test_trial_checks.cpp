// The trials' checks find what they look for: a shop of whole documents passes, and each kind of
// half-written or lost work planted into it is reported.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "trial_shop.h"

namespace {

// Each test starts from a new trial shop in its own temporary directory, with 30 documents saved
// into it; committed keeps what each save reported, and CleanUpAndCheck compares that with what
// the database holds.
class TrialChecksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("data.db");
        trials::CreateTrialShop(path);
        db.open(path);
        db.execNative("PRAGMA synchronous=OFF");  // the checks, not the durability, are tested here
        // The fixed seed gives the same 30 documents on every run, so the planted SQL hits the
        // same rows and any failure can be repeated.
        std::mt19937 rng(7);
        // Every Committed result is kept, so the checks can tell work that was reported saved from
        // work that is absent.
        for (int i = 0; i < 30; ++i) committed << trials::SaveOneDocument(db, 1, rng);
    }
    QTemporaryDir dir;
    data::Database db;
    QList<trials::Committed> committed;
};

TEST_F(TrialChecksTest, AShopOfWholeDocumentsPasses) {
    // With nothing planted, every committed document must be found whole: no faults, and a count
    // of 30 that matches the loop in SetUp.
    const trials::TrialFindings found = trials::CleanUpAndCheck(db, committed);
    EXPECT_TRUE(found.faults.isEmpty()) << found.faults.join('\n').toStdString();
    EXPECT_EQ(found.documents, 30);
}

// One fault case: name labels the test, sql is run raw against the finished shop, and fault only
// needs to appear somewhere in the report.
struct Planted {
    const char* name;
    const char* sql;
    const char* fault;  // a part of the fault the checks must report
};

// Lets googletest print a case by its name instead of the raw struct in its output.
void PrintTo(const Planted& p, std::ostream* os) {
    *os << p.name;
}

// Derives from TrialChecksTest, so every planted case damages its own new 30-document shop.
class PlantedFaultTest : public TrialChecksTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedFaultTest, IsReported) {
    // The SQL runs after all saves, outside the program's own code, so the checks face damage they
    // did not see being made.
    db.execNative(QString::fromUtf8(GetParam().sql));
    const trials::TrialFindings found = trials::CleanUpAndCheck(db, committed);
    // The faults are joined, so the expected text may sit in any one of them, and other faults may
    // be reported as well.
    EXPECT_TRUE(found.faults.join('\n').contains(QString::fromUtf8(GetParam().fault)))
        << found.faults.join('\n').toStdString();
}

// Each case breaks one kind of record. For example, raising the stock of CP000001 by one leaves it
// out of step with the sales, which must be reported with the text "stock CP000001".
const Planted kPlanted[] = {
    {"TillLineLost",
     "DELETE FROM xf WHERE rowid = (SELECT max(rowid) FROM xf WHERE posGroupID IS NOT NULL)",
     "stock"},
    {"PaymentRecordLost",
     "DELETE FROM khjiaofei_m WHERE rowid = (SELECT min(rowid) FROM khjiaofei_m)",
     "0 payment records"},
    {"StockNotTaken", "UPDATE spinfo SET kucun = kucun + 1 WHERE bianhao = 'CP000001'",
     "stock CP000001"},
    {"AccountNotChanged",
     "UPDATE zhuangwu SET jieyujine = jieyujine + 1 WHERE unitbianhao = 'KH000003'",
     "account KH000003"},
    {"PurchaseLost", "DELETE FROM inout", "reported saved, but not whole"},
    {"NumberUsedTwice",
     "UPDATE xf SET luishuihao = (SELECT min(luishuihao) FROM xf WHERE posGroupID IS NOT NULL) "
     "WHERE luishuihao = (SELECT max(luishuihao) FROM xf WHERE posGroupID IS NOT NULL)",
     "lines, one of quantity"},
    {"LineWithoutHeader",
     "UPDATE xf SET riqi = NULL WHERE rowid = (SELECT min(rowid) FROM xf WHERE posGroupID IS NULL)",
     "left unsettled"},
};

// The name lambda makes each case run as Trials/PlantedFaultTest.IsReported/<name>, so the names
// must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Trials, PlantedFaultTest, ::testing::ValuesIn(kPlanted),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
