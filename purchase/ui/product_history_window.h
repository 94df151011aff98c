// Tjinhuo_m_frm and Ttuihuo_m_frm: one product's purchases ("进货明细") or returns ("退货明细"),
// opened from the stock list or a summary, or for the product of a barcode typed in.
#pragma once

#include <QDialog>
#include <optional>

#include "purchase/purchase_lists.h"
#include "purchase/purchase_return.h"
#include "purchase/ui/purchase_env.h"

class QLabel;
class QLineEdit;

namespace widgets {
class DataGrid;
}

namespace purchase::ui {

class ProductHistoryWindow : public QDialog {
    Q_OBJECT

  public:
    // The product's rows over all dates, or over the period of the summary that opened it.
    ProductHistoryWindow(const PurchaseEnv& env, InoutKind kind, const QString& productCode,
                         const std::optional<Period>& period, QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    QLineEdit* barcodeEdit() const { return barcode_; }
    QString productCode() const { return product_ ? product_->code : QString(); }
    QString blockText() const;

    // Enter in "条形码：": the stock-counted product of that barcode, every date.
    void lookUpBarcode();
    void print();

  private:
    void showProduct();

    PurchaseEnv env_;
    InoutKind kind_;
    std::optional<StockProduct> product_;
    QLineEdit* barcode_;
    QLabel* code_;
    QLabel* block_;
    widgets::DataGrid* grid_;
};

class Tjinhuo_m_frm : public ProductHistoryWindow {
  public:
    Tjinhuo_m_frm(const PurchaseEnv& env, const QString& productCode,
                  const std::optional<Period>& period, QWidget* parent = nullptr)
        : ProductHistoryWindow(env, InoutKind::Purchase, productCode, period, parent) {}
};

class Ttuihuo_m_frm : public ProductHistoryWindow {
  public:
    Ttuihuo_m_frm(const PurchaseEnv& env, const QString& productCode,
                  const std::optional<Period>& period, QWidget* parent = nullptr)
        : ProductHistoryWindow(env, InoutKind::Return, productCode, period, parent) {}
};

// Opens the history of the product as a modal window.
void ShowProductHistory(const PurchaseEnv& env, InoutKind kind, const QString& productCode,
                        const std::optional<Period>& period, QWidget* parent);

}  // namespace purchase::ui
