// TForm1 "客户收支情况": one customer's amounts due and paid, day by day.
#pragma once

#include "sales/customer_funds.h"
#include "sales/ui/sales_env.h"
#include "widgets/list_screen.h"

class QAction;
class QComboBox;

namespace reports {
class RReport;
}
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
    QAction* printAction() const { return print_; }
    QString customerCode() const;
    // "打印": the statement shown, under the customer's name.
    void fillReport(reports::RReport& report) const;
    void print();

  private:
    void showStatement();

    SalesEnv env_;
    QComboBox* customers_;
    widgets::DataGrid* grid_;
    QAction* print_;
};

}  // namespace sales::ui
