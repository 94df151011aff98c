// The product forms' price tab: alternative prices edited in a grid and posted row by row.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "basedata/ui/product_form.h"
#include "widgets/entry_helpers.h"
#include "widgets/messages.h"

namespace basedata::ui {

namespace {

constexpr int PriceColumn = 0;
constexpr int NotesColumn = 1;

// The price cell takes only digits and "." as the money fields do.
class PriceDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) widgets::AcceptMoneyOnly(edit);
        return editor;
    }
};

QString cellText(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

QWidget* ProductForm::buildPriceTab() {
    auto* tab = new QWidget(this);
    priceTable_ = new QTableWidget(0, 2, tab);
    priceTable_->setHorizontalHeaderLabels({QStringLiteral("价格"), QStringLiteral("说明")});
    priceTable_->setItemDelegateForColumn(PriceColumn, new PriceDelegate(priceTable_));
    priceTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    priceTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    priceTable_->verticalHeader()->hide();
    priceTable_->horizontalHeader()->setStretchLastSection(true);
    priceTable_->setColumnWidth(PriceColumn, fontMetrics().horizontalAdvance(u'0') * 16);
    connect(priceTable_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (fillingPrices_) return;
        if (!(pendingPriceRow_ && item->row() == priceTable_->rowCount() - 1))
            editedPriceRow_ = item->row();
    });

    auto* add = new QPushButton(QStringLiteral("新增"), tab);
    auto* remove = new QPushButton(QStringLiteral("删除"), tab);
    auto* post = new QPushButton(QStringLiteral("保存"), tab);
    for (QPushButton* b : {add, remove, post}) b->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &ProductForm::newPrice);
    connect(remove, &QPushButton::clicked, this, &ProductForm::deletePrice);
    connect(post, &QPushButton::clicked, this, &ProductForm::postPrice);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(post);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(buttons);
    layout->addWidget(priceTable_, 1);
    return tab;
}

void ProductForm::refreshPriceTable() {
    fillingPrices_ = true;
    priceTable_->setRowCount(0);
    for (const ProductPrices::Row& r : prices_.rows()) {
        const int row = priceTable_->rowCount();
        priceTable_->insertRow(row);
        priceTable_->setItem(row, PriceColumn, new QTableWidgetItem(r.price.toPlainString()));
        priceTable_->setItem(row, NotesColumn, new QTableWidgetItem(r.notes));
    }
    fillingPrices_ = false;
    pendingPriceRow_ = false;
    editedPriceRow_ = -1;
}

void ProductForm::newPrice() {
    if (!pendingPriceRow_) {
        // A changed row is posted first, as leaving a row of a data grid would.
        if (editedPriceRow_ >= 0 && !postPrice()) return;
        fillingPrices_ = true;
        const int row = priceTable_->rowCount();
        priceTable_->insertRow(row);
        priceTable_->setItem(row, PriceColumn, new QTableWidgetItem);
        priceTable_->setItem(row, NotesColumn, new QTableWidgetItem);
        fillingPrices_ = false;
        pendingPriceRow_ = true;
    }
    const int row = priceTable_->rowCount() - 1;
    priceTable_->setCurrentCell(row, PriceColumn);
    priceTable_->setFocus();
    priceTable_->editItem(priceTable_->item(row, PriceColumn));
}

void ProductForm::deletePrice() {
    const int row = priceTable_->currentRow();
    if (row < 0) return;
    if (pendingPriceRow_ && row == priceTable_->rowCount() - 1) {
        pendingPriceRow_ = false;
    } else {
        prices_.remove(row);
        if (editedPriceRow_ == row)
            editedPriceRow_ = -1;
        else if (editedPriceRow_ > row)
            --editedPriceRow_;
    }
    fillingPrices_ = true;
    priceTable_->removeRow(row);
    fillingPrices_ = false;
}

// Posts the changed row and the new row; a blank price is refused with its message and the
// price cell is opened again. True when nothing is left unposted.
bool ProductForm::postPrice() {
    while (editedPriceRow_ >= 0 || pendingPriceRow_) {
        const bool edited = editedPriceRow_ >= 0;
        const int row = edited ? editedPriceRow_ : priceTable_->rowCount() - 1;
        const EntryResult result = prices_.post(row, cellText(priceTable_, row, PriceColumn),
                                                cellText(priceTable_, row, NotesColumn));
        if (!result.ok) {
            if (!result.message.isEmpty()) widgets::ShowMessage(this, result.message);
            tabs_->setCurrentWidget(priceTab_);
            priceTable_->setCurrentCell(row, PriceColumn);
            priceTable_->setFocus();
            priceTable_->editItem(priceTable_->item(row, PriceColumn));
            return false;
        }
        if (edited)
            editedPriceRow_ = -1;
        else
            pendingPriceRow_ = false;
    }
    refreshPriceTable();
    return true;
}

// Before the product is saved: the row being edited is posted; a new row left blank is dropped.
bool ProductForm::postPendingPriceForSave() {
    if (pendingPriceRow_) {
        const int row = priceTable_->rowCount() - 1;
        if (cellText(priceTable_, row, PriceColumn).trimmed().isEmpty() &&
            cellText(priceTable_, row, NotesColumn).trimmed().isEmpty()) {
            fillingPrices_ = true;
            priceTable_->removeRow(row);
            fillingPrices_ = false;
            pendingPriceRow_ = false;
        }
    }
    return postPrice();
}

}  // namespace basedata::ui
