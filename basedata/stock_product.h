// A product as the return screens and the per-product histories show it: its block of name,
// model, size and description, and its stock; found by barcode among stock-counted products or
// by code.
#pragma once

#include <QString>
#include <optional>

#include "data/database.h"

namespace basedata {

struct StockProduct {
    QString code;
    QString name;
    QString model;
    QString size;  // guige (规格)
    QString description;
    QString barcode;
    qint64 stock = 0;

    // Name, model, size and description on four lines.
    QString blockText() const;
};

// The stock-counted product with this barcode (trimmed); nothing when there is none.
std::optional<StockProduct> StockProductByBarcode(data::Database& db, const QString& barcode);
// The product with this code and its stock as it is now; nothing when there is none.
std::optional<StockProduct> ProductByCode(data::Database& db, const QString& code);

}  // namespace basedata
