// The movement list in its three modes and the funds status with and without the transfer item.
#include "finance/movement_list.h"
#include "finance_fixture.h"

using finance::MoneyKind;
using finance::MovementScope;
using financetest::yuan;

namespace {

class ListTest : public financetest::FinanceTest {
  protected:
    // The set-up books three movements: 500 income into cash on the 1st, 120 expense from the bank
    // on the 10th, and a 200 transfer from cash to the bank on the 20th. The transfer is stored as
    // two movement rows, one per kind.
    void SetUp() override {
        FinanceTest::SetUp();
        book(MoneyKind::Income, cash, "500", QDate(2024, 3, 1));
        book(MoneyKind::Expense, bank, "120", QDate(2024, 3, 10));
        transfer(cash, bank, "200", QDate(2024, 3, 20));
    }
    // Item name → total, as the funds status shows them.
    QMap<QString, data::Money> totals(const data::ResultSet& rows) {
        QMap<QString, data::Money> out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out.insert(rows.text(r, u"收支项目名称"), rows.money(r, u"发生总金额"));
        return out;
    }
    // Names are sorted so the comparison does not depend on row order.
    QStringList items(const data::ResultSet& rows) {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) out << rows.text(r, u"收支项目名称");
        out.sort();
        return out;
    }
};

}  // namespace

// Cash shows its income and the outgoing half of the transfer, and the transfer item lists both
// halves. An expense amount is listed as negative, as -120. The income kind includes the
// transfer's income row.
TEST_F(ListTest, EachModeListsItsMovements) {
    const data::ResultSet ofCash = finance::LoadMovements(db, {MovementScope::Mode::Account, cash});
    EXPECT_EQ(items(ofCash), (QStringList{"公司帐号之间划转", "打印复印服务"}));
    const data::ResultSet ofRent = finance::LoadMovements(db, {MovementScope::Mode::Item, rent});
    ASSERT_EQ(ofRent.rowCount(), 1);
    EXPECT_EQ(ofRent.money(0, u"发生金额"), yuan("-120"));
    EXPECT_EQ(ofRent.text(0, u"经办职员"), "王强");
    EXPECT_EQ(ofRent.text(0, u"收支帐号名称"), "银行存款");
    EXPECT_EQ(ofRent.text(0, u"发生日期"), "2024-03-10");
    EXPECT_EQ(finance::LoadMovements(db, {MovementScope::Mode::Item, transferItem}).rowCount(), 2);
    const data::ResultSet income = finance::LoadMovements(db, {MovementScope::Mode::Kind, "收入"});
    EXPECT_EQ(items(income), (QStringList{"公司帐号之间划转", "打印复印服务"}));
}

// Both end dates count. Cash has only the transfer on the 20th, while the expense kind has rent on
// the 10th and the transfer's expense row.
TEST_F(ListTest, RangeIncludesBothEnds) {
    const finance::Period period{QDate(2024, 3, 10), QDate(2024, 3, 20)};
    EXPECT_EQ(finance::LoadMovements(db, {MovementScope::Mode::Account, cash}, period).rowCount(),
              1);
    EXPECT_EQ(finance::LoadMovements(db, {MovementScope::Mode::Item, rent}, period).rowCount(), 1);
    EXPECT_EQ(finance::LoadMovements(db, {MovementScope::Mode::Kind, "支出"}, period).rowCount(),
              2);
    const finance::Period before{QDate(2024, 2, 1), QDate(2024, 2, 29)};
    EXPECT_EQ(finance::LoadMovements(db, {MovementScope::Mode::Kind, "支出"}, before).rowCount(),
              0);
}

// Rows without a matching staff member are left out, so deleting every staff row empties the list.
TEST_F(ListTest, MovementOfADeletedHandler_IsNotListed) {
    db.exec("delete from zyinfo");
    EXPECT_EQ(finance::LoadMovements(db, {MovementScope::Mode::Kind, "收入"}).rowCount(), 0);
}

// With no kind and no period, the transfer item is left out of both the on-show load and the full
// load.
TEST_F(ListTest, FundsOnShowAndAtTheRoot_LeaveTheTransferItemOut) {
    const QMap<QString, data::Money> expected{{"打印复印服务", yuan("500")},
                                              {"房租", yuan("-120")}};
    EXPECT_EQ(totals(finance::LoadFundsOnShow(db)), expected);
    EXPECT_EQ(totals(finance::LoadFunds(db, {})), expected);
}

// Naming a kind or giving a period brings the transfer rows in. Over both kinds its +200 and -200
// net to zero, and from the 11th only the transfer's expense row remains in the expense kind.
TEST_F(ListTest, FundsOfAKindAndOverARange_CountTheTransferRows) {
    EXPECT_EQ(totals(finance::LoadFunds(db, "收入")),
              (QMap<QString, data::Money>{{"打印复印服务", yuan("500")},
                                          {"公司帐号之间划转", yuan("200")}}));
    EXPECT_EQ(
        totals(finance::LoadFunds(db, "支出")),
        (QMap<QString, data::Money>{{"房租", yuan("-120")}, {"公司帐号之间划转", yuan("-200")}}));
    const finance::Period march{QDate(2024, 3, 1), QDate(2024, 3, 31)};
    // Over both kinds a transfer nets to 0.
    EXPECT_EQ(totals(finance::LoadFunds(db, {}, march)),
              (QMap<QString, data::Money>{{"打印复印服务", yuan("500")},
                                          {"房租", yuan("-120")},
                                          {"公司帐号之间划转", data::Money()}}));
    EXPECT_EQ(totals(finance::LoadFunds(db, "支出", {{QDate(2024, 3, 11), QDate(2024, 3, 31)}})),
              (QMap<QString, data::Money>{{"公司帐号之间划转", yuan("-200")}}));
    QStringList kinds = finance::LoadFundKinds(db);
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{"支出", "收入"}));
}
