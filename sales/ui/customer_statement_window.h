// TForm1 "客户收支情况": one customer's amounts due and paid, day by day.
#pragma once

#include "sales/customer_funds.h"
#include "sales/ui/sales_env.h"
#include "widgets/list_screen.h"

class QComboBox;

namespace widgets {
class DataGrid;
}

namespace sales::ui {

class TForm1 : public widgets::ListScreen {
    Q_OBJECT

  public:
    // Shows the statement of the customer with this code (the first customer without one).
    TForm1(const SalesEnv& env, const QString& customerCode = {}, QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    QComboBox* customerBox() const { return customers_; }
    QString customerCode() const;

  private:
    void showStatement();

    SalesEnv env_;
    QComboBox* customers_;
    widgets::DataGrid* grid_;
};

}  // namespace sales::ui
