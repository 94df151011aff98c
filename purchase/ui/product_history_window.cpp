// The per-product history: the product block, its rows, the barcode lookup and printing.
#include "purchase/ui/product_history_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basedata/ui/product_block.h"
#include "purchase/ui/list_print.h"
#include "reports/engine/report_faces.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace purchase::ui {

// All loading happens in the constructor. If it fails, the error is shown and the dialog still
// opens, with whatever was filled before the failure.
ProductHistoryWindow::ProductHistoryWindow(const PurchaseEnv& env, InoutKind kind,
                                           const QString& productCode,
                                           const std::optional<Period>& period, QWidget* parent)
    : QDialog(parent),
      env_(env),
      kind_(kind),
      barcode_(new QLineEdit),
      code_(new QLabel),
      block_(new QLabel),
      grid_(new widgets::DataGrid) {
    setWindowTitle(HistoryTexts(kind).caption);
    barcode_->setObjectName(QStringLiteral("barcode"));
    code_->setObjectName(QStringLiteral("code"));

    QHBoxLayout* blockRow = basedata::ui::ProductBlockRow(block_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("条形码："), barcode_);
    form->addRow(QStringLiteral("编号："), code_);
    form->addRow(blockRow);

    grid_->setColumns(
        {{.field = DateColumn(kind), .width = 140, .footer = widgets::FooterKind::Label},
         {.field = QuantityColumn(kind), .width = 120, .footer = widgets::FooterKind::Sum}});
    auto* print = new QPushButton(QStringLiteral("打印"));
    auto* close = new QPushButton(QStringLiteral("退出"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(520, 480);

    connect(barcode_, &QLineEdit::returnPressed, this, &ProductHistoryWindow::lookUpBarcode);
    connect(print, &QPushButton::clicked, this, &ProductHistoryWindow::print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // With autoDefault off, Enter in the barcode box only runs the lookup and does not also press
    // "打印" or "退出".
    print->setAutoDefault(false);
    close->setAutoDefault(false);

    widgets::RunShowingErrors(this, [&] {
        // product_ stays empty when the code finds no product. showProduct then blanks both
        // labels, and the rows are still loaded by the given code.
        product_ = ProductByCode(env_.db, productCode);
        showProduct();
        // Uses the period of the summary that opened the window, or every date when it is empty.
        grid_->setRows(LoadProductHistory(env_.db, kind_, productCode, period));
    });
}

QString ProductHistoryWindow::blockText() const {
    return block_->text();
}

void ProductHistoryWindow::showProduct() {
    code_->setText(product_ ? product_->code : QString());
    block_->setText(product_ ? product_->blockText() : QString());
    // The barcode is filled only while the box is empty, so a barcode already typed there is not
    // overwritten.
    if (product_ && barcode_->text().trimmed().isEmpty()) barcode_->setText(product_->barcode);
}

void ProductHistoryWindow::lookUpBarcode() {
    widgets::RunShowingErrors(this, [&] {
        std::optional<StockProduct> found = StockProductByBarcode(env_.db, barcode_->text());
        // For an unknown barcode, or one whose product does not count stock, the box is cleared
        // and refocused. The shown product and its rows stay as they were.
        if (!found) {
            widgets::ShowMessage(this, UnknownStockBarcodeText);
            barcode_->clear();
            barcode_->setFocus();
            return;
        }
        product_ = std::move(found);
        showProduct();
        // Rows after a lookup cover every date; the period the window was opened with no longer
        // applies.
        grid_->setRows(LoadProductHistoryDates(env_.db, kind_, product_->code));
    });
}

void ProductHistoryWindow::print() {
    reports::RReport report(this);
    // An empty date range is passed because the history has no period on paper. The rows are
    // printed as the grid shows them.
    FillListReport(report, env_.home, HistoryTexts(kind_), env_.companyName, {},
                   grid_->shownRows());
    report.ShowReport();
}

void ShowProductHistory(const PurchaseEnv& env, InoutKind kind, const QString& productCode,
                        const std::optional<Period>& period, QWidget* parent) {
    // The dialog lives on the stack; exec blocks until it is closed.
    ProductHistoryWindow window(env, kind, productCode, period, parent);
    window.exec();
}

}  // namespace purchase::ui
