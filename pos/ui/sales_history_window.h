// The till history "销售查询" (TfrmRptPosSale): one day's sales by product or by till group,
// with the commission, and the summary printed on the receipt printer.
#pragma once

#include <QDialog>

#include "pos/pos_history.h"

class QDateEdit;

namespace widgets {
class DataGrid;
}

namespace pos::ui {

class TfrmRptPosSale : public QDialog {
    Q_OBJECT

  public:
    TfrmRptPosSale(data::Database& db, const QString& shopFolder, QWidget* parent = nullptr);

    // Runs the query of that grouping for the chosen date (F5, F6; a new date re-runs the last).
    void query(HistoryGrouping grouping);
    void print();

  private:
    data::Database& db_;
    QString shopFolder_;
    HistoryGrouping grouping_ = HistoryGrouping::ByGroup;
    QDateEdit* date_;
    widgets::DataGrid* grid_;
};

}  // namespace pos::ui
