// Test fixture of the finance logic: a shop database with a staff member, two accounts, an
// income and an expense item and the transfer item, and helpers that book movements.
#pragma once

#include <QDate>

#include "finance/accounts.h"
#include "finance/items.h"
#include "finance/movements.h"
#include "support/test_db.h"

namespace financetest {

// Each test starts from a fresh database from DbTest. Two accounts make the next account code
// ZH000003, and with the transfer item there are three items.
class FinanceTest : public testsupport::DbTest {
  protected:
    // The base set-up must run first so db exists. The staff row is inserted before any booking,
    // because movements name ZY000001 as their handler.
    void SetUp() override {
        DbTest::SetUp();
        db.exec("insert into zyinfo (编号, 姓名) values ('ZY000001', '王强')");
        cash = addAccount("现金");
        bank = addAccount("银行存款");
        rent = addItem("房租", finance::ExpenseKind);
        service = addItem("打印复印服务", finance::IncomeKind);
        transferItem = finance::EnsureTransferItem(db);
    }

    // A refusal is only a non-fatal expectation, so the test goes on with whatever code the result
    // holds.
    QString addAccount(const QString& name) {
        finance::AccountInput in = finance::NewAccountInput(db);
        in.name = name;
        const auto r = finance::AddAccount(db, in);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.code;
    }
    // A fixed pinyin is set because the item form refuses an empty one.
    QString addItem(const QString& name, const QString& kind) {
        finance::ItemInput in = finance::NewItemInput(db, kind);
        in.name = name;
        in.pinyin = "py";
        const auto r = finance::AddItem(db, in);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.code;
    }

    // Income is booked against the service item and expense against rent. The number comes from
    // NextMovementNumber for the booking date, and the account name is read from zhanghao.
    finance::MovementInput movement(finance::MoneyKind kind, const QString& account,
                                    const QString& amount, const QDate& date = Day) {
        finance::MovementInput in;
        in.kind = kind;
        in.number = finance::NextMovementNumber(db, date);
        in.date = date;
        in.itemCode = kind == finance::MoneyKind::Income ? service : rent;
        in.accountCode = account;
        in.accountName = accountName(account);
        in.handlerCode = "ZY000001";
        in.handlerName = "王强";
        in.amountText = amount;
        return in;
    }
    // Books an income or expense and gives its number.
    QString book(finance::MoneyKind kind, const QString& account, const QString& amount,
                 const QDate& date = Day) {
        const auto r = finance::SaveMovement(db, movement(kind, account, amount, date));
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.code;
    }

    // The input is filled in field order: number, date, source account and name, target account
    // and name, handler code and name, amount text, and a fixed note.
    finance::TransferInput transferInput(const QString& from, const QString& to,
                                         const QString& amount, const QDate& date = Day) {
        return {finance::NextMovementNumber(db, date),
                date,
                from,
                accountName(from),
                to,
                accountName(to),
                "ZY000001",
                "王强",
                amount,
                "月中存现"};
    }
    QString transfer(const QString& from, const QString& to, const QString& amount,
                     const QDate& date = Day) {
        const auto r = finance::SaveTransfer(db, transferInput(from, to, amount, date));
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.code;
    }

    QString accountName(const QString& code) {
        return db.scalar("select itemname from zhanghao where bianhao=:b", {{"b", code}})
            .toString();
    }
    // The balance as the balances screen shows it; nothing when the account is not listed.
    std::optional<data::Money> balance(const QString& account) {
        // The balance is looked up in the same result the balances screen loads, matching the
        // account code row by row.
        const data::ResultSet rows = finance::LoadAccountBalances(db);
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.text(r, u"bianhao") == account) return rows.money(r, u"剩余金额");
        return std::nullopt;
    }
    qint64 movementRows() { return db.scalar("select count(*) from gongshizijin").toLongLong(); }

    // This is the default date of every booking helper.
    static inline const QDate Day{2024, 3, 5};
    QString cash, bank, rent, service, transferItem;
};

// The parse result is used without a check, so only valid amount texts may be passed.
inline data::Money yuan(const char* text) {
    return *data::Money::parse(QString::fromLatin1(text));
}

}  // namespace financetest
