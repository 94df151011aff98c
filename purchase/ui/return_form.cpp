// The purchase return form: the product by barcode, chooser or the stock list, and the save.
#include "purchase/ui/return_form.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "basedata/choosers.h"
#include "basedata/ui/product_block.h"
#include "widgets/entry_helpers.h"
#include "widgets/messages.h"

namespace purchase::ui {

namespace {

// Builds the stock, price and quantity fields, each named so it can be found by object name. The
// constructor makes the stock one read-only afterwards.
QLineEdit* numberField(const QString& text, const char* name) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QString::fromLatin1(name));
    widgets::AcceptMoneyOnly(edit);  // digits and "." only: no sign can be typed
    return edit;
}

}  // namespace

Ttuihuo_frm::Ttuihuo_frm(const PurchaseEnv& env, const QString& productCode, QWidget* parent)
    : QDialog(parent),
      env_(env),
      numberEdit_(new QLineEdit),
      barcode_(new QLineEdit),
      code_(new QLabel(NoProductCodeText)),
      block_(new QLabel),
      stock_(numberField(QStringLiteral("0"), "stock")),
      date_(new QDateEdit(QDate::currentDate())),
      price_(numberField(QStringLiteral("0"), "price")),
      quantity_(numberField(QStringLiteral("0"), "quantity")) {
    setWindowTitle(ReturnCaption);
    numberEdit_->setObjectName(QStringLiteral("number"));
    numberEdit_->setReadOnly(true);
    barcode_->setObjectName(QStringLiteral("barcode"));
    code_->setObjectName(QStringLiteral("code"));
    stock_->setReadOnly(true);
    date_->setObjectName(QStringLiteral("date"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy年M月d日"));

    auto* choose = new QPushButton(QStringLiteral("选择产品"));
    // Only 确定 is the default button. Without this, Enter could press 选择产品 instead.
    choose->setAutoDefault(false);
    auto* barcodeRow = new QHBoxLayout;
    barcodeRow->addWidget(barcode_, 1);
    barcodeRow->addWidget(choose);
    QHBoxLayout* blockRow = basedata::ui::ProductBlockRow(block_);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("流水号："), numberEdit_);
    form->addRow(QStringLiteral("条形码："), barcodeRow);
    form->addRow(QStringLiteral("编号："), code_);
    form->addRow(blockRow);
    form->addRow(QStringLiteral("现有库存："), stock_);

    auto* group = new QGroupBox(QStringLiteral("本次进货："));
    auto* groupForm = new QFormLayout(group);
    groupForm->addRow(QStringLiteral("日期："), date_);
    auto* priceRow = new QHBoxLayout;
    priceRow->addWidget(price_, 1);
    priceRow->addWidget(new QLabel(QStringLiteral("元")));
    groupForm->addRow(QStringLiteral("退货价："), priceRow);
    groupForm->addRow(QStringLiteral("数量："), quantity_);

    auto* ok = new QPushButton(QStringLiteral("确定"));
    auto* cancel = new QPushButton(QStringLiteral("取消"));
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    status->showMessage(ReturnStatusText);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->addWidget(status);

    connect(choose, &QPushButton::clicked, this, &Ttuihuo_frm::chooseProduct);
    connect(ok, &QPushButton::clicked, this, &Ttuihuo_frm::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the barcode looks the product up; elsewhere it moves to the next field. The
    // barcode's own filter is installed last, so it sees Enter first.
    widgets::EnterMovesFocus::install(this, ok);
    widgets::OnEnter(barcode_, [this] { lookUpBarcode(); });

    widgets::RunShowingErrors(this, [&] {
        // An unknown product code leaves the defaults in place (NoProductCodeText, stock 0) and
        // shows no message.
        if (!productCode.isEmpty())
            if (const std::optional<StockProduct> p = ProductByCode(env_.db, productCode))
                showProduct(*p);
        // The number is reserved last in the guarded block. If the product lookup throws, nothing
        // is reserved, number_ stays empty and release() returns without touching the database.
        number_ = ReserveReturnNumber(env_.db);
        numberEdit_->setText(number_);
    });
    (productCode.isEmpty() ? barcode_ : quantity_)->setFocus();
}

// The destructor releases too, for a form destroyed without passing through done(). released_
// turns the second call into a no-op.
Ttuihuo_frm::~Ttuihuo_frm() {
    release();
}

QString Ttuihuo_frm::number() const {
    return number_;
}

QString Ttuihuo_frm::productCode() const {
    return code_->text();
}

QString Ttuihuo_frm::blockText() const {
    return block_->text();
}

// The barcode box is overwritten as well, so a product picked from the chooser shows its own
// barcode.
void Ttuihuo_frm::showProduct(const StockProduct& product) {
    code_->setText(product.code);
    block_->setText(product.blockText());
    barcode_->setText(product.barcode);
    stock_->setText(QString::number(product.stock));
}

void Ttuihuo_frm::lookUpBarcode() {
    widgets::RunShowingErrors(this, [&] {
        const std::optional<StockProduct> p = StockProductByBarcode(env_.db, barcode_->text());
        // An unknown barcode only clears the box. The product shown before, with its code and
        // stock, stays on the form.
        if (!p) {
            widgets::ShowMessage(this, UnknownStockBarcodeText);
            barcode_->clear();
            barcode_->setFocus();
            return;
        }
        showProduct(*p);
        quantity_->setFocus();
        // Selecting the old quantity lets the next keystrokes replace it.
        quantity_->selectAll();
    });
}

void Ttuihuo_frm::chooseProduct() {
    // Without a chooser in the environment, the button does nothing.
    if (!env_.chooseProduct) return;
    const std::optional<basedata::ChooserCall> call = basedata::MakeChooserCall(
        basedata::ChooserList::Products, basedata::ChooserOpener::PurchaseReturn);
    // The receiver reads only 编号 from the handover and looks the product up again by that code.
    env_.chooseProduct(this, *call, [this](const basedata::Handover& h) {
        widgets::RunShowingErrors(this, [&] {
            // The stock is read again: the list may show it as it was when the list opened.
            if (const std::optional<StockProduct> p = ProductByCode(env_.db, h.value("编号")))
                showProduct(*p);
        });
    });
}

void Ttuihuo_frm::save() {
    // The texts go to SaveReturn unchecked. It decides validity and returns the message plus the
    // name of the field to focus.
    const ReturnInput input{number_, date_->date(), code_->text(), quantity_->text(),
                            price_->text()};
    basedata::EntryResult result;
    if (!widgets::RunShowingErrors(this, QStringLiteral("保存退货单失败"),
                                   [&] { result = SaveReturn(env_.db, input); }))
        return;
    // The message is shown for both outcomes, before the result is tested.
    widgets::ShowMessage(this, result.message);
    if (!result.ok) {
        // "shuliang" focuses the quantity and "jtjg" the price. Any other value leaves the focus
        // where it is.
        if (result.focus == QStringLiteral("shuliang")) quantity_->setFocus();
        if (result.focus == QStringLiteral("jtjg")) price_->setFocus();
        return;
    }
    saved_ = true;
    // The fields are reset before accept(), so nothing is left in them if the dialog object is
    // shown again.
    stock_->setText(QStringLiteral("0"));
    quantity_->clear();
    barcode_->clear();
    accept();
}

void Ttuihuo_frm::release() {
    // Runs at most once, and only after a number was reserved. done() and the destructor may both
    // call it.
    if (released_ || number_.isEmpty()) return;
    released_ = true;
    // Removes the placeholder when it is still one; a saved return stays.
    try {
        ReleaseReturnNumber(env_.db, number_);
    } catch (const data::SqlError&) {
        // A placeholder left behind names no product, so no list or stock figure shows it.
    }
}

// accept() and reject() both end here, so the number is released before the dialog closes. The
// destructor's call then finds released_ set.
void Ttuihuo_frm::done(int result) {
    release();
    QDialog::done(result);
}

}  // namespace purchase::ui
