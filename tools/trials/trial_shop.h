// The trial shop: the database the trials break, the business the driver does in it, and the
// checks the supervisor runs after every kill or power cut.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <random>

#include "data/database.h"

namespace trials {

// Every product starts with this stock; the supervisor counts from it.
constexpr qint64 kStartStock = 1000000;
// The prepaid customer's balance at the start: enough for every payment from it.
constexpr qint64 kStartBalanceYuan = 100000000;
constexpr int kProducts = 8;

// Creates the shop at `path` (which must not exist): schema, the walk-in, a credit and a
// prepaid customer, a clerk, and kProducts stock-counted products with barcodes.
void CreateTrialShop(const QString& path);

// What the driver reports for each document it saved: "T" till sale, "S" sales document with
// settlement, "P" purchase, "R" customer return, "B" purchase return, followed by the number. A
// line is written only after the commit.
struct Committed {
    QChar kind;
    QString number;
};

// Saves one document of a kind chosen by `rng`; every line of it has the document's line count
// as its quantity, which is what lets the checks tell a whole document from a part of one.
// Throws SqlError when the program refuses or fails.
Committed SaveOneDocument(data::Database& db, qint64 tillGroup, std::mt19937& rng);

// What the checks found.
struct TrialFindings {
    QStringList faults;
    int documents = 0;  // documents looked at
};

// The start-up clean-up of the program, then every check: the engine's integrity, every document
// whole or absent (lines, amount charged, payment record, account change), stock equal to its
// movements since the start, no number used twice, and each number in `committed` present as
// its kind. A number reported twice is a fault too (the caller passes every report).
TrialFindings CleanUpAndCheck(data::Database& db, const QList<Committed>& committed);

}  // namespace trials
