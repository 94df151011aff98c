// QuickFilter over the rows held in memory.
#include "data/quick_filter.h"

namespace data {

void QuickFilter(ResultSet& rows, const QString& text) {
    if (rows.sourceRowCount() == 0) return;
    const QString word = text.trimmed();
    if (word.isEmpty()) {
        rows.clearRowFilter();
        return;
    }
    std::vector<int> textColumns;
    for (int c = 0; c < rows.columnCount(); ++c)
        if (rows.columnKind(c) == ResultSet::ColumnKind::Text) textColumns.push_back(c);
    auto contains = [word, textColumns](const ResultSet& rs, int sourceRow) {
        for (int c : textColumns) {
            const QVariant v = rs.sourceValue(sourceRow, c);
            if (v.typeId() == QMetaType::QString &&
                v.toString().contains(word, Qt::CaseInsensitive))
                return true;
        }
        return false;
    };
    bool any = false;
    for (int r = 0; r < rows.sourceRowCount() && !any; ++r) any = contains(rows, r);
    if (any)
        rows.setRowFilter(contains);
    else
        rows.clearRowFilter();
}

}  // namespace data
