// QuickFilter: narrows a result set to the rows where any text column contains a word.
#pragma once

#include "data/result_set.h"

namespace data {

// Trimmed empty text clears the filter. Otherwise a row stays visible when one of its text
// columns contains the text (without regard to case). When no row would stay, the filter is
// cleared, so the full list remains visible. Nothing happens on an empty result set.
// The match runs over the rows in memory: the user's words never become statement text.
void QuickFilter(ResultSet& rows, const QString& text);

}  // namespace data
