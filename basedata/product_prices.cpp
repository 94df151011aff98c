// The price tab's rows: loaded once, edited in memory, written with the product.
#include "basedata/product_prices.h"

#include <algorithm>

namespace basedata {

// Replaces both the rows and the pending deletions with what is stored, so loading again discards
// unsaved edits. Each row starts with changed false and keeps its stored ID.
void ProductPrices::load(data::Database& db, const QString& productCode) {
    const data::ResultSet rs =
        db.query(QStringLiteral(" SELECT ID, GoodsID, price, Notes  FROM SpJianGe  "
                                "WHERE GoodsID = :GoodsID "),
                 {{"GoodsID", productCode}});
    rows_.clear();
    removed_.clear();
    for (int r = 0; r < rs.rowCount(); ++r)
        rows_.push_back({rs.integer(r, u"ID"), rs.money(r, u"price"), rs.text(r, u"Notes"), false});
    loaded_ = true;
}

// Any row from 0 to rows_.size() is accepted; a larger or negative index is refused without a
// message. The price is checked before anything is touched, so a refusal leaves the row as it was.
EntryResult ProductPrices::post(int row, const QString& priceText, const QString& notes) {
    if (row < 0 || row > int(rows_.size())) return EntryResult::refused({});
    if (priceText.trimmed().isEmpty())
        return EntryResult::refused(PriceMissingText, QStringLiteral("price"));
    const std::optional<data::Money> price = data::Money::parse(priceText);
    if (!price) return EntryResult::refused(NotANumberText(priceText), QStringLiteral("price"));
    // Posting at index rows_.size() (for example 3 on a list of 3) appends a default Row with id
    // 0. write() then inserts it.
    if (row == int(rows_.size())) rows_.push_back({});
    Row& r = rows_[row];
    r.price = *price;
    r.notes = notes.trimmed();
    r.changed = true;
    // Setting loaded_ here lets a list that was never read still write the rows posted into it.
    loaded_ = true;
    return EntryResult::done({});
}

void ProductPrices::remove(int row) {
    if (row < 0 || row >= int(rows_.size())) return;
    // Only stored rows need a delete; an unsaved row (id 0) simply disappears from rows_.
    if (rows_[row].id != 0) removed_.push_back(rows_[row].id);
    rows_.erase(rows_.begin() + row);
}

bool ProductPrices::hasChanges() const {
    return !removed_.empty() ||
           std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.changed; });
}

// Deletions run first, then each row: id 0 is inserted whether or not it is marked changed, and a
// stored row is updated only when changed.
void ProductPrices::write(data::Database& db, const QString& productCode) const {
    if (!loaded_) return;
    for (qint64 id : removed_)
        db.exec(QStringLiteral("delete * from SpJianGe where ID=:ID"), {{"ID", id}});
    for (const Row& r : rows_) {
        if (r.id == 0) {
            db.exec(QStringLiteral("insert into SpJianGe (GoodsID,price,Notes) "
                                   "values (:GoodsID,:price,:Notes)"),
                    {{"GoodsID", productCode}, {"price", r.price}, {"Notes", r.notes}});
        } else if (r.changed) {
            db.exec(
                QStringLiteral("update SpJianGe set GoodsID=:GoodsID,price=:price,"
                               "Notes=:Notes where ID=:ID"),
                {{"GoodsID", productCode}, {"price", r.price}, {"Notes", r.notes}, {"ID", r.id}});
        }
    }
}

}  // namespace basedata
