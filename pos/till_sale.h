// SaveSale: books the till's lines as one sales document in xf, in one transaction.
#pragma once

#include <QDate>

#include "data/database.h"
#include "pos/pos_line_set.h"

namespace pos {

// Who and what a till sale is booked to.
struct SaleBooking {
    qint64 groupId = 0;    // CurrentGroupId
    QString customerCode;  // DefaultCustomerCode ("普通客户")
    QString staffCode;     // the operator's code; empty for the administrator
    data::Money charged;   // the amount actually charged ("实付："), stored in bdss
    QDate today = QDate::currentDate();
};

// Takes the next "SF" number and writes, all or nothing: one xf row per line (the stored unit
// price is the line's discounted price to two decimals and bdss the amount charged, both
// written with the row, so that no saved sale ever lacks them), the stock of each product
// lowered by its quantity, and the group marked used today. Fills each line's save-time
// fields and returns the document number. On any failure nothing is written, the lines keep
// their values and the SqlError propagates.
QString SaveSale(data::Database& db, PosLineSet& lines, const SaleBooking& booking);

}  // namespace pos
