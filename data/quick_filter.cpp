// QuickFilter over the rows held in memory.
#include "data/quick_filter.h"

#include <algorithm>

namespace data {

void QuickFilter(ResultSet& rows, const QString& text) {
    if (rows.sourceRowCount() == 0) return;
    const QString word = text.trimmed();
    if (word.isEmpty()) {
        rows.clearRowFilter();
        return;
    }
    auto tests = std::make_shared<std::vector<TextTest>>();
    for (int c = 0; c < rows.columnCount(); ++c)
        if (rows.columnKind(c) == ResultSet::ColumnKind::Text)
            tests->emplace_back(rows, c, [word](const QString& t) {
                return t.contains(word, Qt::CaseInsensitive);
            });
    // Only cells holding text count: a number in a text column is not searched.
    auto contains = [tests](const ResultSet& rs, int sourceRow) {
        return std::any_of(tests->begin(), tests->end(),
                           [&](const TextTest& t) { return t(rs, sourceRow) == 1; });
    };
    // Nothing matching leaves the full list visible.
    rows.setRowFilter(contains);
    if (rows.isEmpty()) rows.clearRowFilter();
}

}  // namespace data
