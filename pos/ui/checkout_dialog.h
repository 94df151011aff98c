// The checkout dialog "结帐" (Tpos_hj_frm): amount due, charged, tendered and change, the
// round-off, and the confirmation that books the sale, opens the drawer and prints the receipt.
#pragma once

#include <QDialog>
#include <functional>

#include "pos/checkout.h"
#include "pos/till.h"

class QLineEdit;
class QPushButton;

namespace pos::ui {

class Tpos_hj_frm : public QDialog {
    Q_OBJECT

  public:
    // Prints a booked sale document-style, when the print settings ask for that.
    using InvoicePrinter = std::function<void(QWidget* parent, const CheckoutResult& sale)>;
    Tpos_hj_frm(Till& till, InvoicePrinter printInvoice, QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void computeChange();
    void roundOff();
    void confirm();

    Till& till_;
    InvoicePrinter printInvoice_;
    CheckoutFigures figures_;
    QLineEdit* due_;
    QLineEdit* charged_;
    QLineEdit* tendered_;
    QLineEdit* change_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace pos::ui
