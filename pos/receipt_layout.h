// The receipt's columns (TwoxPosPrintMan) and their table posSetting, edited by the receipt
// designer ("小票设计器").
#pragma once

#include <vector>

#include "data/database.h"
#include "data/sql_gen.h"
#include "pos/pos_line_set.h"

namespace pos {

// One receipt column; widths count GBK bytes (a Chinese character takes 2).
struct TwoxPosPrintColumn {
    int ColIndex = 0;
    QString Field;  // a PosLineSet field
    QString Title;
    int Align = 0;  // 0 left, anything else right
    int Width = 0;

    // "%-8s" for a width-8 left column, "%6s" for a width-6 right one.
    QString format() const;
    // The text padded to the width; a longer text is kept whole and pushes the line right.
    QString apply(const QString& text) const;
};

class TwoxPosPrintMan {
  public:
    // Replaces the columns by one per row (fields Width, Align, Title, Field, ColIndex), in row
    // order; no rows keeps the columns there were.
    void LoadFromDataSet(const data::ResultSet& rows);
    int count() const { return int(columns_.size()); }
    const TwoxPosPrintColumn& column(int i) const { return columns_.at(i); }
    std::vector<TwoxPosPrintColumn>& columns() { return columns_; }

    // The column titles, each padded to its column.
    QString HeaderLine() const;
    // A line's fields, each padded to its column; a field the line lacks throws SqlError.
    QString RowLine(const PosLine& line) const;

  private:
    std::vector<TwoxPosPrintColumn> columns_;
};

inline const QString PosInvoiceCategory = QStringLiteral("PosInvoice");

// The till's column list and its reload flag: read from posSetting before a receipt when the
// flag is set (at the start and after a saved design), then kept.
class ReceiptColumns {
  public:
    const TwoxPosPrintMan& get(data::Database& db);
    void markForReload() { reload_ = true; }

  private:
    TwoxPosPrintMan man_;
    bool reload_ = true;
};

// The designer's rows of one category, edited in memory and written on save.
class ReceiptLayoutEditor {
  public:
    ReceiptLayoutEditor(data::Database& db, QString category);
    data::RowSet& rows() { return rows_; }
    // "添加列": CataType the category, Width 8, Align 0, ColIndex the number of rows before it.
    int addColumn();
    // "删除列".
    void removeColumn(int row);
    // "保存(&Y)": writes the added, changed and removed rows in one transaction.
    void save();
    // The columns the rows describe as they stand (saved or not), in ColIndex order.
    TwoxPosPrintMan columns() const;

  private:
    void load();

    data::Database& db_;
    QString category_;
    data::RowSet rows_;
};

}  // namespace pos
