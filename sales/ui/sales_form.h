// Tsf_frm "销售单据" / "维修记录": the sales document and the repair record. Each line takes its
// goods out of stock as it is entered; the document is left only through "确定" (settlement)
// or "取消" (everything undone).
#pragma once

#include <QDialog>

#include "sales/sales_document.h"
#include "sales/ui/sales_env.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableView;

namespace widgets {
class LineModel;
class TitlePanel;
}  // namespace widgets

namespace sales::ui {

class Tsf_frm : public QDialog {
    Q_OBJECT

  public:
    explicit Tsf_frm(const SalesEnv& env, QWidget* parent = nullptr);

    // The header as the fields hold it now.
    DocumentHeader header() const;
    QString number() const { return header_.number; }
    widgets::LineModel* lines() const { return lines_; }
    QTableView* table() const { return table_; }
    QTabWidget* tabs() const { return tabs_; }
    widgets::TitlePanel* titlePanel() const { return title_; }
    QAction* addLineAction() const { return add_; }
    QAction* deleteLineAction() const { return delete_; }
    QLineEdit* customerEdit() const { return customerName_; }
    QLineEdit* staffEdit() const { return staffName_; }
    QLineEdit* labourFeeEdit() const { return labourFee_; }
    QComboBox* repairItemBox() const { return repairItem_; }
    QString footerText() const;
    // False when no number could be taken: the screen is not to be shown.
    bool opened() const { return !header_.number.isEmpty(); }
    bool settled() const { return settled_; }
    bool cancelled() const { return cancelled_; }

    // "查找" at the customer and at the staff.
    void chooseCustomer();
    void chooseStaff();
    // "添加消费名目": the product list; each chosen product opens the price-and-quantity dialog.
    void chooseProducts();
    // "删除消费名目" on the selected line.
    void deleteLine();
    // "确定": the checks, then the settlement dialog; a settled document closes the screen.
    void confirm();
    // "取消": the document and its lines go, their goods back into stock.
    void cancelDocument();
    // Reloads the lines from the database.
    void reload();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void addChosenProduct(const basedata::Handover& product);
    void finish();

    SalesEnv env_;
    DocumentHeader header_;
    widgets::TitlePanel* title_;
    QLineEdit* customerName_;
    QDateEdit* date_;
    QLineEdit* number_;
    QTabWidget* tabs_;
    widgets::LineModel* lines_;
    QTableView* table_;
    QLabel* footer_;
    QLineEdit* staffName_;
    QLineEdit* remark_;
    QLineEdit* labourFee_;
    QComboBox* repairItem_;
    QLineEdit* repairRemark_;
    QAction* add_;
    QAction* delete_;
    bool settled_ = false;
    bool cancelled_ = false;
    bool leaving_ = false;
};

}  // namespace sales::ui
