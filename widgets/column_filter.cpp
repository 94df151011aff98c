// ColumnFilter: reading a filter-row text and testing cells against it.
#include "widgets/column_filter.h"

#include <array>
#include <utility>

namespace widgets {

// The text is trimmed before parsing. Empty text keeps every row. Non-numeric columns always match
// by contained text. In a numeric column ">=5" gives Ge 5 and "7" gives Eq 7. When the text after
// the operator is not a number, the filter stays Contains on the whole text; for example, ">abc"
// matches text containing ">abc".
ColumnFilter ColumnFilter::parse(const QString& text, bool numeric) {
    ColumnFilter f;
    const QString typed = text.trimmed();
    if (typed.isEmpty()) return f;
    f.op_ = Op::Contains;
    f.text_ = typed;
    if (!numeric) return f;
    // Two-character operators first, so that ">=" is not read as ">" followed by "=5".
    static const std::array<std::pair<const char*, Op>, 6> operators{{{"<>", Op::Ne},
                                                                      {">=", Op::Ge},
                                                                      {"<=", Op::Le},
                                                                      {"=", Op::Eq},
                                                                      {">", Op::Gt},
                                                                      {"<", Op::Lt}}};
    // Without an operator, a bare number asks for equality.
    Op op = Op::Eq;
    QString number = typed;
    for (const auto& [mark, which] : operators) {
        if (typed.startsWith(QLatin1String(mark))) {
            op = which;
            number = typed.mid(int(qstrlen(mark)));
            break;
        }
    }
    if (const auto value = data::Money::parse(number)) {
        f.op_ = op;
        f.number_ = *value;
    }
    return f;
}

// Contains filters test the cell's shown text. A null cell fails every numeric comparison, "<>"
// included.
bool ColumnFilter::matches(const data::ResultSet& rows, int row, int column,
                           const GridColumn& def) const {
    if (op_ == Op::All) return true;
    if (op_ == Op::Contains) return matchesText(CellText(rows, row, column, def));
    if (rows.isNull(row, column)) return false;
    // A red-negative column shows magnitudes, so its values compare as shown.
    const data::Money stored = NumericValue(rows, row, column);
    // For example, a stored -30 in a red-negative column is compared as 30, so ">20" keeps it.
    const data::Money value = def.redNegative ? stored.abs() : stored;
    switch (op_) {
        case Op::Eq:
            return value == number_;
        case Op::Ne:
            return value != number_;
        case Op::Lt:
            return value < number_;
        case Op::Le:
            return value <= number_;
        case Op::Gt:
            return value > number_;
        case Op::Ge:
            return value >= number_;
        // All and Contains have already returned, so every numeric operator is handled above.
        default:
            return true;
    }
}

}  // namespace widgets
