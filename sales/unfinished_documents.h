// Sales documents that a crash or a power cut left open: the number-holding row is still there
// and the lines have taken their goods out of stock, but the document was never settled. The
// start-up cancels them as "取消" would and tells the user which they were.
#pragma once

#include <vector>

#include "sales/sales_document.h"

namespace sales {

// Cancels every unfinished document (stock given back, rows removed) in one transaction and
// says what went back, document by document in number order.
std::vector<CancelledDocument> CancelUnfinishedDocuments(data::Database& db);

// The message the start-up shows; empty when nothing was cancelled.
QString UnfinishedDocumentsText(const std::vector<CancelledDocument>& cancelled);

}  // namespace sales
