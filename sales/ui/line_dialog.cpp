// The price-and-quantity dialog: the product, its stock, the price (reference price by default,
// or one of its other prices), the quantity; the line is written through the logic.
#include "sales/ui/line_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "basedata/ui/product_screens.h"
#include "data/display_format.h"
#include "sales/sales_document.h"
#include "widgets/entry_helpers.h"
#include "widgets/grid_column.h"
#include "widgets/messages.h"

namespace sales::ui {

// The product code comes from the handed-over row's "编号"; the quantity starts at 1.
Tdj_sl_frm::Tdj_sl_frm(data::Database& db, const QString& number, const QString& customerCode,
                       const basedata::Handover& product, QWidget* parent)
    : QDialog(parent),
      db_(db),
      number_(number),
      customerCode_(customerCode),
      productCode_(product.value(QStringLiteral("编号"))),
      price_(new QLineEdit),
      quantity_(new QLineEdit(QStringLiteral("1"))),
      stock_(new QLabel),
      otherPrices_(new QToolButton) {
    setWindowTitle(QStringLiteral("单价与数量"));
    price_->setObjectName(QStringLiteral("price"));
    quantity_->setObjectName(QStringLiteral("quantity"));
    stock_->setObjectName(QStringLiteral("stock"));
    // The price is limited to money input and starts at the product's reference sale price.
    widgets::AcceptMoneyOnly(price_);
    price_->setText(product.value(QStringLiteral("参考销售价格")));

    auto* code = new QLabel(productCode_);
    code->setObjectName(QStringLiteral("code"));
    QStringList about;
    // The four fields are joined one per line; an empty field still leaves its blank line.
    for (const char* field : {"产品名称", "型号", "规格", "描述"})
        about << product.value(QString::fromUtf8(field));
    auto* label = new QLabel(about.join(u'\n'));
    label->setObjectName(QStringLiteral("product"));
    label->setWordWrap(true);

    auto* first = new QWidget;
    auto* grid = new QGridLayout(first);
    grid->addWidget(new QLabel(QStringLiteral("产品编号：")), 0, 0);
    grid->addWidget(code, 0, 1, 1, 2);
    grid->addWidget(label, 1, 0, 1, 3);
    grid->addWidget(stock_, 2, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("单价：")), 3, 0);
    grid->addWidget(price_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("（元）")), 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("数量：")), 4, 0);
    grid->addWidget(quantity_, 4, 1);
    // The stretch below the last row keeps the fields at the top of the tab.
    grid->setRowStretch(5, 1);

    auto* second = new QWidget;
    auto* history = new QPushButton(QStringLiteral("查看历史价格"));
    history->setAutoDefault(false);
    otherPrices_->setText(QStringLiteral("查看其他价格"));
    otherPrices_->setObjectName(QStringLiteral("otherPrices"));
    // InstantPopup opens the menu on a plain click, since the button has no action of its own.
    otherPrices_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(otherPrices_);
    otherPrices_->setMenu(menu);
    auto* prices = new QVBoxLayout(second);
    prices->addWidget(history);
    prices->addWidget(otherPrices_);
    prices->addStretch();
    connect(history, &QPushButton::clicked, this, &Tdj_sl_frm::showPriceHistory);

    auto* tabs = new QTabWidget;
    tabs->addTab(first, QStringLiteral("单价与数量"));
    tabs->addTab(second, QStringLiteral("价格信息"));

    auto* ok = new QPushButton(QStringLiteral("确定"));
    auto* another = new QPushButton(QStringLiteral("确定并新增"));
    auto* cancel = new QPushButton(QStringLiteral("放弃"));
    // "确定" is the default button, but no button is auto-default, so focusing "确定并新增" or "放弃" does
    // not take Enter away from "确定". Enter handling is then handed to EnterMovesFocus with "确定".
    ok->setDefault(true);
    for (QPushButton* b : {ok, another, cancel}) b->setAutoDefault(false);
    // Both buttons write the line the same way; the flag only tells the caller whether to keep the
    // product list open.
    connect(ok, &QPushButton::clicked, this, [this] { addLine(false); });
    connect(another, &QPushButton::clicked, this, [this] { addLine(true); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(another);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    widgets::EnterMovesFocus::install(this, ok);

    // Stock and alternative prices share one error scope; if either query fails the error is shown
    // and the label or the menu stays incomplete.
    widgets::RunShowingErrors(this, [&] {
        stock_->setText(StockLabel(db_, productCode_));
        for (const AlternativePrice& p : AlternativePrices(db_, productCode_)) {
            const QString text = QStringLiteral("%1   %2").arg(
                data::formatMoney(p.price, widgets::kCurrencyFormat), p.notes);
            // The menu text uses the formatted price, but choosing it puts the plain price text
            // into the field, so the field holds what AddLine parses rather than the currency
            // format.
            const QString plain = p.priceText;
            connect(menu->addAction(text), &QAction::triggered, price_,
                    [this, plain] { price_->setText(plain); });
        }
    });
    // Focus starts on the quantity with its "1" selected, so typing replaces it.
    quantity_->setFocus();
    quantity_->selectAll();
}

void Tdj_sl_frm::addLine(bool another) {
    EntryResult r;
    if (!widgets::RunShowingErrors(this, [&] {
            // The raw field texts are passed as typed; AddLine checks them and returns whether the
            // line was written, a message and the field to blame.
            r = AddLine(db_, number_, productCode_, price_->text(), quantity_->text());
        }))
        return;
    if (!r.ok) {
        widgets::ShowMessage(this, r.message);
        (r.focus == QStringLiteral("price") ? price_ : quantity_)->setFocus();
        return;
    }
    // The flag is set only on success and before accept(), so the caller reads it once exec()
    // returns.
    addAnother_ = another;
    accept();
}

void Tdj_sl_frm::showPriceHistory() {
    widgets::RunShowingErrors(this, [&] {
        // The history is of this customer's earlier prices for this one product.
        basedata::ui::showPriceHistory(PriceHistoryCaption, PriceHistoryCaption,
                                       CustomerPriceHistory(db_, customerCode_, productCode_),
                                       this);
    });
}

}  // namespace sales::ui
