// Company money accounts (table zhanghao): the list, adding, editing and deleting, and the
// balances, which are the sums of each account's movements and are never stored.
#pragma once

#include "basedata/entry_result.h"
#include "data/database.h"

namespace finance {

struct AccountInput {
    QString code;  // 编号 (bianhao)
    QString name;  // 收支帐号名称 (itemname)
};

// The account list (编号, 收支帐号名称).
data::ResultSet LoadAccounts(data::Database& db);

// A new account form with the next code ("ZH" + six digits).
AccountInput NewAccountInput(data::Database& db);
// The account with this code, for its edit form; blank when there is none.
AccountInput LoadAccount(data::Database& db, const QString& code);

// Adds an account; the name must be given and not be taken. A code taken meanwhile is replaced
// by the next free one (returned as `code`).
basedata::EntryResult AddAccount(data::Database& db, const AccountInput& input);
// Writes an edited account; its name must not be another account's.
basedata::EntryResult EditAccount(data::Database& db, const AccountInput& input);

// An account a movement refers to stays: the refusal, or an empty text.
QString CheckAccountDeletion(data::Database& db, const QString& code);
basedata::Question DeleteAccountQuestion(const QString& code, const QString& name);
basedata::EntryResult DeleteAccount(data::Database& db, const QString& code);

// The balances (bianhao, 收支帐号名称, 剩余金额): one row per account with movements, the sum
// of its signed amounts. An account without movements is not listed.
data::ResultSet LoadAccountBalances(data::Database& db);

}  // namespace finance
