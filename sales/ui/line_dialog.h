// Tdj_sl_frm "单价与数量": the price and quantity of one line, opened over the product list when
// a product is chosen for the sales document.
#pragma once

#include <QDialog>

#include "basedata/choosers.h"
#include "data/database.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace sales::ui {

class Tdj_sl_frm : public QDialog {
    Q_OBJECT

  public:
    // `product` is the chosen row of the product list; the line goes into document `number`,
    // whose customer's earlier prices the price history shows.
    Tdj_sl_frm(data::Database& db, const QString& number, const QString& customerCode,
               const basedata::Handover& product, QWidget* parent = nullptr);

    QLineEdit* priceEdit() const { return price_; }
    QLineEdit* quantityEdit() const { return quantity_; }
    QLabel* stockLabel() const { return stock_; }
    QToolButton* otherPricesButton() const { return otherPrices_; }
    // True after "确定并新增": the product list stays open for the next line.
    bool addAnother() const { return addAnother_; }

    // "确定" (another = false) and "确定并新增": the line is written, or the refusal shown and
    // the dialog kept open.
    void addLine(bool another);

  private:
    void showPriceHistory();

    data::Database& db_;
    QString number_;
    QString customerCode_;
    QString productCode_;
    QLineEdit* price_;
    QLineEdit* quantity_;
    QLabel* stock_;
    QToolButton* otherPrices_;
    bool addAnother_ = false;
};

}  // namespace sales::ui
