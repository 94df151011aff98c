// The customer return entry: customer, product by barcode or chooser, price, quantity, staff,
// and the save with its checks.
#include "sales/ui/customer_return_form.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basedata/choosers.h"
#include "basedata/ui/product_block.h"
#include "sales/ui/funds_parts.h"
#include "widgets/entry_helpers.h"
#include "widgets/messages.h"

namespace sales::ui {

namespace {

// Each find button gets an object name so it can be looked up by name. It is not auto-default, so
// Enter never presses it merely because it has focus.
QPushButton* findButton(const char* objectName) {
    auto* b = new QPushButton(QStringLiteral("查找"));
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    return b;
}

// A field beside a caption after it ("元", a note).
QHBoxLayout* withNote(QWidget* field, const QString& note) {
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(new QLabel(note));
    return row;
}

}  // namespace

// The customer starts as the session's default: the code is set here and the name in the body.
// Price and quantity start at "0", and code_ and block_ show placeholder texts until a product is
// shown.
Tkh_tuihuo_frm::Tkh_tuihuo_frm(const SalesEnv& env, QWidget* parent)
    : QDialog(parent),
      env_(env),
      customerCode_(env.session.DefaultCustomerCode),
      customerName_(ShownField({}, QStringLiteral("customerName"))),
      findCustomer_(findButton("findCustomer")),
      date_(new QDateEdit(QDate::currentDate())),
      numberEdit_(ShownField({}, QStringLiteral("number"))),
      barcode_(new QLineEdit),
      code_(new QLabel(ReturnPlaceholderCode)),
      block_(new QLabel(NoReturnProductLabel)),
      price_(new QLineEdit(QStringLiteral("0"))),
      quantity_(new QLineEdit(QStringLiteral("0"))),
      staff_(new StaffField(env, basedata::ChooserOpener::CustomerReturn)) {
    setWindowTitle(CustomerReturnCaption);
    customerName_->setText(env_.session.DefaultCustomerName);
    date_->setObjectName(QStringLiteral("date"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    barcode_->setObjectName(QStringLiteral("barcode"));
    code_->setObjectName(QStringLiteral("code"));
    price_->setObjectName(QStringLiteral("price"));
    quantity_->setObjectName(QStringLiteral("quantity"));
    // Price takes money only and quantity whole numbers only. The note beside the quantity asks
    // for no minus sign, because SaveCustomerReturn receives both fields as typed.
    widgets::AcceptMoneyOnly(price_);
    widgets::AcceptWholeNumberOnly(quantity_);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("客户名称：")));
    head->addWidget(customerName_, 2);
    head->addWidget(findCustomer_);
    head->addSpacing(12);
    head->addWidget(new QLabel(QStringLiteral("日期：")));
    head->addWidget(date_);
    head->addSpacing(12);
    head->addWidget(new QLabel(QStringLiteral("流水号：")));
    head->addWidget(numberEdit_);

    QPushButton* findProduct = findButton("findProduct");
    auto* barcodeRow = new QHBoxLayout;
    barcodeRow->addWidget(barcode_, 1);
    barcodeRow->addWidget(findProduct);
    auto* productGroup = new QGroupBox(QStringLiteral("退货产品："));
    auto* productForm = new QFormLayout(productGroup);
    productForm->addRow(QStringLiteral("条形码："), barcodeRow);
    productForm->addRow(QStringLiteral("编号："), code_);
    productForm->addRow(basedata::ui::ProductBlockRow(block_));

    auto* amountGroup = new QGroupBox(QStringLiteral("退货单价、数量："));
    auto* amountForm = new QFormLayout(amountGroup);
    amountForm->addRow(QStringLiteral("单价："), withNote(price_, QStringLiteral("元")));
    amountForm->addRow(QStringLiteral("数量："),
                       withNote(quantity_, QStringLiteral("(退货数量请不要输入-（负）号)")));

    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("经办职员：")));
    foot->addWidget(staff_, 1);
    foot->addSpacing(24);
    foot->addLayout(OkCancelRow(this, [this] { save(); }));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(productGroup);
    layout->addWidget(amountGroup);
    layout->addLayout(foot);
    resize(680, sizeHint().height());

    connect(findCustomer_, &QPushButton::clicked, this, &Tkh_tuihuo_frm::chooseCustomer);
    connect(findProduct, &QPushButton::clicked, this, &Tkh_tuihuo_frm::chooseProduct);
    // Enter in the barcode looks the product up; elsewhere it moves on, from the quantity to
    // "确定". The barcode's own filter is installed last, so it sees Enter first.
    widgets::EnterMovesFocus::install(this);
    widgets::OnEnter(barcode_, [this] { lookUpBarcode(); });

    // The number is reserved once, when the screen opens. If that fails, the error is shown,
    // number_ stays empty, and release() later does nothing.
    widgets::RunShowingErrors(this, [&] { number_ = ReserveCustomerReturnNumber(env_.db); });
    numberEdit_->setText(number_);
    // The number field is made wide enough for the number plus two more characters, so it shows
    // whole.
    numberEdit_->setMinimumWidth(
        numberEdit_->fontMetrics().horizontalAdvance(number_ + QStringLiteral("00")));
    // Focus starts in the barcode, so a code entered there followed by Enter looks the product up
    // at once.
    barcode_->setFocus();
}

Tkh_tuihuo_frm::~Tkh_tuihuo_frm() {
    release();
}

QString Tkh_tuihuo_frm::productCode() const {
    return code_->text();
}

QString Tkh_tuihuo_frm::blockText() const {
    return block_->text();
}

// Fills code, product block and barcode from a found product; the barcode is rewritten as the
// database holds it.
void Tkh_tuihuo_frm::showProduct(const basedata::StockProduct& product) {
    code_->setText(product.code);
    block_->setText(product.blockText());
    barcode_->setText(product.barcode);
}

// An unknown barcode clears the field and keeps focus there for another try. A known one fills the
// product and moves to the price, selected so that typing replaces it. A database error is shown
// and leaves the fields as they were.
void Tkh_tuihuo_frm::lookUpBarcode() {
    widgets::RunShowingErrors(this, [&] {
        const std::optional<basedata::StockProduct> p =
            basedata::StockProductByBarcode(env_.db, barcode_->text());
        if (!p) {
            widgets::ShowMessage(this, ReturnUnknownBarcodeText);
            barcode_->clear();
            barcode_->setFocus();
            return;
        }
        showProduct(*p);
        price_->setFocus();
        price_->selectAll();
    });
}

// Without a customer chooser in the environment, the button does nothing. The callback takes "编号"
// into customerCode_ and "客户名称" into the shown name, and nothing else.
void Tkh_tuihuo_frm::chooseCustomer() {
    if (!env_.chooseCustomer) return;
    env_.chooseCustomer(this,
                        *basedata::MakeChooserCall(basedata::ChooserList::Customers,
                                                   basedata::ChooserOpener::CustomerReturn),
                        [this](const basedata::Handover& h) {
                            customerCode_ = h.value(QStringLiteral("编号"));
                            customerName_->setText(h.value(QStringLiteral("客户名称")));
                        });
}

// The product chooser's handover fills code, product label and barcode, then focuses the price.
// Unlike lookUpBarcode, it reads nothing from the database here.
void Tkh_tuihuo_frm::chooseProduct() {
    if (!env_.chooseProduct) return;
    env_.chooseProduct(this,
                       *basedata::MakeChooserCall(basedata::ChooserList::Products,
                                                  basedata::ChooserOpener::CustomerReturn),
                       [this](const basedata::Handover& h) {
                           code_->setText(h.value(QStringLiteral("编号")));
                           block_->setText(h.value(basedata::ProductLabelField));
                           barcode_->setText(h.value(QStringLiteral("条形码")));
                           price_->setFocus();
                           price_->selectAll();
                       });
}

// Every field goes to SaveCustomerReturn as text, and that call makes the checks. A thrown error
// shows "保存客户退货失败" and returns with saved_ still false.
void Tkh_tuihuo_frm::save() {
    const CustomerReturnInput input{
        number_,        date_->date(), customerCode_,  customerName_->text(), staff_->code(),
        staff_->name(), code_->text(), price_->text(), quantity_->text()};
    CustomerReturnResult result;
    if (!widgets::RunShowingErrors(this, QStringLiteral("保存客户退货失败"),
                                   [&] { result = SaveCustomerReturn(env_.db, input); }))
        return;
    // The result's message is shown on success and on failure alike.
    widgets::ShowMessage(this, result.message);
    if (!result.ok) {
        // On failure, result.focus names the field to fix. "customer" and "staff" move focus to
        // their find buttons rather than the name fields, and an unmatched name moves focus
        // nowhere.
        const std::pair<const char*, QWidget*> fields[] = {{"customer", findCustomer_},
                                                           {"staff", staff_->findButton()},
                                                           {"product", barcode_},
                                                           {"price", price_},
                                                           {"quantity", quantity_}};
        for (const auto& [name, field] : fields)
            if (result.focus == QLatin1String(name)) FocusField(field);
        return;
    }
    // saved_ is set before accept(), so the caller can read saved() after exec() returns.
    saved_ = true;
    accept();
}

// Runs at most once, from done() or the destructor, whichever comes first. An empty number means
// nothing was reserved.
void Tkh_tuihuo_frm::release() {
    if (released_ || number_.isEmpty()) return;
    released_ = true;
    // Removes the placeholder when it is still one; a saved return stays.
    try {
        ReleaseCustomerReturnNumber(env_.db, number_);
    } catch (const data::SqlError&) {
        // A placeholder left behind names no product; the next start removes it.
    }
}

// Accepting and rejecting both end in done(), so the number is released before exec() returns. The
// destructor covers a dialog that was never closed.
void Tkh_tuihuo_frm::done(int result) {
    release();
    QDialog::done(result);
}

}  // namespace sales::ui
