// A product's alternative prices (table SpJianGe), edited in memory on the price tab and written
// when the product is saved.
#pragma once

#include <vector>

#include "basedata/entry_result.h"
#include "data/database.h"

namespace basedata {

inline const QString PriceMissingText = QStringLiteral("价格不能为空");

class ProductPrices {
  public:
    struct Row {
        qint64 id = 0;  // SpJianGe.ID; 0 for a row not written yet
        data::Money price;
        QString notes;
        bool changed = false;
    };

    // Reads the product's prices; done the first time the tab is entered. A list never loaded
    // writes nothing.
    void load(data::Database& db, const QString& productCode);
    bool isLoaded() const { return loaded_; }
    const std::vector<Row>& rows() const { return rows_; }

    // Posts a row: `row` equal to rows().size() appends one. A blank price is refused
    // (PriceMissingText, focus "price") and nothing changes.
    EntryResult post(int row, const QString& priceText, const QString& notes);
    void remove(int row);

    // Whether rows were added, changed or removed since the list was read.
    bool hasChanges() const;
    // Writes the pending changes with the product's code, inside the caller's transaction.
    void write(data::Database& db, const QString& productCode) const;

  private:
    bool loaded_ = false;
    std::vector<Row> rows_;
    std::vector<qint64> removed_;
};

}  // namespace basedata
