// Param: one named value bound to a ":name" placeholder of a statement.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

#include "data/money.h"

namespace data {

// Values bind by type: text, whole numbers, money (stored rounded to four decimals),
// dates (as "YYYY-MM-DD" text), booleans (-1 or 0, as the old engine stored them) and null.
struct Param {
    QString name;    // without the leading ':'; matched without regard to case
    QVariant value;  // a null QVariant binds NULL

    Param(QString n, QVariant v) : name(std::move(n)), value(std::move(v)) {}
    Param(QString n, const QString& v) : name(std::move(n)), value(v) {}
    Param(QString n, const char* v) : name(std::move(n)), value(QString::fromUtf8(v)) {}
    Param(QString n, int v) : name(std::move(n)), value(qint64(v)) {}
    Param(QString n, qint64 v) : name(std::move(n)), value(v) {}
    Param(QString n, bool v) : name(std::move(n)), value(v) {}
    Param(QString n, Money v) : name(std::move(n)), value(QVariant::fromValue(v)) {}
    Param(QString n, const QDate& v) : name(std::move(n)), value(v) {}
    Param(QString n, std::nullptr_t) : name(std::move(n)) {}
};

using Params = std::vector<Param>;

}  // namespace data
