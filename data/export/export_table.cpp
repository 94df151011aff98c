// Builds an ExportTable from a result set, keeping numbers as numbers.
#include "data/export/export_table.h"

#include <algorithm>

namespace data {

const ExportCell& ExportTable::cell(int row, int column) const {
    static const ExportCell empty;
    const auto& cells = rows.at(row);
    // Columns past the end of a short row read as one shared empty cell.
    return column < int(cells.size()) ? cells[column] : empty;
}

int ExportTable::widestText(int column) const {
    const auto width = [](const QString& text) {
        int w = 0;
        // Characters below U+1100 count one and all others two, for wide CJK characters: "报表ab"
        // measures 6.
        for (QChar ch : text) w += ch.unicode() < 0x1100 ? 1 : 2;
        return w;
    };
    // Starting from the title lets a header wider than every value set the width; only each cell's
    // text is measured.
    int widest = width(columns.at(column).title);
    for (int r = 0; r < rowCount(); ++r) widest = std::max(widest, width(cell(r, column).text));
    return widest;
}

namespace {

ExportCell cellOf(const ResultSet& rs, int row, int column) {
    // Null gives an empty cell whatever the kind; a Real value that does not convert to double
    // falls back to its text.
    if (rs.isNull(row, column)) return {};
    switch (rs.columnKind(column)) {
        case ResultSet::ColumnKind::Integer:
            return ExportCell::ofInteger(rs.integer(row, column));
        case ResultSet::ColumnKind::Money:
            return ExportCell::ofMoney(rs.money(row, column));
        case ResultSet::ColumnKind::Real: {
            bool ok = false;
            const double v = rs.value(row, column).toDouble(&ok);
            return ok ? ExportCell::ofReal(v) : ExportCell::ofText(rs.text(row, column));
        }
        default:
            return ExportCell::ofText(rs.text(row, column));
    }
}

bool isNumericKind(ResultSet::ColumnKind kind) {
    return kind == ResultSet::ColumnKind::Integer || kind == ResultSet::ColumnKind::Money ||
           kind == ResultSet::ColumnKind::Real;
}

}  // namespace

ExportRows exportRowsOf(const ExportTable& table) {
    // The cell function holds the table by reference, so the table must outlive the returned rows.
    return {table.columns, table.rowCount(),
            [&table](int row, int column) { return table.cell(row, column); }};
}

ExportRows exportRowsFrom(const ResultSet& rs, const std::vector<VisibleColumn>& columns) {
    std::vector<int> source;
    ExportRows out;
    // With no columns given, every result column goes out under its own name; otherwise an unknown
    // name throws ExportError before any row is read.
    if (columns.empty()) {
        for (int c = 0; c < rs.columnCount(); ++c) {
            source.push_back(c);
            out.columns.push_back({rs.columnNames()[c], isNumericKind(rs.columnKind(c))});
        }
    } else {
        for (const VisibleColumn& column : columns) {
            const int c = rs.columnIndex(column.name);
            if (c < 0) throw ExportError(QStringLiteral("结果中没有列: %1").arg(column.name));
            source.push_back(c);
            out.columns.push_back({column.title, isNumericKind(rs.columnKind(c))});
        }
    }
    out.rowCount = rs.rowCount();
    // The rows as they are now: a copy that shares the storage, filter and sort applied.
    std::vector<int> visible(size_t(rs.rowCount()));
    for (int r = 0; r < rs.rowCount(); ++r) visible[size_t(r)] = r;
    // The selected rows and the column mapping are captured by value, not as a reference to rs;
    // export column c reads result column source[c].
    out.cell = [rows = rs.selectRows(visible), source](int row, int column) {
        return cellOf(rows, row, source.at(size_t(column)));
    };
    return out;
}

ExportTable exportTableOf(const ExportRows& rows) {
    ExportTable table;
    table.columns = rows.columns;
    table.rows.reserve(size_t(rows.rowCount));
    // Every row passes through the cell function once and is kept in memory.
    for (int r = 0; r < rows.rowCount; ++r) {
        std::vector<ExportCell> cells;
        cells.reserve(rows.columns.size());
        for (int c = 0; c < int(rows.columns.size()); ++c) cells.push_back(rows.cell(r, c));
        table.rows.push_back(std::move(cells));
    }
    return table;
}

ExportTable exportTableFrom(const ResultSet& rs, const std::vector<VisibleColumn>& columns) {
    // Gathers all rows at once, in the order and with the columns that exportRowsFrom picks.
    return exportTableOf(exportRowsFrom(rs, columns));
}

}  // namespace data
