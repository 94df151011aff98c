// Company income/expense items (table item): the list and its kinds, adding, editing and
// deleting, and the built-in item that transfers between company accounts are booked under.
#pragma once

#include <QStringList>

#include "basedata/entry_result.h"
#include "data/database.h"

namespace finance {

// The item every transfer between two company accounts is booked under; it cannot be deleted.
inline const QString TransferItemName = QStringLiteral("公司帐号之间划转");
inline const QString IncomeKind = QStringLiteral("收入");
inline const QString ExpenseKind = QStringLiteral("支出");
// The root node of the item and funds trees.
inline const QString AllItemsText = QStringLiteral("全部收支项目");

// The kinds the item forms offer.
QStringList ItemKinds();

struct ItemInput {
    QString code;    // 编号 (bianhao)
    QString name;    // 收支项目名称 (itemname)
    QString pinyin;  // 名称拼音简码 (py)
    QString kind;    // 类别 (leibie): "收入" or "支出"
};

// The kinds in use, one each, in the order the database gives them (items without a kind, such
// as the transfer item made at start-up, give no node).
QStringList LoadItemKinds(data::Database& db);
// The item list (编号, 收支项目名称, 名称拼音简码, 类别): every item, or only those of a kind.
data::ResultSet LoadItems(data::Database& db, const QString& kind = {});

// A new item form with the next code ("SZ" + six digits) and the kind given (may be empty).
ItemInput NewItemInput(data::Database& db, const QString& kind = {});
// The item with this code, for its edit form; blank when there is none.
ItemInput LoadItem(data::Database& db, const QString& code);

// Adds an item: name, pinyin and kind must be given and the name must not be taken (whatever
// the kind). A code taken meanwhile is replaced by the next free one (returned as `code`).
basedata::EntryResult AddItem(data::Database& db, const ItemInput& input);
// Writes an edited item; its name must not be another item's.
basedata::EntryResult EditItem(data::Database& db, const ItemInput& input);

// Whether the item may be deleted: the refusal, or an empty text. The transfer item and an item
// a movement refers to stay.
QString CheckItemDeletion(data::Database& db, const QString& code);
basedata::Question DeleteItemQuestion(const QString& code, const QString& name);
// Deletes the item after the same checks.
basedata::EntryResult DeleteItem(data::Database& db, const QString& code);

// The code of the transfer item; creates the item when it is missing (as start-up does).
QString EnsureTransferItem(data::Database& db);

}  // namespace finance
