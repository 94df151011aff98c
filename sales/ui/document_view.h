// Txf_mx_frm "查看客户消费": one document as it is printed; the fields can be corrected before
// printing, and what they show is what the delivery note prints.
#pragma once

#include <QDialog>

#include "sales/delivery_note.h"
#include "sales/ui/sales_env.h"

class QDateEdit;
class QLineEdit;
class QTabWidget;

namespace reports {
class FReport;
}
namespace widgets {
class DataGrid;
}

namespace sales::ui {

class Txf_mx_frm : public QDialog {
    Q_OBJECT

  public:
    Txf_mx_frm(const SalesEnv& env, DocumentView view, QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    QTabWidget* tabs() const { return tabs_; }
    // The view as the fields now hold it.
    DocumentView shown() const;
    // The delivery note of what is shown.
    DeliveryNote note() const;

    // "打印": the delivery note's preview.
    void print();
    // Prints the delivery note into a PDF file; false with the reason shown.
    bool printToPdf(const QString& path);
    // "设计单据样式".
    void design();

  private:
    QString templatePath() const;
    // The template loaded with the note's variables and lines.
    void fill(reports::FReport& report) const;

    SalesEnv env_;
    DocumentView view_;
    QDateEdit* date_;
    QLineEdit* number_;
    QLineEdit* customer_;
    QLineEdit* staff_;
    QLineEdit* remark_;
    QLineEdit* labourFee_;
    QLineEdit* repairItem_;
    QLineEdit* repairRemark_;
    QTabWidget* tabs_;
    widgets::DataGrid* grid_;
};

}  // namespace sales::ui
