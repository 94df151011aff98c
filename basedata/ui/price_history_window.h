// The price history window: the dates and prices a product was sold or bought at.
#pragma once

#include <QDialog>

#include "data/result_set.h"

namespace widgets {
class DataGrid;
}

namespace basedata::ui {

// Price history window "查看历史价格" (Tlishijiage_frm): a read-only grid of 日期 and 成交价格.
// Whoever opens it gives the caption, the title and the rows.
class Tlishijiage_frm : public QDialog {
    Q_OBJECT

  public:
    Tlishijiage_frm(const QString& caption, const QString& title, data::ResultSet rows,
                    QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }

  private:
    widgets::DataGrid* grid_;
};

}  // namespace basedata::ui
